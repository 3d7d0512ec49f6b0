"""The sound of each level's place: the bed heard everywhere in it and the spots heard from where they stand.

A level's entry in gameplay_levels.LEVELS may name them itself:

    ambience="bed_drips",                                   # the bed: a looping sound of assets/sounds
    sounds=[("spot_pipe_drip", (-10.0, 2.5, -12.0)),        # spots: a looping sound at a point of the
            ("spot_lamp_buzz", (0.0, 3.0, 0.0), 12.0)],     # level (metres, like its objects), and how
                                                            # far it carries (default SPOT_REACH)

An entry without them takes its place's defaults from DEFAULTS below, by the level's name. Beds and spots
are switched on and off with the level's scenery, in the mixer's ambience group (the ambience volume).
"""

BED_VOLUME = 0.6
SPOT_VOLUME = 0.8
SPOT_REACH = 14.0

# By level name: the bed, and the spots as (sound, position[, reach]).
DEFAULTS = {
    "Ice-cream Street": ("bed_traffic", [("spot_lamp_buzz", (8.0, 4.3, 2.0))]),
    "Playground": ("bed_wind", []),
    "Basement": ("bed_drips", [("spot_pipe_drip", (-10.0, 2.6, -12.0)), ("spot_lamp_buzz", (0.0, 2.8, 0.0))]),
    "School Corridor": ("bed_hum", [("spot_lamp_buzz", (0.0, 3.0, 10.0))]),
    "Graveyard": ("bed_wind", []),
    "Forest Path": ("bed_wind", []),
    "Toy Factory": ("bed_hum", [("spot_pipe_drip", (6.0, 2.0, -8.0))]),
    "Old Hospital": ("bed_hum", [("spot_lamp_buzz", (0.0, 3.0, -10.0)), ("spot_pipe_drip", (-8.0, 1.5, 6.0))]),
    "Shopping Mall": ("bed_hum", [("spot_lamp_buzz", (0.0, 7.5, 0.0), 20.0)]),
    "Fairground": ("bed_traffic", [("spot_lamp_buzz", (0.0, 3.5, 0.0))]),
}


def ambience_of(level):
    """The level's bed (or None) and its spots as (sound, position, reach)."""
    bed, spots = DEFAULTS.get(level.get("name"), (None, []))
    bed = level.get("ambience", bed)
    spots = level.get("sounds", spots)
    return bed, [(s[0], s[1], s[2] if len(s) > 2 else SPOT_REACH) for s in spots]


def looping(sound, volume, **fields):
    return {"type": "AudioSource", "fields": {"clip": sound, "loop": True, "volume": volume, "playOnAwake": True,
                                              "group": "ambience", **fields}}


def ambience_object(obj, prefix, level):
    """One object holding the level's bed with a child for each spot; None when the level is silent."""
    bed, spots = ambience_of(level)
    if bed is None and not spots:
        return None
    children = [obj(f"{prefix}.sound{i}", f"Sound {sound}", position,
                    components=[looping(sound, SPOT_VOLUME, spatial=True, minDistance=1.5, maxDistance=reach)])
                for i, (sound, position, reach) in enumerate(spots, start=1)]
    return obj(f"{prefix}.ambience", "Ambience", (0.0, 0.0, 0.0), active=False,
               components=[looping(bed, BED_VOLUME)] if bed else [], children=children)
