#!/usr/bin/env bash
# Installs what is missing, builds the release and starts the game. Arguments go to the
# game; without any it plays the first level. Until the game window exists the game runs
# its headless driver and says so on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release
if [ $# -eq 0 ]; then
  set -- --scene Gameplay --level 1 --mode 2 --frames 900
fi
exec build/release/app/dimlight "$@"
