#!/usr/bin/env python3
"""Pictures of story levels with a zombie close in the torch's beam, rendered in the game's window.

    python3 tools/gallery/zombie_shots.py BUILD OUT [LEVEL...]      (levels 7, 9 and 10 by default)

BUILD is a build folder (build/release) with the game and tests/bots/bot_route. The completing bot
plays each level headless and writes its inputs as a script; the game replays that script headless,
a state dump every few frames, until a zombie has seen the player and runs at them. There the player
stops and turns to it and stands while it comes; once it is a few metres off the camera turns onto it
again and the window, playing the same script at the same fixed step, saves that frame as
OUT/level-N-zombie.png (beside it the script it played and the game's log). Without a display it runs
itself under xvfb-run. A level where no zombie runs at the player along the bot's route gets no
picture and one line saying so; the exit status is then 1.
"""

import json
import math
import os
import subprocess
import sys
import tempfile

DT = 1.0 / 60.0
# Degrees the camera turns per unit of the look axes (the player's MouseLook).
LOOK_DEGREES = 0.2
# How near a zombie comes before its picture is taken: it fills a good part of the view, uncut.
CLOSE = 4.0
# Where on the zombie the camera is turned: its neck, so the head stays clear of the messages
# at the top of the screen.
AIM_HEIGHT = 1.5
# Frames between the looks at the bot's run.
STEP = 12


