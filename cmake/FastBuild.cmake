# Build speed for builds from scratch (CI, a fresh clone): unity builds and a faster linker.
#
# Unity builds compile a target's sources in batches, one compiler run per batch, so the headers
# every file includes are read once per batch instead of once per file. Like the precompiled
# headers, on by default and off when a compiler launcher such as ccache is set: there a change to
# one file should recompile that file alone, and every file still has to compile on its own, which
# the ccache builds keep checking. `-DDIMLIGHT_UNITY=OFF` turns it off.
#
# lld links the large sanitizer-instrumented test programs several times faster than the GNU
# linker; it is used when the compiler accepts it.

set(dimlight_unity_default ON)
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(dimlight_unity_default OFF)
endif()
option(DIMLIGHT_UNITY "Compile each target's sources in batches (unity build)" ${dimlight_unity_default})
if(DIMLIGHT_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 12)
  # GCC warns about a class that holds a file-local type unless the class is in the file being
  # compiled; in a batch, no source file is.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld dimlight_has_lld)
option(DIMLIGHT_LLD "Link with lld" ${dimlight_has_lld})
if(DIMLIGHT_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Sources that cannot share a batch with their neighbours, because file-local names of theirs
# (in an anonymous namespace, or a using-declaration) clash with a neighbour's. Each compiles
# alone. A new clash shows only in unity builds: rename the local name, or list the file here.
set(dimlight_unity_alone
  engine/anim/AnimController.cpp
  engine/mesh/SkinnedBody.cpp
  engine/nav/NavGeometry.cpp
  engine/platform/SystemPlatformBackend.cpp
  game/services/QuillmoorAds.cpp
  tests/engine/audio/SpatialSoundTest.cpp
  tests/engine/core/ScenesTest.cpp
  tests/engine/input/InputDevicesTest.cpp
  bench/render/RenderBench.cpp)

# Called once every target is defined: a source's properties are seen by the targets of the
# folder they are set in, so they are set in the folder of every target.
function(dimlight_unity_exclusions)
  if(NOT DIMLIGHT_UNITY)
    return()
  endif()
  list(TRANSFORM dimlight_unity_alone PREPEND ${PROJECT_SOURCE_DIR}/)
  dimlight_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    set_source_files_properties(${dimlight_unity_alone} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
