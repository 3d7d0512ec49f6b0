#!/usr/bin/env bash
# Pictures of every story level: at its start and at two points along the completing bot's
# route (a third and two thirds of the way), rendered in the game's window.
#
#   bash tools/gallery/make_gallery.sh BUILD OUT [LEVEL...]
#
# BUILD is a build folder (build/release) with the game and tests/bots/bot_route; OUT gets
# level-N-start.png, level-N-route-1.png, level-N-route-2.png and each level's bot script.
# The bot plays each level headless first and writes its inputs as a script; the window plays
# that script again and saves the frames. Without a display it runs itself under xvfb-run.
set -euo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: $0 BUILD OUT [LEVEL...]" >&2
  exit 2
fi
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi

build=$1
out=$2
shift 2
levels=("$@")
if [[ ${#levels[@]} -eq 0 ]]; then levels=(1 2 3 4 5 6 7 8 9 10); fi
game="$build/app/dimlight"
bot="$build/tests/bots/bot_route"
mkdir -p "$out"
# No sound card, no desktop session, and settings kept out of the user's home.
export SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: XDG_DATA_HOME="$out/data-home"

picture() {
  local level=$1 name=$2 frame=$3 script=$4
  local file="$out/level-$level-$name.png"
  "$game" --scene Gameplay --mode 2 --level "$level" --width 960 --height 540 --store "$out/settings.db" \
    --script "$script" --frames "$frame" --draw-from $((frame > 2 ? frame - 2 : 1)) --screenshot "$file" \
    > "$out/level-$level-$name.log" 2>&1
  echo "$file"
}

for level in "${levels[@]}"; do
  script="$out/level-$level.script"
  # "frames START A B END completed|not-completed"; a level the bot cannot win still gets its pictures.
  read -r _ start first second _ result < <("$bot" "$level" "$script" || true)
  if [[ "$result" != completed ]]; then echo "level $level: the bot did not complete it" >&2; fi
  picture "$level" start "$start" "$script"
  picture "$level" route-1 "$first" "$script"
  picture "$level" route-2 "$second" "$script"
done
