# corva_add_bundle(<name> VARIANT <0|1> SPIRAL <0|1> SOURCES ... LIBRARIES ...)
# Builds one OFX plug-in bundle:
#   bundles/<name>.ofx.bundle/Contents/<arch>/<name>.ofx
# The library exports only the OFX entry points and NvOptimusEnablementCuda.
function(corva_add_bundle name)
  cmake_parse_arguments(B "" "VARIANT;SPIRAL" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} MODULE ${B_SOURCES})
  target_compile_definitions(${name} PRIVATE
    CORVA_VARIANT=${B_VARIANT} CORVA_SPIRAL=${B_SPIRAL} CORVA_BUNDLE_NAME="${name}")
  target_link_libraries(${name} PRIVATE ${B_LIBRARIES})
  corva_bundle_layout(${name} ${CORVA_BUNDLE_DIR})
  if(NOT WIN32)
    target_link_options(${name} PRIVATE
      -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/bundle-exports.map -Wl,--no-undefined)
  endif()
  if(CORVA_PORTABLE_BUNDLES)
    corva_link_for_old_linux(${name})
  endif()
endfunction()

# The Linux bundles load on Linux systems whose glibc is CORVA_GLIBC_LIMIT or
# newer, whatever libstdc++ the host has. Not in the sanitizer builds: their
# runtimes must see the bundle's C++ runtime and libc calls, which a private
# static libstdc++ and pinned glibc symbols would hide from them.
set(CORVA_GLIBC_LIMIT 2.17 CACHE STRING "Newest glibc symbol version a Linux bundle may need")
if(NOT WIN32 AND NOT CORVA_SANITIZE)
  set(CORVA_PORTABLE_BUNDLES ON)
  set(CORVA_GLIBC_STAND_INS_DIR ${CMAKE_BINARY_DIR}/glibc)
  add_library(corva_glibc_stand_ins STATIC
    ${CMAKE_CURRENT_LIST_DIR}/glibc/SingleThreadedStandIn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glibc/FindObjectStandIn.cpp)
  set_target_properties(corva_glibc_stand_ins PROPERTIES
    ARCHIVE_OUTPUT_DIRECTORY ${CORVA_GLIBC_STAND_INS_DIR})
  set(CORVA_GLIBC_STAND_INS
    ${CORVA_GLIBC_STAND_INS_DIR}/${CMAKE_STATIC_LIBRARY_PREFIX}corva_glibc_stand_ins${CMAKE_STATIC_LIBRARY_SUFFIX})
endif()

# corva_link_for_old_linux(<target>)
# libstdc++ and libgcc linked into the library (the version script keeps
# their symbols local); every glibc symbol pinned to a version no newer than
# CORVA_GLIBC_LIMIT by a second link (cmake/glibc/link-with-old-glibc.sh);
# unreferenced sections dropped, which also drops the glibc functions only
# they call (std::random_device's, for one). The static CUDA runtime calls
# thread, dlopen and shared-memory functions, which glibc before 2.34 kept in
# libpthread, libdl and librt: the library names them, so that it loads into
# a host that has not loaded them.
function(corva_link_for_old_linux name)
  set(launcher ${CMAKE_SOURCE_DIR}/cmake/glibc/link-with-old-glibc.sh)
  set_target_properties(${name} PROPERTIES
    CXX_LINKER_LAUNCHER "${launcher};${CORVA_GLIBC_LIMIT};${CORVA_GLIBC_STAND_INS}"
    LINK_DEPENDS "${launcher};${CORVA_GLIBC_STAND_INS}")
  add_dependencies(${name} corva_glibc_stand_ins)
  target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections
    "SHELL:-Wl,--push-state,--no-as-needed -l:libpthread.so.0 -l:libdl.so.2 -l:librt.so.1 -Wl,--pop-state")
endfunction()

# corva_bundle_layout(<target> <folder>)
# Names and places a plug-in library: <folder>/<target>.ofx.bundle/Contents/<arch>/<target>.ofx,
# with hidden symbols unless marked for export.
function(corva_bundle_layout name folder)
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".ofx"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${folder}/${name}.ofx.bundle/Contents/${CORVA_BUNDLE_ARCH}
    RUNTIME_OUTPUT_DIRECTORY ${folder}/${name}.ofx.bundle/Contents/${CORVA_BUNDLE_ARCH})
endfunction()

# corva_add_probe_bundle(<name> FROM <bundle> DIR <folder> [EXCLUDE <regex>] SOURCES ...)
# A test build of a bundle: its own sources (less those matching EXCLUDE),
# definitions and libraries, plus SOURCES, laid out as a bundle in <folder>.
# Its exports are not limited to the OFX entry points, so a test can reach
# hooks that SOURCES export.
function(corva_add_probe_bundle name)
  cmake_parse_arguments(P "" "FROM;DIR;EXCLUDE" "SOURCES" ${ARGN})
  get_target_property(sources ${P_FROM} SOURCES)
  get_target_property(libraries ${P_FROM} LINK_LIBRARIES)
  get_target_property(definitions ${P_FROM} COMPILE_DEFINITIONS)
  get_target_property(includes ${P_FROM} INCLUDE_DIRECTORIES)
  if(P_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${P_EXCLUDE}")
  endif()
  list(FILTER definitions EXCLUDE REGEX "^CORVA_BUNDLE_NAME=")
  add_library(${name} MODULE ${sources} ${P_SOURCES})
  target_compile_definitions(${name} PRIVATE ${definitions} CORVA_BUNDLE_NAME="${name}")
  if(includes)
    target_include_directories(${name} PRIVATE ${includes})
  endif()
  target_link_libraries(${name} PRIVATE ${libraries})
  corva_bundle_layout(${name} ${P_DIR})
  if(NOT WIN32)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
