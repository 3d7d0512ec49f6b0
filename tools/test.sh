#!/usr/bin/env bash
# Installs what is missing, then builds the release and the ASan+UBSan configurations
# (each once) and runs every test of both through ctest; the release also runs every
# benchmark once, briefly, so a benchmark that aborts fails here. Then it compiles every source
# with clang and libc++ (the Android NDK's compiler and library) so the code stays buildable there.
# Last, each fuzzer runs for a few seconds from its starting corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
for preset in release asan; do
  started=$SECONDS
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" --parallel "$(nproc)"
  echo "test: $preset built and tested in $((SECONDS - started)) s"
  if [ "$preset" = release ]; then
    started=$SECONDS
    bash tools/run-benchmarks.sh --once
    echo "test: benchmarks ran once in $((SECONDS - started)) s"
  fi
done
bash tools/check-libcxx.sh
started=$SECONDS
bash tools/fuzz.sh 10
echo "test: fuzzers built and ran in $((SECONDS - started)) s"
