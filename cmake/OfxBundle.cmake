# corva_add_bundle(<name> VARIANT <0|1> SPIRAL <0|1> SOURCES ... [OBJECTS <object libraries>...] LIBRARIES ...)
# Builds one OFX plug-in bundle:
#   bundles/<name>.ofx.bundle/Contents/<arch>/<name>.ofx
# The library exports only the OFX entry points and NvOptimusEnablementCuda.
# SOURCES are the sources that depend on the build (CORVA_VARIANT and
# CORVA_SPIRAL); they are compiled into <name>_objects, which the bundle's
# test builds (corva_add_probe_bundle) reuse. OBJECTS are object libraries
# compiled once for every bundle: the sources that do not depend on the build.
function(corva_add_bundle name)
  cmake_parse_arguments(B "" "VARIANT;SPIRAL" "SOURCES;OBJECTS;LIBRARIES" ${ARGN})
  set(definitions CORVA_VARIANT=${B_VARIANT} CORVA_SPIRAL=${B_SPIRAL})
  add_library(${name}_objects OBJECT ${B_SOURCES})
  target_compile_definitions(${name}_objects PRIVATE ${definitions})
  target_link_libraries(${name}_objects PRIVATE ${B_LIBRARIES})
  corva_hidden_symbols(${name}_objects)
  set(objects ${name}_objects ${B_OBJECTS})
  add_library(${name} MODULE)
  foreach(library ${objects})
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${library}>)
  endforeach()
  # Kept on the bundle for its test builds, which compile sources of their own.
  set_target_properties(${name} PROPERTIES CORVA_OBJECT_LIBRARIES "${objects}" LINKER_LANGUAGE CXX)
  target_compile_definitions(${name} PRIVATE ${definitions})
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

# corva_hidden_symbols(<target>)
# Hidden symbols unless marked for export, as every plug-in library is built.
function(corva_hidden_symbols name)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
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
  corva_hidden_symbols(${name})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".ofx"
    LIBRARY_OUTPUT_DIRECTORY ${folder}/${name}.ofx.bundle/Contents/${CORVA_BUNDLE_ARCH}
    RUNTIME_OUTPUT_DIRECTORY ${folder}/${name}.ofx.bundle/Contents/${CORVA_BUNDLE_ARCH})
endfunction()

# corva_add_probe_bundle(<name> FROM <bundle> DIR <folder> [EXCLUDE <regex>] SOURCES ...)
# A test build of a bundle: its own objects (less the sources matching
# EXCLUDE), definitions and libraries, plus SOURCES, laid out as a bundle in
# <folder>. Its exports are not limited to the OFX entry points, so a test can
# reach hooks that SOURCES export.
function(corva_add_probe_bundle name)
  cmake_parse_arguments(P "" "FROM;DIR;EXCLUDE" "SOURCES" ${ARGN})
  get_target_property(objects ${P_FROM} CORVA_OBJECT_LIBRARIES)
  get_target_property(libraries ${P_FROM} LINK_LIBRARIES)
  get_target_property(definitions ${P_FROM} COMPILE_DEFINITIONS)
  get_target_property(includes ${P_FROM} INCLUDE_DIRECTORIES)
  add_library(${name} MODULE ${P_SOURCES})
  foreach(library ${objects})
    corva_objects_without(kept ${library} "${P_EXCLUDE}")
    if(kept)
      target_sources(${name} PRIVATE $<TARGET_OBJECTS:${kept}>)
    endif()
  endforeach()
  target_compile_definitions(${name} PRIVATE ${definitions})
  if(includes)
    target_include_directories(${name} PRIVATE ${includes})
  endif()
  target_link_libraries(${name} PRIVATE ${libraries})
  corva_bundle_layout(${name} ${P_DIR})
  if(NOT WIN32)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# corva_objects_without(<out> <object library> <regex>)
# The object library that holds <object library>'s sources less those matching
# <regex>: the library itself when none match, nothing when all do, else one
# made for that regex, with the same settings, and shared by every test build
# that leaves out the same sources.
function(corva_objects_without out library regex)
  get_target_property(sources ${library} SOURCES)
  set(kept ${sources})
  if(regex)
    list(FILTER kept EXCLUDE REGEX "${regex}")
  endif()
  if(kept STREQUAL sources)
    set(${out} ${library} PARENT_SCOPE)
    return()
  endif()
  if(NOT kept)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(MD5 key "${regex}")
  string(SUBSTRING ${key} 0 8 key)
  set(derived ${library}_without_${key})
  if(NOT TARGET ${derived})
    add_library(${derived} OBJECT ${kept})
    foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES LINK_LIBRARIES
                     CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN)
      get_target_property(value ${library} ${property})
      if(value)
        set_property(TARGET ${derived} PROPERTY ${property} "${value}")
      endif()
    endforeach()
  endif()
  set(${out} ${derived} PARENT_SCOPE)
endfunction()
