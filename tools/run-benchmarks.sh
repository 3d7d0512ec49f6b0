#!/usr/bin/env bash
# Builds the release and runs every benchmark program; arguments go to each of them
# (for example --benchmark_filter=Load or --benchmark_format=json).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release
cmake --build --preset release
for program in $(find build/release/bench -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== ${program##*/}"
  "$program" "$@"
done
