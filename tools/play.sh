#!/usr/bin/env bash
# Installs what is missing, builds the release and starts the game in a window. Arguments go
# to the game (see `build/release/app/dimlight --help`), for example `--fullscreen` or
# `--scene Gameplay --mode 2 --level 3` to jump straight into a level.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/app/dimlight "$@"
