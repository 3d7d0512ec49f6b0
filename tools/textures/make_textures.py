#!/usr/bin/env python3
"""The surface textures in assets/textures: one small tiling picture a material, drawn by code.

Each is SIZE x SIZE RGBA, rows from the top, and tiles seamlessly:
  R, G  the surface's bumps as a tangent-space normal's x and y (0.5 flat; z is rebuilt in the shader)
  B     the grain: a shade the material's base colour is multiplied with (255 keeps the colour)
  A     gloss: how much of the light's highlight the surface gives back

  python3 tools/textures/make_textures.py           # writes the pictures
  python3 tools/textures/make_textures.py --check   # fails when a committed picture differs from its recipe
"""
import math
import os
import struct
import sys
import zlib

SIZE = 128
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "textures")
# The order is the renderer's: layer i + 1 of the material's texture names (Material.h).
NAMES = ["plaster", "brick", "wood", "tiles", "asphalt", "grass", "metal", "cloth"]


def hash2(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return (h & 0xFFFFFF) / float(0xFFFFFF)


def noise(u, v, period, seed):
    """Value noise on a lattice of period cells: it wraps at the tile's edge."""
    x, y = u * period, v * period
    x0, y0 = math.floor(x), math.floor(y)
    fx, fy = x - x0, y - y0
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    w = lambda i: i % period
    a, b = hash2(w(x0), w(y0), seed), hash2(w(x0 + 1), w(y0), seed)
    c, d = hash2(w(x0), w(y0 + 1), seed), hash2(w(x0 + 1), w(y0 + 1), seed)
    top, bottom = a + (b - a) * sx, c + (d - c) * sx
    return top + (bottom - top) * sy


def fractal(u, v, seed, periods=(4, 8, 16, 32), gains=(0.45, 0.25, 0.18, 0.12)):
    return sum(g * noise(u, v, p, seed + i) for i, (p, g) in enumerate(zip(periods, gains)))


def edge(f):
    return min(f, 1.0 - f)


# Each recipe gives (grain 0..1, height 0..1, gloss 0..1) at a point of the tile.

def plaster(u, v):
    n = fractal(u, v, 7)
    pits = noise(u, v, 64, 3)
    height = n * 0.8 + (0.2 if pits > 0.15 else 0.0)
    return 0.72 + 0.28 * n, height, 0.25


def brick(u, v):
    courses, across = 4, 2
    row = v * courses
    course = math.floor(row)
    column = u * across + (0.0 if course % 2 == 0 else 0.5)
    which = math.floor(column)
    mortar = min(edge(row - course) / courses, edge(column - which) / across)
    rough = fractal(u, v, 11)
    if mortar < 0.014:
        return 0.35 + 0.1 * rough, 0.1 * rough, 0.05
    face = 0.7 + 0.25 * hash2(which % across, course, 3)
    bevel = min(1.0, (mortar - 0.014) / 0.012)
    return face * (0.82 + 0.18 * rough), 0.55 * bevel + 0.3 * rough, 0.15


def wood(u, v):
    boards = 4
    row = v * boards
    board = math.floor(row)
    gap = edge(row - board) / boards
    if gap < 0.008:
        return 0.2, 0.0, 0.05
    grain = noise(u, (v * 8) % 1.0, 2, board) * 0.3 + noise(u, v, 64, board + 5) * 0.15
    rings = 0.5 + 0.5 * math.sin((v * 32 + noise(u, v, 4, board + 9) * 6) * math.pi)
    bevel = min(1.0, (gap - 0.008) / 0.01)
    return 0.6 + 0.2 * hash2(board, 0, 9) + grain * 0.5 - rings * 0.08, 0.5 * bevel + 0.12 * rings, 0.35


def tiles(u, v):
    count = 4
    x, y = u * count, v * count
    grout = min(edge(x - math.floor(x)), edge(y - math.floor(y))) / count
    if grout < 0.01:
        return 0.45, 0.0, 0.05
    shade = 0.82 + 0.12 * hash2(int(x), int(y), 5)
    bevel = min(1.0, (grout - 0.01) / 0.01)
    return shade * (0.94 + 0.06 * fractal(u, v, 13)), 0.6 * bevel, 0.7


def asphalt(u, v):
    n = fractal(u, v, 21, periods=(8, 16, 32, 64), gains=(0.2, 0.25, 0.3, 0.25))
    stone = noise(u, v, 64, 4)
    crack = abs(noise(u, v, 4, 8) - 0.5) < 0.012
    grain = 0.55 + 0.35 * n + (0.12 if stone > 0.82 else 0.0) - (0.3 if crack else 0.0)
    return grain, n * 0.7 - (0.4 if crack else 0.0) + 0.3, 0.2


def grass(u, v):
    blades = noise(u * 3 % 1.0, v, 32, 31) * 0.5 + noise(u, v, 64, 32) * 0.5
    clumps = fractal(u, v, 33)
    return 0.55 + 0.35 * blades * (0.6 + 0.4 * clumps), blades * 0.8 + clumps * 0.2, 0.1


def metal(u, v):
    brushed = noise(u, (v * 16) % 1.0, 64, 41) * 0.15
    dents = fractal(u, v, 43)
    rust = max(0.0, fractal(u, v, 47) - 0.55) * 2.0
    return 0.82 + brushed - rust * 0.35, dents * 0.35 + rust * 0.4, max(0.1, 0.8 - rust)


def cloth(u, v):
    threads = 32
    x, y = u * threads, v * threads
    over = (math.floor(x) + math.floor(y)) % 2 == 0
    weft = 0.5 + 0.5 * math.cos((x - math.floor(x) - 0.5) * math.pi * 2)
    warp = 0.5 + 0.5 * math.cos((y - math.floor(y) - 0.5) * math.pi * 2)
    weave = weft if over else warp
    stain = fractal(u, v, 53)
    return 0.7 + 0.15 * weave + 0.15 * stain - max(0.0, stain - 0.6) * 0.6, weave * 0.7, 0.08


RECIPES = {"plaster": plaster, "brick": brick, "wood": wood, "tiles": tiles, "asphalt": asphalt,
           "grass": grass, "metal": metal, "cloth": cloth}
# How tall the bumps stand: the slope a height step of one makes across a texel.
BUMP = {"plaster": 1.5, "brick": 3.0, "wood": 2.0, "tiles": 3.0, "asphalt": 2.0, "grass": 2.5,
        "metal": 1.0, "cloth": 1.5}


def picture(name):
    recipe = RECIPES[name]
    samples = [[recipe((x + 0.5) / SIZE, (y + 0.5) / SIZE) for x in range(SIZE)] for y in range(SIZE)]
    bump = BUMP[name] * SIZE / 128.0
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            grain, _, gloss = samples[y][x]
            dx = samples[y][(x + 1) % SIZE][1] - samples[y][(x - 1) % SIZE][1]
            dy = samples[(y + 1) % SIZE][x][1] - samples[(y - 1) % SIZE][x][1]
            nx, ny, nz = -dx * bump, -dy * bump, 1.0
            length = math.sqrt(nx * nx + ny * ny + nz * nz)
            to_byte = lambda f: max(0, min(255, int(round(f * 255))))
            row += bytes((to_byte(nx / length * 0.5 + 0.5), to_byte(ny / length * 0.5 + 0.5),
                          to_byte(grain), to_byte(gloss)))
        rows.append(bytes(row))
    return png(SIZE, SIZE, rows)


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    check = "--check" in sys.argv[1:]
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for name in NAMES:
        data = picture(name)
        path = os.path.join(OUT, name + ".png")
        if check:
            try:
                with open(path, "rb") as committed:
                    if committed.read() != data:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            with open(path, "wb") as out:
                out.write(data)
    if stale:
        print("assets/textures differ from their recipes: " + ", ".join(stale) +
              "; run python3 tools/textures/make_textures.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
