# The per-pixel grade: its stages and early exits, imaginary colours and the
# log toe floor, and hostile settings and pixels (also run under the
# sanitizers).
corva_add_test(engine_grade_tests
  SOURCES GradePixelExitTest.cpp GradePixelStageTest.cpp GradePixelRobustnessTest.cpp
          GradePixelSpikeTest.cpp
  LIBRARIES varnel_engine corva_effect_tables
  LABELS engine)
# Every SIMD row grader this CPU runs against the scalar grade.
corva_add_test(engine_simd_accuracy_tests
  SOURCES SimdGradeAccuracyTest.cpp
  LIBRARIES varnel_row_graders corva_effect_tables
  LABELS engine)
# A float-to-int conversion out of range (a NaN hue or curve position used as
# an index) is undefined behaviour that -fsanitize=undefined leaves out.
if(CORVA_SANITIZE MATCHES "undefined")
  target_compile_options(engine_grade_tests PRIVATE -fsanitize=float-cast-overflow)
  target_link_options(engine_grade_tests PRIVATE -fsanitize=float-cast-overflow)
endif()
# The per-instruction-set graders emit no code of the baseline grade.
add_test(NAME ${CORVA_TEST_PREFIX}engine_grader_objects_check
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check-grader-objects.sh ${CMAKE_NM}
          $<TARGET_OBJECTS:varnel_row_grade_sse2> $<TARGET_OBJECTS:varnel_row_grade_avx2>
          $<TARGET_OBJECTS:varnel_row_grade_avx512>)
set_tests_properties(${CORVA_TEST_PREFIX}engine_grader_objects_check PROPERTIES
  PASS_REGULAR_EXPRESSION "grader objects hold only their own code" LABELS engine)
