#!/usr/bin/env bash
# Installs the game into a fresh prefix and plays story level 1 headless from there, run from
# an unrelated folder with the build and source trees out of reach by name: the installed
# program must find its assets in <prefix>/share/dimlight by itself.
# Usage: installed_game_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/dimlight-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"
for wanted in bin/dimlight share/dimlight/scenes/scenes.json share/dimlight/scenes/Gameplay.json \
              share/dimlight/sounds/menu_music.wav share/dimlight/anim/zombie.json share/dimlight/fonts/DejaVuSans.ttf; do
  [ -e "$prefix/$wanted" ] || { echo "installed-game: $wanted was not installed"; exit 1; }
done

cd "$prefix"
log=$(env -u DIMLIGHT_ASSETS "$prefix/bin/dimlight" --headless --scene Gameplay --mode 2 --level 1 --frames 240 \
      --dump "$prefix/state.json" 2>&1) || { echo "$log"; echo "installed-game: the installed game failed"; exit 1; }
grep -q "\[app\] assets from $prefix/bin/../share/dimlight (installed)\|\[app\] assets from $prefix/share/dimlight (installed)" \
  <<<"$log" || { echo "$log" | head -5; echo "installed-game: the assets were not taken from the install"; exit 1; }
if grep -q "no sound\|\[error\]\|cannot read" <<<"$log"; then
  echo "$log" | grep "no sound\|\[error\]\|cannot read" | head; echo "installed-game: the level did not load cleanly"; exit 1
fi
grep -q '"scene": "Gameplay"' "$prefix/state.json" || { echo "installed-game: the run did not end in the level"; exit 1; }
echo "installed-game: story level 1 played 240 frames from $prefix"
