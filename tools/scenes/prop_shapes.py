"""The shapes the props' parts are drawn with: a level's prop is a list of boxes (its colliders), and
each box is drawn as a bevelled box, so the torch catches its edges, or, for the round things (bins,
lamp posts, trunks, tanks, a fountain's basin, a carousel), as a lathed shape that fits inside it.
Read by the level generator (tools/levels/level_scenery.py) and the shop's models."""


def round4(v):
    return round(float(v), 4)


def bevel_for(size):
    """A bevel that reads at a few metres without rounding a thin board away: an eighth of the
    smallest side, at most 6 cm."""
    return round4(min(0.06, min(size) * 0.125))


def bin_profile(r, h):
    top, bottom = h / 2, -h / 2
    return [(0, top + 0.02), (r * 0.9, top + 0.02), (r * 1.04, top - 0.03), (r * 1.04, top - 0.03),
            (r * 1.04, top - 0.08), (r * 1.04, top - 0.08), (r * 0.97, top - 0.08), (r * 0.88, bottom + 0.02),
            (r * 0.84, bottom), (r * 0.84, bottom), (0, bottom)]


def post_profile(r, h):
    """A lamp post or a swing's upright: a slim shaft on a wider foot, capped."""
    top, bottom = h / 2, -h / 2
    return [(0, top), (r * 0.7, top - 0.02), (r * 0.7, top - 0.02), (r * 0.55, top - 0.1), (r * 0.5, bottom + 0.6),
            (r * 0.9, bottom + 0.35), (r * 1.0, bottom + 0.1), (r * 1.0, bottom), (r * 1.0, bottom), (0, bottom)]


def trunk_profile(r, h):
    """A tree's trunk: flared at the roots, tapering up to a broken top."""
    top, bottom = h / 2, -h / 2
    return [(0, top), (r * 0.3, top), (r * 0.3, top), (r * 0.45, top - h * 0.3), (r * 0.7, bottom + h * 0.2),
            (r * 0.85, bottom + 0.3), (r * 1.0, bottom), (r * 1.0, bottom), (0, bottom)]


def tank_profile(r, h):
    """A boiler or a machine's drum: a domed top on a straight side, a plinth at the foot."""
    top, bottom = h / 2, -h / 2
    return [(0, top), (r * 0.5, top - h * 0.04), (r * 0.8, top - h * 0.1), (r * 0.92, top - h * 0.18),
            (r * 0.92, bottom + 0.15), (r * 0.92, bottom + 0.15), (r, bottom + 0.15), (r, bottom + 0.15),
            (r, bottom), (r, bottom), (0, bottom)]


def basin_profile(r, h):
    """A fountain's basin: a floor sunk inside a thick rim."""
    top, bottom = h / 2, -h / 2
    return [(0, top - h * 0.45), (r * 0.82, top - h * 0.45), (r * 0.82, top - h * 0.45), (r * 0.82, top),
            (r * 0.82, top), (r, top), (r, top), (r, bottom), (r, bottom), (0, bottom)]


def platform_profile(r, h):
    """A carousel's turning floor, its edge rounded over; its centre pole is a post."""
    top, bottom = h / 2, -h / 2
    return [(0, top), (r * 0.95, top), (r * 0.95, top), (r, top - h * 0.2), (r, bottom), (r, bottom), (0, bottom)]


# Which props' upright, square-footed parts are turned, and how.
LATHED = {
    "Bins": bin_profile, "Street Lamp": post_profile, "Swing Set": post_profile, "Iron Gate": post_profile,
    "Dead Tree": trunk_profile, "Pine Trees": trunk_profile, "Boiler": tank_profile, "Press Machine": tank_profile,
    "Fountain": basin_profile, "Carousel": platform_profile,
}


def mesh_fields(prop, size):
    """The MeshFilter fields of a part of the prop of that name, sized as its box."""
    w, h, d = size
    turn = LATHED.get(prop)
    if turn is not None and abs(w - d) <= 0.05 * max(w, d):
        if turn is platform_profile and h > w:
            turn = post_profile
        profile = [[round4(r), round4(y)] for r, y in turn(min(w, d) / 2, h)]
        return {"shape": "lathe", "profile": profile}
    return {"shape": "bevelbox", "size": [round4(v) for v in size], "bevel": bevel_for(size)}
