#!/usr/bin/env python3
"""Every weapon of tools/scenes/gun_parts.py is one connected model: each part's box touches or
overlaps another part's (a cylinder's box lies along x, as the builders lay it). A part that floats
clear of the rest (a barrel or a rod hanging in the air) fails, named with the gap it leaves."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "scenes"))

import gun_parts  # noqa: E402

# Rounding of the builders' numbers: parts closer than this touch.
TOUCH = 0.0005


def extent(piece):
    fields = piece["components"][0]["fields"]
    size, centre = fields["size"], piece["position"]
    if fields["shape"] == "cylinder":
        half = (size[1] / 2, size[0] / 2, size[0] / 2)
    else:
        half = tuple(s / 2 for s in size)
    return [(centre[i] - half[i], centre[i] + half[i]) for i in range(3)]


def gap(a, b):
    return max(max(b[i][0] - a[i][1], a[i][0] - b[i][1]) for i in range(3))


def main():
    floating = []
    for weapon in gun_parts.MUZZLES:
        pieces = [(piece["name"], extent(piece)) for piece in getattr(gun_parts, weapon)("check")]
        for name, box in pieces:
            nearest = min(gap(box, other) for other_name, other in pieces if other_name != name)
            if nearest > TOUCH:
                floating.append(f"{weapon}: {name} floats {nearest * 1000:.0f} mm clear of the rest")
    for line in floating:
        print(line, file=sys.stderr)
    return 1 if floating else 0


if __name__ == "__main__":
    sys.exit(main())
