#!/usr/bin/env bash
# Renders the menu screens in a real window under Xvfb and saves one PNG each, to look at
# after changing a menu scene:  tools/scenes/menu_screenshots.sh build/debug /tmp/menus
set -euo pipefail
build="${1:?build folder}"
out="${2:?folder for the pictures}"
game="$build/app/dimlight"
mkdir -p "$out"
scripts="$(mktemp -d)"
trap 'rm -rf "$scripts"' EXIT
printf 'wait 0.6\nclick Canvas/Play Button\nwait 0.2\nclick Canvas/Mode Selection/Box/Story Mode\nwait 0.5\n' \
  > "$scripts/levels.txt"
printf 'wait 0.6\nclick Canvas/Setting Button/Sound\nwait 0.1\nclick Canvas/Setting Panel/Box/More Settings\nwait 0.5\n' \
  > "$scripts/settings.txt"
shot() {
  local name="$1"
  shift
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --width 1280 --height 720 "$@" --screenshot "$out/$name.png"
}
shot MainMenu --scene MainMenu --frames 90
shot LevelSelection --scene LevelSelection --frames 90
shot LevelSelectionPanel --scene MainMenu --frames 90 --script "$scripts/levels.txt"
shot Settings --scene MainMenu --frames 90 --script "$scripts/settings.txt"
shot Shop --scene Shop --frames 90
# The level scene replaces the loading screen within a frame or two: the first frame shows it.
shot Loading --scene Loading --frames 1
echo "menu screenshots in $out"
