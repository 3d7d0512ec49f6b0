# The Android build (SDL's Gradle project in android/ runs this CMake with the NDK's toolchain
# file): SDL, SDL_ttf and SDL_mixer are built from the source releases Gradle names, as SDL's
# own Android projects do, and the other libraries come from CMAKE_FIND_ROOT_PATH (built for
# Android beforehand). The find_package calls of the modules then find the targets made here.
foreach(source DIMLIGHT_SDL_SOURCE DIMLIGHT_SDL_TTF_SOURCE DIMLIGHT_SDL_MIXER_SOURCE)
  if(NOT IS_DIRECTORY "${${source}}")
    message(FATAL_ERROR "${source} must name an unpacked source release (android/build-apk.sh passes it)")
  endif()
endforeach()
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
add_subdirectory(${DIMLIGHT_SDL_SOURCE} ${CMAKE_BINARY_DIR}/SDL2 EXCLUDE_FROM_ALL)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
add_subdirectory(${DIMLIGHT_SDL_TTF_SOURCE} ${CMAKE_BINARY_DIR}/SDL2_ttf EXCLUDE_FROM_ALL)
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2MIXER_OPUS OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MOD OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MIDI OFF CACHE BOOL "" FORCE)
add_subdirectory(${DIMLIGHT_SDL_MIXER_SOURCE} ${CMAKE_BINARY_DIR}/SDL2_mixer EXCLUDE_FROM_ALL)

# Empty package configs: the targets above already exist, so find_package has nothing to do.
foreach(package SDL2 SDL2_ttf SDL2_mixer)
  file(WRITE ${CMAKE_BINARY_DIR}/android-packages/${package}Config.cmake "# made by AndroidDependencies.cmake\n")
  set(${package}_DIR ${CMAKE_BINARY_DIR}/android-packages CACHE PATH "" FORCE)
endforeach()
