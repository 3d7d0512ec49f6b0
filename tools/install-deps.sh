#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing Dimlight needs.
# Safe to run again: when everything is present it installs nothing and says so.
set -euo pipefail

packages=(
  # toolchain; clang and libc++ to check that the code builds as the Android NDK builds it (clang
  # also builds the fuzzers); lld, the faster linker
  g++ cmake ninja-build pkg-config git python3 clang libc++-dev libc++abi-dev lld
  # window, GL ES context, input, audio device; text; audio mixing
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  # physics, navigation, maths, data, log, store, eases, meshes, images, command line
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev libspdlog-dev
  libsqlite3-dev libtweeny-dev libmeshoptimizer-dev libstb-dev libcli11-dev
  # tests and benchmarks; window tests
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # the Android project's manifest check: Android's packaging tool and the framework resources
  aapt android-framework-res
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present, nothing to install"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
