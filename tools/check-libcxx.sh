#!/usr/bin/env bash
# Compiles every source of the game, its tests and its benchmarks with clang and libc++, the
# compiler and standard library of Android's NDK, so code the NDK would refuse fails here first.
# Compile only (syntax and semantics, no object files): Debian's libraries are built against
# libstdc++, so nothing here could be linked. The sources go through in the unity build's
# batches (cmake/FastBuild.cmake), which reads each header once per batch instead of once per
# file; whether each file includes what it uses is checked by every build with a compiler
# launcher, which compiles file by file. Usage: bash tools/check-libcxx.sh [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
build=build/libcxx
started=$SECONDS

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DDIMLIGHT_PCH=OFF \
  -DDIMLIGHT_UNITY=ON >"$build.log" 2>&1 ||
  { cat "$build.log"; exit 1; }

# Each compile command as it is, with -fsyntax-only in place of its output file.
python3 - "$build/compile_commands.json" "$jobs" <<'EOF'
import json, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

commands = json.load(open(sys.argv[1]))

def check(entry):
    words = shlex.split(entry["command"])
    out = words.index("-o")
    words[out:out + 2] = ["-fsyntax-only"]
    result = subprocess.run(words, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], result.returncode, result.stderr

failed = 0
with ThreadPoolExecutor(int(sys.argv[2])) as pool:
    for file, code, errors in pool.map(check, commands):
        if code != 0:
            failed += 1
            print(f"check-libcxx: {file} does not compile with clang and libc++:\n{errors}")
print(f"check-libcxx: {len(commands) - failed} of {len(commands)} sources compile with clang and libc++")
sys.exit(1 if failed else 0)
EOF
echo "check-libcxx: done in $((SECONDS - started)) s"