def run_headless(game, level, script, frames, dump):
    subprocess.run([game, "--headless", "--scene", "Gameplay", "--mode", "2", "--level", str(level), "--dt", repr(DT),
                    "--frames", str(frames), "--script", script, "--dump", dump],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    with open(dump, encoding="utf-8") as f:
        return json.load(f)["objects"]


def alive(zombie):
    """Still hunting: not dying on the floor, not a stand-in switched off."""
    for component in zombie["components"]:
        if component["type"] == "ZombieHandlerScript" and not component["enabled"]:
            return False
        if component["type"] == "Animator" and component.get("state", {}).get("state") == "die":
            return False
    return True


def zombies_and_player(objects):
    zombies, camera = [], None
    for o in objects:
        kinds = {c.get("type") for c in o["components"]}
        if "ZombieHandlerScript" in kinds and o["activeInHierarchy"] and alive(o):
            zombies.append(o)
        if o["path"] == "FPS Player/Camera":
            camera = o
    return zombies, camera


def hunters(objects):
    """Each zombie that has seen the player and runs at them (so nothing stands between), with its
    distance; and the camera."""
    zombies, camera = zombies_and_player(objects)
    found = []
    for zombie in zombies:
        running = any(c["type"] == "ZombieHandlerScript" and c.get("state", {}).get("running")
                      for c in zombie["components"])
        if running and camera is not None:
            found.append((zombie, flat_distance(zombie, camera)))
    return found, camera


def flat_distance(a, b):
    return math.hypot(a["position"][0] - b["position"][0], a["position"][2] - b["position"][2])


def script_until(lines, frame):
    """The script cut where it stands at that frame (padded with a wait if it ends sooner), with
    whatever it held let go. The script player starts each wait at a frame, so a wait lasts a
    whole number of frames: the wait in force at the frame is shortened to end there."""
    kept, resume, at = [], 0.0, 0
    for f in range(frame + 1):
        while at < len(lines) and f * DT + 1e-9 >= resume:
            words = lines[at].split()
            if words and words[0] == "wait":
                if f + float(words[1]) / DT > frame:
                    return kept + [f"wait {(frame - f) * DT:.6f}"] + RELEASE
                resume = f * DT + float(words[1])
            kept.append(lines[at])
            at += 1
        if at == len(lines) and f * DT + 1e-9 >= resume:
            return kept + [f"wait {(frame - f) * DT:.6f}"] + RELEASE
    return kept + RELEASE


RELEASE = ["axis Vertical 0", "axis Horizontal 0", "axis Look X 0", "axis Look Y 0", "release Sprint"]


def turn_onto(zombie, camera):
    """The look axes, for one frame, that point the camera at the zombie's chest."""
    dx = zombie["position"][0] - camera["position"][0]
    dz = zombie["position"][2] - camera["position"][2]
    yaw = math.degrees(math.atan2(-dx, -dz))
    turn = (yaw - camera["rotation"][1] + 180.0) % 360.0 - 180.0
    pitch = math.degrees(math.atan2(AIM_HEIGHT - camera["position"][1], math.hypot(dx, dz)))
    return -turn / LOOK_DEGREES, (pitch - camera["rotation"][0]) / LOOK_DEGREES


def frames_played(lines):
    """How many frames the script player takes to play the whole script."""
    frame, at, resume = 0, 0, 0.0
    while at < len(lines):
        while at < len(lines) and frame * DT + 1e-9 >= resume:
            words = lines[at].split()
            if words and words[0] == "wait":
                resume = frame * DT + float(words[1])
            at += 1
        frame += 1
    return frame


def turn_lines(zombie, camera):
    look_x, look_y = turn_onto(zombie, camera)
    # Half a frame's wait: the turn is held for exactly one frame.
    return [f"axis Look X {look_x:.4f}", f"axis Look Y {look_y:.4f}", f"wait {DT / 2:.6f}", "axis Look X 0",
            "axis Look Y 0"]


def shoot(game, out, level, bot_script, env):
    """The first moment along the bot's route a zombie runs at the player: the player stops there
    and turns to it, and stands until it is close, the camera turned onto it once more."""
    with open(bot_script, encoding="utf-8") as f:
        lines = f.read().splitlines()
    script = os.path.join(out, f"level-{level}-zombie.script")
    with tempfile.TemporaryDirectory() as scratch:
        dump = os.path.join(scratch, "state.json")
        for frame in range(STEP, frames_played(lines), STEP):
            found, camera = hunters(run_headless(game, level, bot_script, frame, dump))
            if not found:
                continue
            zombie, distance = min(found, key=lambda pair: pair[1])
            played = script_until(lines, frame) + turn_lines(zombie, camera)
            with open(script, "w", encoding="utf-8") as f:
                f.write("\n".join(played) + "\n")
            # Stand and let it come: the picture is taken when it is near enough to fill the view.
            close, at = None, frame + 2
            while at < frame + 600 and close is None:
                at += 6
                found, camera = hunters(run_headless(game, level, script, at, dump))
                if found and min(pair[1] for pair in found) <= CLOSE:
                    close = min(found, key=lambda pair: pair[1])
                if not found:
                    break
            if close is None:
                continue
            zombie, distance = close
            with open(script, "w", encoding="utf-8") as f:
                f.write("\n".join(script_until(played, at) + turn_lines(zombie, camera)) + "\n")
            picture = os.path.join(out, f"level-{level}-zombie.png")
            with open(os.path.join(out, f"level-{level}-zombie.log"), "w", encoding="utf-8") as log:
                subprocess.run([game, "--scene", "Gameplay", "--mode", "2", "--level", str(level), "--dt", repr(DT),
                                "--store", os.path.join(out, "settings.db"), "--script", script,
                                "--frames", str(at + 2), "--draw-from", str(at), "--screenshot", picture],
                               stdout=log, stderr=log, env=env, check=False)
            print(f"{picture}: {zombie['path']} {distance:.1f} m away at frame {at + 2}")
            return True
    print(f"level {level}: no zombie came at the player along the bot's route", file=sys.stderr)
    return False


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    if not os.environ.get("DISPLAY"):
        return subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", sys.executable, *argv],
                              check=False).returncode
    build, out = argv[1], argv[2]
    levels = [int(v) for v in argv[3:]] or [7, 9, 10]
    game = os.path.join(build, "app", "dimlight")
    bot = os.path.join(build, "tests", "bots", "bot_route")
    os.makedirs(out, exist_ok=True)
    # No sound card, no desktop session, and settings kept out of the user's home.
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", DBUS_SESSION_BUS_ADDRESS="disabled:",
               XDG_DATA_HOME=os.path.join(out, "data-home"))
    shot = 0
    for level in levels:
        bot_script = os.path.join(out, f"level-{level}.script")
        subprocess.run([bot, str(level), bot_script], stdout=subprocess.DEVNULL, check=False, env=env)
        shot += shoot(game, out, level, bot_script, env)
    return 0 if shot == len(levels) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
