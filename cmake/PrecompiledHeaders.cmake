# Precompiled headers: the standard library and GLM, which nearly every source includes and
# which make up most of what a compiler reads for one of our files, are parsed once per
# build instead of once per file. Only third-party headers go in: a header of ours in the
# precompiled set would rebuild every file whenever it changes.
#
# Every C++ target of the build reuses one precompiled set (the tests' set adds GoogleTest),
# so the build pays for two, except targets that take compile flags from pkg-config: those
# may define feature macros (SDL2_mixer's _DEFAULT_SOURCE) that a shared set was not made
# with, so each of them gets a set of its own. The sources still include what they use: the clang/libc++
# check (tools/check-libcxx.sh) compiles each file alone, without these.
#
# On by default, off when a compiler launcher such as ccache is set: ccache cannot cache a
# compile that reads a precompiled header without extra sloppiness settings, and it already
# makes repeated builds cheap.

set(dimlight_pch_default ON)
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(dimlight_pch_default OFF)
endif()
option(DIMLIGHT_PCH "Precompile the standard library, GLM and GoogleTest headers" ${dimlight_pch_default})

set(dimlight_pch_headers
  <algorithm> <array> <chrono> <cmath> <coroutine> <cstddef> <cstdint> <filesystem> <functional>
  <limits> <map> <memory> <mutex> <optional> <random> <set> <span> <sstream> <string>
  <string_view> <thread> <unordered_map> <utility> <vector>
  <glm/gtc/quaternion.hpp> <glm/mat4x4.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>)

# Every target defined in dir and the folders below it.
function(dimlight_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    dimlight_targets_in(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every C++ library and program of the project the precompiled set it fits.
function(dimlight_precompile_headers)
  if(NOT DIMLIGHT_PCH)
    return()
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/pch/pch.cpp "")
  add_library(dimlight_pch OBJECT ${PROJECT_BINARY_DIR}/pch/pch.cpp)
  target_link_libraries(dimlight_pch PRIVATE glm::glm)
  target_precompile_headers(dimlight_pch PRIVATE ${dimlight_pch_headers})
  if(BUILD_TESTING)
    add_library(dimlight_pch_tests OBJECT ${PROJECT_BINARY_DIR}/pch/pch.cpp)
    target_link_libraries(dimlight_pch_tests PRIVATE glm::glm GTest::gtest GTest::gmock)
    target_precompile_headers(dimlight_pch_tests PRIVATE ${dimlight_pch_headers} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  dimlight_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    set(testing OFF)
    if(BUILD_TESTING AND "GTest::gtest" IN_LIST links)
      set(testing ON)
    endif()
    set(own_flags OFF)
    foreach(link IN LISTS links)
      if(link MATCHES "PkgConfig::")
        set(own_flags ON)
      endif()
    endforeach()
    if(own_flags AND testing)
      target_precompile_headers(${target} PRIVATE ${dimlight_pch_headers} <gtest/gtest.h> <gmock/gmock.h>)
    elseif(own_flags)
      target_precompile_headers(${target} PRIVATE ${dimlight_pch_headers})
    elseif(testing)
      target_precompile_headers(${target} REUSE_FROM dimlight_pch_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM dimlight_pch)
    endif()
  endforeach()
endfunction()
