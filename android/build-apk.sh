#!/usr/bin/env bash
# Builds the Android package (android/app/build/outputs/apk/) where the Android tools exist,
# and says exactly what is missing where they do not. Everything is named, nothing fetched:
#   ANDROID_HOME        the Android SDK, with platforms;android-34 and build-tools
#   ANDROID_NDK_HOME    the Android NDK (r26 or later)
#   SDL2_SOURCE         an unpacked SDL 2 source release (2.26 or later): SDL's Android Java
#                       sources and its CMake build come from there
#   SDL2_TTF_SOURCE     an unpacked SDL_ttf 2 source release (with its vendored FreeType/HarfBuzz)
#   SDL2_MIXER_SOURCE   an unpacked SDL_mixer 2 source release
#   DIMLIGHT_ANDROID_DEPS  a prefix holding the game's other libraries built for Android arm64
#                       (Bullet, Recast/Detour, SQLite, spdlog and fmt, GLM, nlohmann-json,
#                       CLI11, meshoptimizer, tweeny, stb), with their CMake or pkg-config files
#   gradle              Gradle 8 on the PATH
# Usage: bash android/build-apk.sh [debug|release]
set -euo pipefail
cd "$(dirname "$0")"
variant=${1:-debug}

missing=()
need_dir() {  # NAME WHAT [FILE inside it that must exist]
  local value=${!1:-}
  if [ -z "$value" ]; then
    missing+=("$1 is not set: $2")
  elif [ ! -d "$value" ]; then
    missing+=("$1=$value is not a folder: $2")
  elif [ -n "${3:-}" ] && [ ! -e "$value/$3" ]; then
    missing+=("$1=$value has no $3: $2")
  fi
}
need_dir ANDROID_HOME "the Android SDK" "platforms/android-34/android.jar"
need_dir ANDROID_NDK_HOME "the Android NDK" "build/cmake/android.toolchain.cmake"
need_dir SDL2_SOURCE "an SDL 2 source release" "android-project/app/src/main/java/org/libsdl/app/SDLActivity.java"
need_dir SDL2_TTF_SOURCE "an SDL_ttf 2 source release" "SDL_ttf.h"
need_dir SDL2_MIXER_SOURCE "an SDL_mixer 2 source release" "include/SDL_mixer.h"
need_dir DIMLIGHT_ANDROID_DEPS "the game's other libraries built for Android arm64"
command -v gradle >/dev/null || missing+=("gradle is not on the PATH: Gradle 8 builds the package")

if [ ${#missing[@]} -gt 0 ]; then
  echo "build-apk: the Android package cannot be built here; missing:"
  printf '  - %s\n' "${missing[@]}"
  echo "build-apk: see the README's Android section"
  exit 2
fi

task=assemble${variant^}
gradle --no-daemon -p . "$task" \
  -PsdlSource="$SDL2_SOURCE" -PsdlTtfSource="$SDL2_TTF_SOURCE" -PsdlMixerSource="$SDL2_MIXER_SOURCE" \
  -PdepsPrefix="$DIMLIGHT_ANDROID_DEPS" -PndkPath="$ANDROID_NDK_HOME"
echo "build-apk: $(ls app/build/outputs/apk/"$variant"/*.apk)"
