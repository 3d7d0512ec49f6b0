"""How the vehicles look: a body side drawn as an outline and pushed across the vehicle's width
(an extrusion, wheel arches cut into it), turned wheels, bevelled roofs, bumpers and loads, and
glass laid a hair proud of the body. The vehicle's colliders stay the plain boxes of its PROPS
entry; these pieces are only seen. Read by level_scenery.py.

A vehicle's frame: the ground at y = 0 (its top a little below, GROUND_DROP), the width along x,
the nose towards -z. Outlines are given as (ahead, up): ahead along -z, so a piece of outline
turns a quarter about y to stand along the vehicle."""

import math

import prop_shapes

# The ground's top lies this far below y = 0 (level_scenery.GROUND_DROP); the tyres rest on it.
TYRE_SINK = 0.09


def _round(values):
    return [round(float(v), 4) for v in values]


def piece(name, position, surface, mesh, rotation=None):
    """One seen part: its object's name, where it sits, what it is made of and its MeshFilter fields."""
    return {"name": name, "position": tuple(position), "rotation": rotation, "surface": surface, "mesh": mesh}


def side(name, outline, width, surface):
    """A body side: the outline (ahead, up) pushed width metres across the vehicle."""
    return piece(name, (0.0, 0.0, 0.0), surface,
                 {"shape": "extrusion", "size": [1.0, 1.0, round(width, 4)], "outline": [_round(p) for p in outline]},
                 rotation=(0.0, 90.0, 0.0))


def slab(name, ahead, up, size, surface, across=0.0):
    """A bevelled box: size (across, up, along), its centre ahead and up (and across) of the origin."""
    return piece(name, (across, up, -ahead), surface,
                 {"shape": "bevelbox", "size": _round(size), "bevel": prop_shapes.bevel_for(size)})


def wheel_profile(radius, width):
    """A tyre turned about its axle: a rounded tread, flat walls and a hub sunk into the outer wall."""
    h = width / 2
    return [(0.0, h - 0.03), (radius * 0.45, h - 0.03), (radius * 0.45, h - 0.03), (radius * 0.55, h),
            (radius * 0.55, h), (radius * 0.9, h), (radius, h - width * 0.25), (radius, -h + width * 0.25),
            (radius * 0.9, -h), (radius * 0.9, -h), (0.0, -h)]


def wheels(ahead_list, across, radius, width, surface):
    """A pair of wheels at each place ahead, their outer walls facing out on both sides."""
    made = []
    for i, ahead in enumerate(ahead_list, start=1):
        for sign, hand in ((1.0, "Right"), (-1.0, "Left")):
            # A quarter turn about z lays the lathe's axis across the vehicle; the outer wall of the
            # right wheel faces +x, the left one is turned the other way.
            made.append(piece(f"Wheel {i} {hand}", (sign * across, radius - TYRE_SINK, -ahead), surface,
                              {"shape": "lathe", "profile": [_round(p) for p in wheel_profile(radius, width)]},
                              rotation=(0.0, 0.0, -90.0 * sign)))
    return made


def arch(centre, radius, axle, sill):
    """The points of a wheel arch cut up into a body's bottom edge, walked from the back forward."""
    points = [(centre - radius, sill)]
    for degrees in range(160, 19, -28):
        t = math.radians(degrees)
        points.append((centre + radius * math.cos(t), max(sill, axle + radius * math.sin(t))))
    return points + [(centre + radius, sill)]


