"""The sound of each level's place: the bed heard everywhere in it and the spots heard from where they stand.

A level's entry in gameplay_levels.LEVELS may name them itself:

    ambience="bed_drips",                                   # the bed: a looping sound of assets/sounds
    sounds=[("spot_pipe_drip", (-10.0, 2.5, -12.0)),        # spots: a looping sound at a point of the
            ("spot_lamp_buzz", "L2", 12.0)],                # level (metres, like its objects) or at a
                                                            # mark of its plan, and how far it carries
                                                            # (default SPOT_REACH)

A mark is a plan character and which of its cells, counted in reading order from 1: "L2" is the level's
second lamp (the sound hangs in it), "b" the first cell marked b (the sound at SPOT_HEIGHT above it).

An entry without them takes its place's defaults from DEFAULTS below, by the level's name. Beds and spots
are switched on and off with the level's scenery, in the mixer's ambience group (the ambience volume).
"""

BED_VOLUME = 0.6
SPOT_VOLUME = 0.8
SPOT_REACH = 14.0
# Metres above the floor of a spot at a prop's mark: about a pipe's height.
SPOT_HEIGHT = 2.2

# By level name: the bed, and the spots as (sound, place[, reach]). The lamps that buzz are ones no
# scare puts out; the drips come from the props with pipes (the boiler, the press, the ward's beds).
DEFAULTS = {
    "Ice-cream Street": ("bed_traffic", [("spot_lamp_buzz", "L4")]),
    "Playground": ("bed_wind", []),
    "Basement": ("bed_drips", [("spot_pipe_drip", "b"), ("spot_lamp_buzz", "L1")]),
    "School Corridor": ("bed_hum", [("spot_lamp_buzz", "L5")]),
    "Graveyard": ("bed_wind", []),
    "Forest Path": ("bed_wind", []),
    "Toy Factory": ("bed_hum", [("spot_pipe_drip", "b")]),
    "Old Hospital": ("bed_hum", [("spot_lamp_buzz", "L5"), ("spot_pipe_drip", "a")]),
    "Shopping Mall": ("bed_hum", [("spot_lamp_buzz", "L3", 20.0)]),
    "Fairground": ("bed_traffic", [("spot_lamp_buzz", "L4")]),
}


def ambience_of(level, lamps, cells):
    """The level's bed (or None) and its spots as (sound, position, reach). lamps are the level's
    lamp positions in reading order; cells(mark) its cells so marked, in reading order, on the floor."""
    bed, spots = DEFAULTS.get(level.get("name"), (None, []))
    bed = level.get("ambience", bed)
    spots = level.get("sounds", spots)
    return bed, [(s[0], spot_position(level, s[1], lamps, cells), s[2] if len(s) > 2 else SPOT_REACH)
                 for s in spots]


def spot_position(level, place, lamps, cells):
    if not isinstance(place, str):
        return tuple(place)
    mark, count = place[0], int(place[1:] or "1")
    found = lamps if mark == "L" else [(x, y + SPOT_HEIGHT, z) for x, y, z in cells(mark)]
    if not 1 <= count <= len(found):
        raise ValueError(f"{level['name']}: a sound is placed at \"{place}\", but the plan has {len(found)} of '{mark}'")
    return tuple(found[count - 1])


def looping(sound, volume, **fields):
    return {"type": "AudioSource", "fields": {"clip": sound, "loop": True, "volume": volume, "playOnAwake": True,
                                              "group": "ambience", **fields}}


def ambience_object(obj, prefix, level, lamps, cells):
    """One object holding the level's bed with a child for each spot; None when the level is silent."""
    bed, spots = ambience_of(level, lamps, cells)
    if bed is None and not spots:
        return None
    children = [obj(f"{prefix}.sound{i}", f"Sound {sound}", position,
                    components=[looping(sound, SPOT_VOLUME, spatial=True, minDistance=1.5, maxDistance=reach)])
                for i, (sound, position, reach) in enumerate(spots, start=1)]
    return obj(f"{prefix}.ambience", "Ambience", (0.0, 0.0, 0.0), active=False,
               components=[looping(bed, BED_VOLUME)] if bed else [], children=children)
