#!/usr/bin/env python3
"""The characters' bodies in assets/bodies and their animation files in assets/anim, made by code.

A body file (NAME.json) is a skeleton and a skinned mesh at its bind pose:
  bones      [{"name", "parent" (a bone listed before it, or null for one on the body's object),
               "position" (its offset from the parent)}]; every bind rotation is the identity
  parts      the sub-meshes' names, in the order the scene's materials come in
  positions  x, y, z per vertex (metres, the body's own frame: y up, facing -z, feet on y = 0)
  colors     r, g, b per vertex: shades the materials are multiplied with (grime, bruises, blood)
  joints     four bone indices per vertex; weights: their four weights (summing to 1)
  triangles  per part, three vertex indices per triangle, counter-clockwise seen from outside
The animation files are the clips and controllers of body_clips.py.

  python3 tools/bodies/make_bodies.py           # writes the files
  python3 tools/bodies/make_bodies.py --check   # fails when a committed file differs from its source
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import body_clips  # noqa: E402
import body_shapes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")

# Each character's proportions and wear: scale (1 is a grown man 1.95 m tall), head and belly size,
# thin (limb and trunk girth), rot (blotched, bruised skin), blood (stains on the clothes), sockets
# and mouth (how dark the hollows of the face are), jaw, cuff (how much of the forearm the sleeve
# covers), shoe (the shoes' shade), hat, seed (where the blotches fall).
CHARACTERS = {
    "zombie": {"scale": 1.0, "thin": 0.9, "rot": 1.0, "blood": 0.9, "sockets": 0.75, "mouth": 0.7, "jaw": 0.6,
               "cuff": 0.25, "shoe": 0.5, "seed": 3},
    "kid": {"scale": 0.62, "head": 1.35, "thin": 1.0, "sockets": 0.35, "mouth": 0.3, "shoe": 0.55, "seed": 5},
    "icecream": {"scale": 1.05, "belly": 1.4, "sockets": 0.45, "mouth": 0.35, "cuff": 0.9, "hat": True,
                 "shoe": 0.35, "seed": 7},
}


def rounded(values, digits):
    out = []
    for v in values:
        r = round(v, digits)
        out.append(0.0 if r == 0 else r)
    return out


def number_lines(values, per_line, indent):
    text = []
    for i in range(0, len(values), per_line):
        text.append(indent + ", ".join(json.dumps(v) for v in values[i:i + per_line]))
    return "[\n" + ",\n".join(text) + "\n" + indent[:-2] + "]"


def body_file(look):
    skeleton, built = body_shapes.character(look)
    joints, weights = [], []
    for influences in built.influences:
        padded = list(influences) + [(0, 0.0)] * (4 - len(influences))
        ws = rounded([w for _, w in padded], 3)
        ws[0] = round(1.0 - sum(ws[1:]), 3)
        joints.extend(b for b, _ in padded)
        weights.extend(ws)
    bones = [{"name": name, "parent": None if parent < 0 else skeleton.bones[parent][0],
              "position": rounded(offset, 4)} for name, parent, offset in skeleton.bones]
    positions = rounded([c for p in built.positions for c in p], 4)
    colors = rounded([c for col in built.colors for c in col[:3]], 3)
    parts = []
    for triangles in built.triangles:
        parts.append(number_lines([i for t in triangles for i in t], 24, "      "))
    lines = ["{",
             '  "bones": [\n' + ",\n".join("    " + json.dumps(b) for b in bones) + "\n  ],",
             '  "parts": ' + json.dumps(list(body_shapes.PARTS)) + ",",
             '  "positions": ' + number_lines(positions, 12, "    ") + ",",
             '  "colors": ' + number_lines(colors, 12, "    ") + ",",
             '  "joints": ' + number_lines(joints, 24, "    ") + ",",
             '  "weights": ' + number_lines(weights, 16, "    ") + ",",
             '  "triangles": [\n    ' + ",\n    ".join(parts) + "\n  ]",
             "}"]
    return "\n".join(lines) + "\n"


def one_line(value):
    return json.dumps(value, separators=(", ", ": "))


def animation_file(controller):
    """Laid out as a person would write it: a clip's tracks one a line."""
    clips = []
    for name, clip in controller["clips"].items():
        tracks = ",\n".join(f"        {json.dumps(part)}: {one_line(track)}" for part, track in clip["tracks"].items())
        clips.append(f'    {json.dumps(name)}: {{\n      "length": {json.dumps(clip["length"])},\n'
                     f'      "loop": {json.dumps(clip["loop"])},\n      "tracks": {{\n{tracks}\n      }}\n    }}')
    states = ",\n".join(f"    {json.dumps(name)}: {one_line(state)}" for name, state in controller["states"].items())
    transitions = ",\n".join("    " + one_line(t) for t in controller["transitions"])
    return (f'{{\n  "clips": {{\n' + ",\n".join(clips) + f'\n  }},\n  "states": {{\n{states}\n  }},\n'
            f'  "start": {json.dumps(controller["start"])},\n  "transitions": [\n{transitions}\n  ]\n}}\n')


def outputs():
    made = {}
    for name, look in CHARACTERS.items():
        made[os.path.join("bodies", name + ".json")] = body_file(look)
    for name, controller in body_clips.CONTROLLERS.items():
        made[os.path.join("anim", name + ".json")] = animation_file(controller)
    return made


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, text in outputs().items():
        path = os.path.join(ASSETS, name)
        if check:
            try:
                with open(path, encoding="utf-8") as committed:
                    if committed.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
    if stale:
        print("assets differ from tools/bodies: " + ", ".join(stale) + "; run python3 tools/bodies/make_bodies.py",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