def glass_strip(low, high, proud=0.025, trim=0.07):
    """A pane on the slope from low to high of a body's outline, standing proud of it by a hair."""
    dx, dy = high[0] - low[0], high[1] - low[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = uy, -ux  # out of the body for an outline walked counter-clockwise
    a = (low[0] + ux * trim, low[1] + uy * trim)
    b = (high[0] - ux * trim, high[1] - uy * trim)
    return [a, (a[0] + nx * proud, a[1] + ny * proud), (b[0] + nx * proud, b[1] + ny * proud), b]


# ---- the vehicles ----

def car(body, windows, tyres, *, burnt=False):
    """A saloon: a long bonnet, a glass cabin under a bevelled roof, a short boot. A burnt-out one
    has lost its glass (its cabin is a charred frame) and stands on bare rims."""
    axle = 0.34 - TYRE_SINK
    sill = 0.3
    outline = [(-2.05, 0.34), *arch(-1.35, 0.42, axle, sill), *arch(1.35, 0.42, axle, sill),
               (2.06, 0.36), (2.1, 0.55), (2.08, 0.72), (1.98, 0.84), (1.75, 0.93), (0.95, 1.0),
               (-1.55, 1.0), (-1.95, 0.97), (-2.08, 0.86), (-2.1, 0.6)]
    cabin = [(-1.58, 0.98), (0.98, 0.98), (0.3, 1.58), (-1.0, 1.6)]
    radius = 0.27 if burnt else 0.34
    parts = [side("Body", outline, 1.76, body),
             side("Cabin", cabin, 1.5 if not burnt else 1.56, windows),
             slab("Roof", -0.35, 1.62, (1.54, 0.07, 1.42), body)]
    if not burnt:
        parts += [slab("Front Bumper", 2.06, 0.45, (1.8, 0.16, 0.14), tyres),
                  slab("Rear Bumper", -2.06, 0.45, (1.8, 0.16, 0.14), tyres)]
    # Bare rims sit lower in the arches, the car slumped onto them.
    parts += [dict(p, position=(p["position"][0], p["position"][1] - (0.34 - radius) * 0.5, p["position"][2]))
              for p in wheels((1.35, -1.35), 0.77, radius, 0.22, tyres)]
    return parts


def ice_cream_van():
    """Level 1's van: a tall box body with a low cab and a sloped windscreen, a serving hatch on each
    side and a cone on the roof. Its back (+z) is left flat for the hinged back doors."""
    axle = 0.4 - TYRE_SINK
    sill = 0.38
    windscreen = ((1.6, 1.28), (1.0, 2.02))
    outline = [(-2.5, 0.38), *arch(-1.6, 0.5, axle, sill), *arch(1.55, 0.5, axle, sill),
               (2.4, 0.38), (2.5, 0.45), (2.5, 0.95), (2.42, 1.1), (2.1, 1.2), windscreen[0], windscreen[1],
               (0.8, 2.05), (0.75, 2.6), (-2.42, 2.6), (-2.5, 2.52)]
    cab_windows = [(0.85, 1.35), (1.52, 1.35), (1.02, 1.95), (0.85, 1.95)]
    # The cone on the roof stays within the box its sign collides with (2.6 to 3.2 m up).
    scoop = [(0.0, 0.24), (0.16, 0.21), (0.27, 0.12), (0.31, 0.02), (0.31, 0.02), (0.25, -0.03), (0.0, -0.03)]
    cone = [(0.0, 0.0), (0.26, 0.0), (0.26, 0.0), (0.0, -0.35)]
    return [
        side("Body", outline, 2.36, "paint"),
        side("Windscreen", glass_strip(*windscreen), 2.1, "glass"),
        side("Cab Windows", cab_windows, 2.4, "glass"),
        slab("Hatch Right", -0.8, 1.6, (0.04, 0.8, 1.8), "glass", across=1.18),
        slab("Hatch Left", -0.8, 1.6, (0.04, 0.8, 1.8), "glass", across=-1.18),
        slab("Hatch Shelf", -0.8, 1.17, (2.5, 0.06, 1.9), "paint"),
        slab("Front Bumper", 2.44, 0.6, (2.4, 0.18, 0.12), "rubber"),
        slab("Rear Bumper", -2.46, 0.26, (2.4, 0.16, 0.1), "rubber"),
        piece("Cone", (0.0, 2.95, -1.0), "planks", {"shape": "lathe", "profile": [_round(p) for p in cone]}),
        piece("Scoop", (0.0, 2.96, -1.0), "fabric", {"shape": "lathe", "profile": [_round(p) for p in scoop]}),
        *wheels((1.55, -1.6), 1.02, 0.4, 0.26, "rubber"),
    ]


def tarp(name, ahead, length, width, low, high, surface):
    """A load under a cover drawn over hoops: its end outline (across, up), a flat-sided arch, pushed
    along the vehicle."""
    half = width / 2
    shoulder = low + (high - low) * 0.6
    arch_top = [(half * math.cos(math.radians(a)), shoulder + (high - shoulder) * math.sin(math.radians(a)))
                for a in range(0, 181, 30)]
    outline = [(-half, low), (half, low), *arch_top[:-1], (-half, shoulder)]
    return piece(name, (0.0, 0.0, -ahead), surface,
                 {"shape": "extrusion", "size": [1.0, 1.0, round(length, 4)], "outline": [_round(p) for p in outline]})


def truck(body, load, lights):
    """Level 5's truck: a tall cab with a raked windscreen over the front axle, a flat bed behind it
    with its load (under a cover on hoops, or boxed) and a bumper and lamps at the tail."""
    axle = 0.48 - TYRE_SINK
    sill = 0.5
    windscreen = ((2.6, 1.9), (2.3, 2.62))
    outline = [(-2.75, 0.5), *arch(-1.75, 0.58, axle, sill), *arch(1.75, 0.58, axle, sill),
               (2.7, 0.5), (2.75, 0.6), (2.75, 1.25), (2.65, 1.45), windscreen[0], windscreen[1],
               (0.85, 2.65), (0.75, 2.55), (0.75, 1.2), (-2.75, 1.2)]
    cab_windows = [(1.2, 1.95), (2.5, 1.95), (2.24, 2.5), (1.2, 2.5)]
    return [
        side("Body", outline, 2.36, body),
        side("Windscreen", glass_strip(*windscreen), 2.1, "glass"),
        side("Cab Windows", cab_windows, 2.4, "glass"),
        *([tarp("Load", -1.0, 3.4, 2.3, 1.2, 2.05, load)] if load == "fabric" else
          [slab("Load", -1.0, 1.63, (2.3, 0.86, 3.4), load)]),
        slab("Front Bumper", 2.69, 0.62, (2.4, 0.22, 0.12), "rubber"),
        slab("Rear Bumper", -2.7, 0.55, (2.3, 0.16, 0.12), "rubber"),
        slab("Tail Lamp Right", -2.75, 0.95, (0.3, 0.14, 0.04), lights, across=0.95),
        slab("Tail Lamp Left", -2.75, 0.95, (0.3, 0.14, 0.04), lights, across=-0.95),
        *wheels((1.75, -1.75), 1.0, 0.48, 0.34, "rubber"),
    ]


# The seen parts of each vehicle by its PROPS name.
VEHICLES = {
    "Parked Car": car("carpaint", "glass", "rubber"),
    "Burnt-out Car": car("rust", "bark", "bark", burnt=True),
    "Ice-cream Van": ice_cream_van(),
    "Broken Truck": truck("metal", "fabric", "fabric"),
    "Repaired Truck": truck("paint", "paint", "fabric"),
}
