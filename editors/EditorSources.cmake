# Sources of the editors, for the bundles and the test programs:
#   CORVA_EDITOR_SOURCES          runners and portable editor logic (every build)
#   CORVA_EDITOR_WINDOW_SOURCES   the windows: editors/win32 on Windows, the
#                                 windowless stand-in elsewhere
#   CORVA_EDITOR_WINDOW_LIBRARIES what the windows link
file(GLOB CORVA_EDITOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/editors/*.cpp)
list(FILTER CORVA_EDITOR_SOURCES EXCLUDE REGEX "/NoEditorWindows\\.cpp$")
if(WIN32)
  file(GLOB CORVA_EDITOR_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/editors/win32/*.cpp)
  set(CORVA_EDITOR_WINDOW_LIBRARIES user32 gdi32)
else()
  set(CORVA_EDITOR_WINDOW_SOURCES ${CMAKE_SOURCE_DIR}/editors/NoEditorWindows.cpp)
  set(CORVA_EDITOR_WINDOW_LIBRARIES)
endif()
# Matches every window source, so a test build can put its own in their place.
set(CORVA_EDITOR_WINDOW_REGEX "/NoEditorWindows\\.cpp$|/editors/win32/")
# The window sources less the seam (editors/EditorWindows.h) that the
# Run*.cpp files implement: what a test program compiles to reach the
# windows without a bundle.
set(CORVA_EDITOR_WINDOW_PARTS ${CORVA_EDITOR_WINDOW_SOURCES})
list(FILTER CORVA_EDITOR_WINDOW_PARTS EXCLUDE REGEX "/NoEditorWindows\\.cpp$|/editors/win32/Run[A-Za-z]+\\.cpp$")
# The portable logic the windows draw on, without the runners (which need
# the effect): what a test program of the window parts links besides them.
set(CORVA_EDITOR_WINDOW_LOGIC ${CORVA_EDITOR_SOURCES})
list(FILTER CORVA_EDITOR_WINDOW_LOGIC EXCLUDE REGEX "Runner\\.cpp$")
