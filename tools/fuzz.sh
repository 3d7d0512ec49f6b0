#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the "fuzz" preset: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 10) from the starting
# corpus in fuzz/corpus/NAME, which stays as committed: what a run finds goes to
# build/fuzz/corpus/NAME, and a crashing input to build/fuzz/findings/. Names: scene,
# script, input, store (default all).
#   bash tools/fuzz.sh              # each for 10 s, as CI does
#   bash tools/fuzz.sh 600 scene    # the scene loader for ten minutes
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then names=(scene script input store); fi
cmake --preset fuzz
cmake --build --preset fuzz
mkdir -p build/fuzz/findings
for name in "${names[@]}"; do
  mkdir -p "build/fuzz/corpus/$name"
  echo "== fuzz_$name for $seconds s"
  status=0
  "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$name-" "build/fuzz/corpus/$name" "fuzz/corpus/$name" \
    >"build/fuzz/$name.log" 2>&1 || status=$?
  grep -E "^stat::number_of_executed_units" "build/fuzz/$name.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "build/fuzz/$name.log"
    echo "fuzz: fuzz_$name failed; the input is in build/fuzz/findings/" >&2
    exit 1
  fi
done
