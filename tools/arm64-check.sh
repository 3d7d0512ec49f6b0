#!/usr/bin/env bash
# Builds the game and its tests for 64-bit ARM Linux (aarch64, the phones' processor) with
# Debian's cross compiler against a Debian arm64 sysroot, then runs the headless test suite
# under qemu-aarch64-static. Nothing on the host changes: the sysroot is made with mmdebstrap
# in a folder of its own (build/arm64-sysroot, kept for the next run), and programs run
# through qemu with that folder as their library root. Window tests are left out (no
# display for an emulated GL stack); everything else runs.
# Needs (Debian): mmdebstrap g++-aarch64-linux-gnu qemu-user-static. Usage:
#   bash tools/arm64-check.sh [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
sysroot=$PWD/build/arm64-sysroot
build=$PWD/build/arm64
started=$SECONDS

missing=()
for tool in mmdebstrap aarch64-linux-gnu-g++ qemu-aarch64-static; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "arm64-check: missing ${missing[*]}: apt-get install mmdebstrap g++-aarch64-linux-gnu qemu-user-static"
  exit 1
fi

# The game's libraries for arm64, as tools/install-deps.sh lists them for the host.
packages=(libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libgles-dev libegl-dev
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev libspdlog-dev libsqlite3-dev
  libtweeny-dev libmeshoptimizer-dev libstb-dev libcli11-dev libgtest-dev libgmock-dev)
if [ ! -f "$sysroot/.complete" ]; then
  rm -rf "$sysroot"
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "arm64-check: making the arm64 sysroot ($suite) in $sysroot"
  mmdebstrap --architectures=arm64 --variant=extract --include="$(IFS=,; echo "${packages[*]}")" \
    "$suite" "$sysroot" >"$build-sysroot.log" 2>&1 || { tail -20 "$build-sysroot.log"; exit 1; }
  # Absolute links inside the sysroot (libfoo.so -> /lib/...) must point into it.
  find "$sysroot" -xtype l -lname '/*' | while read -r link; do
    ln -sfn "$sysroot$(readlink "$link")" "$link"
  done
  touch "$sysroot/.complete"
  echo "arm64-check: sysroot ready in $((SECONDS - started)) s"
fi

mkdir -p "$build"
cat >"$build/toolchain.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT $sysroot)
set(CMAKE_FIND_ROOT_PATH $sysroot)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static;-L;$sysroot)
set(ENV{PKG_CONFIG_SYSROOT_DIR} $sysroot)
set(ENV{PKG_CONFIG_LIBDIR} $sysroot/usr/lib/aarch64-linux-gnu/pkgconfig:$sysroot/usr/share/pkgconfig)
TOOLCHAIN

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$build/toolchain.cmake" \
  -DDIMLIGHT_BENCHMARKS=OFF "${launcher[@]}" >"$build/configure.log" 2>&1 || { tail -30 "$build/configure.log"; exit 1; }
built=$SECONDS
cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1 || { grep -B2 -A10 -m3 "error" "$build/build.log"; exit 1; }
echo "arm64-check: built for aarch64 in $((SECONDS - built)) s"
file "$build/app/dimlight" | sed 's/^/arm64-check: /'

tested=$SECONDS
export QEMU_LD_PREFIX=$sysroot
ctest --test-dir "$build" -j "$jobs" -E '^(Window|WindowSmoke|WindowScript|Screenshot)' --output-on-failure \
  >"$build/test.log" 2>&1 && status=0 || status=$?
grep -E "tests passed|tests failed|\*\*\*Failed" "$build/test.log" | sed 's/^/arm64-check: /'
echo "arm64-check: tests under qemu in $((SECONDS - tested)) s; everything in $((SECONDS - started)) s"
exit $status
