#!/usr/bin/env bash
# Installs what is missing, then builds the release and the ASan+UBSan configurations
# (each once) and runs every test of both through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
for preset in release asan; do
  started=$SECONDS
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  echo "test: $preset built and tested in $((SECONDS - started)) s"
done
