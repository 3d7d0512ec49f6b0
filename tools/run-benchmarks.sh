#!/usr/bin/env bash
# Builds the release and runs every benchmark program; arguments go to each of them
# (for example --benchmark_filter=Load or --benchmark_format=json). With --once first,
# each benchmark runs for a moment only: enough to see that none aborts, as CI does.
# The render benchmark gets a virtual screen and Mesa's no-op driver when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
arguments=("$@")
if [ "${1:-}" = --once ]; then
  arguments=(--benchmark_min_time=0.001 "${@:2}")
fi
cmake --preset release
cmake --build --preset release
for program in $(find build/release/bench -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== ${program##*/}"
  if [ "${program##*/}" = bench_render ] && [ -z "${DISPLAY:-}" ]; then
    GALLIUM_NOOP=1 xvfb-run -a -s "-screen 0 1280x720x24" "$program" "${arguments[@]}"
  else
    "$program" "${arguments[@]}"
  fi
done
