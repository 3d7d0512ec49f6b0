"""The characters' animation clips and controllers, as written to assets/anim. Read by make_bodies.py.

A track moves one bone (the part of that name under the animated object): positions add to its rest
offset, rotations are Euler degrees turned after its rest rotation, keyed as (time, (x, y, z)).
Bending a bone about +x swings what hangs from it forward (towards -z, the way a character faces):
a thigh steps forward with +x, a knee folds with -x on the shin, an elbow with +x on the forearm,
and a hand droops with -x on the forearm of an arm held out."""


def keys(*pairs):
    return [[t, list(v)] for t, v in pairs]


def track(position=None, rotation=None):
    made = {}
    if position is not None:
        made["position"] = keys(*position)
    if rotation is not None:
        made["rotation"] = keys(*rotation)
    return made


def loop(length, **tracks):
    return {"length": length, "loop": True, "tracks": tracks}


def once(length, **tracks):
    return {"length": length, "loop": False, "tracks": tracks}


def stride(length, thigh, knee_swing, knee_stance, knee_back, knee_front, phase):
    """A leg's thigh and shin over one stride: forward, passing under, back, swinging through."""
    q = length / 4.0
    thighs = [(0.0, (thigh, 0, 0)), (q, (0, 0, 0)), (2 * q, (-thigh, 0, 0)), (3 * q, (0, 0, 0)), (length, (thigh, 0, 0))]
    shins = [(0.0, (-knee_front, 0, 0)), (q, (-knee_stance, 0, 0)), (2 * q, (-knee_back, 0, 0)),
             (3 * q, (-knee_swing, 0, 0)), (length, (-knee_front, 0, 0))]
    if phase:
        shift = lambda frames: [(t, frames[(i + 2) % 4][1]) for i, (t, _) in enumerate(frames[:4])] + \
            [(length, frames[2][1])]
        thighs, shins = shift(thighs), shift(shins)
    return track(rotation=thighs), track(rotation=shins)


def zombie_clips():
    walk_l, walk_shin_l = stride(1.2, 22, 40, 8, 15, 4, False)
    walk_r, walk_shin_r = stride(1.2, 22, 40, 8, 15, 4, True)
    run_l, run_shin_l = stride(0.7, 40, 75, 20, 30, 10, False)
    run_r, run_shin_r = stride(0.7, 40, 75, 20, 30, 10, True)
    attack = loop(0.9,
                  Torso=track(rotation=[(0, (5, 0, 0)), (0.35, (-8, 0, 0)), (0.55, (30, 0, 0)), (0.9, (5, 0, 0))]),
                  Head=track(rotation=[(0, (0, 0, 0)), (0.35, (-15, 0, 0)), (0.55, (20, 0, 0)), (0.9, (0, 0, 0))]),
                  ArmL=track(rotation=[(0, (80, 0, -10)), (0.35, (150, 0, -20)), (0.55, (35, 0, 5)), (0.9, (80, 0, -10))]),
                  ArmR=track(rotation=[(0, (80, 0, 10)), (0.4, (155, 0, 20)), (0.6, (30, 0, -5)), (0.9, (80, 0, 10))]),
                  ForearmL=track(rotation=[(0, (-20, 0, 0)), (0.35, (40, 0, 0)), (0.55, (-5, 0, 0)), (0.9, (-20, 0, 0))]),
                  ForearmR=track(rotation=[(0, (-20, 0, 0)), (0.4, (45, 0, 0)), (0.6, (-5, 0, 0)), (0.9, (-20, 0, 0))]),
                  LegL=track(rotation=[(0, (15, 0, 0)), (0.9, (15, 0, 0))]),
                  ShinL=track(rotation=[(0, (-20, 0, 0)), (0.9, (-20, 0, 0))]),
                  LegR=track(rotation=[(0, (-10, 0, 0)), (0.9, (-10, 0, 0))]),
                  ShinR=track(rotation=[(0, (-12, 0, 0)), (0.9, (-12, 0, 0))]))
    return {
        "idle": loop(2.4,
                     Hips=track(position=[(0.0, (0, 0, 0)), (1.2, (0, -0.015, 0)), (2.4, (0, 0, 0))]),
                     Torso=track(rotation=[(0.0, (10, 0, -4)), (1.2, (12, 0, 4)), (2.4, (10, 0, -4))]),
                     Head=track(rotation=[(0.0, (5, 0, 12)), (1.2, (8, 10, 6)), (2.4, (5, 0, 12))]),
                     ArmL=track(rotation=[(0.0, (70, 0, -4)), (1.2, (76, 0, -8)), (2.4, (70, 0, -4))]),
                     ArmR=track(rotation=[(0.0, (74, 0, 6)), (1.2, (68, 0, 3)), (2.4, (74, 0, 6))]),
                     ForearmL=track(rotation=[(0.0, (-18, 0, 0)), (1.2, (-26, 0, 0)), (2.4, (-18, 0, 0))]),
                     ForearmR=track(rotation=[(0.0, (-24, 0, 0)), (1.2, (-16, 0, 0)), (2.4, (-24, 0, 0))]),
                     ShinL=track(rotation=[(0.0, (-6, 0, 0)), (2.4, (-6, 0, 0))]),
                     ShinR=track(rotation=[(0.0, (-3, 0, 0)), (2.4, (-3, 0, 0))])),
        "walk": loop(1.2,
                     Hips=track(position=[(0.0, (0, 0, 0)), (0.3, (0, 0.03, 0)), (0.6, (0, 0, 0)), (0.9, (0, 0.03, 0)),
                                          (1.2, (0, 0, 0))]),
                     Torso=track(rotation=[(0.0, (12, 0, -5)), (0.3, (12, 0, 0)), (0.6, (12, 0, 5)), (0.9, (12, 0, 0)),
                                           (1.2, (12, 0, -5))]),
                     Head=track(rotation=[(0.0, (6, 0, 10)), (0.6, (8, 0, 12)), (1.2, (6, 0, 10))]),
                     LegL=walk_l, ShinL=walk_shin_l, LegR=walk_r, ShinR=walk_shin_r,
                     ArmL=track(rotation=[(0.0, (78, 0, -4)), (0.6, (84, 0, -4)), (1.2, (78, 0, -4))]),
                     ArmR=track(rotation=[(0.0, (84, 0, 4)), (0.6, (78, 0, 4)), (1.2, (84, 0, 4))]),
                     ForearmL=track(rotation=[(0.0, (-22, 0, 0)), (0.6, (-14, 0, 0)), (1.2, (-22, 0, 0))]),
                     ForearmR=track(rotation=[(0.0, (-14, 0, 0)), (0.6, (-22, 0, 0)), (1.2, (-14, 0, 0))])),
        "run": loop(0.7,
                    Hips=track(position=[(0.0, (0, 0, 0)), (0.175, (0, 0.06, 0)), (0.35, (0, 0, 0)),
                                         (0.525, (0, 0.06, 0)), (0.7, (0, 0, 0))]),
                    Torso=track(rotation=[(0.0, (24, 0, -6)), (0.175, (26, 0, 0)), (0.35, (24, 0, 6)),
                                          (0.525, (26, 0, 0)), (0.7, (24, 0, -6))]),
                    Head=track(rotation=[(0.0, (-8, 0, 4)), (0.35, (-6, 0, -4)), (0.7, (-8, 0, 4))]),
                    LegL=run_l, ShinL=run_shin_l, LegR=run_r, ShinR=run_shin_r,
                    ArmL=track(rotation=[(0.0, (70, 0, -6)), (0.35, (95, 0, -6)), (0.7, (70, 0, -6))]),
                    ArmR=track(rotation=[(0.0, (95, 0, 6)), (0.35, (70, 0, 6)), (0.7, (95, 0, 6))]),
                    ForearmL=track(rotation=[(0.0, (-8, 0, 0)), (0.35, (12, 0, 0)), (0.7, (-8, 0, 0))]),
                    ForearmR=track(rotation=[(0.0, (12, 0, 0)), (0.35, (-8, 0, 0)), (0.7, (12, 0, 0))])),
        "attack": attack,
        # The same swing under the name the chase's last step asks for.
        "attack 3": attack,
        "die": once(1.3,
                    Body=track(rotation=[(0, (0, 0, 0)), (0.25, (-8, 0, 0)), (0.9, (90, 0, 0)), (1.05, (84, 0, 0)),
                                         (1.3, (88, 0, 0))]),
                    Hips=track(position=[(0, (0, 0, 0)), (0.9, (0, -0.08, 0)), (1.3, (0, -0.1, 0))]),
                    Torso=track(rotation=[(0, (10, 0, 0)), (0.9, (-10, 0, 8)), (1.3, (-6, 0, 8))]),
                    Head=track(rotation=[(0, (0, 0, 0)), (0.9, (-20, 0, 0)), (1.1, (-10, 25, 0)), (1.3, (-12, 30, 0))]),
                    ArmL=track(rotation=[(0, (70, 0, 0)), (0.9, (160, 0, -30)), (1.3, (150, 0, -40))]),
                    ArmR=track(rotation=[(0, (70, 0, 0)), (0.9, (170, 0, 20)), (1.3, (160, 0, 35))]),
                    ForearmL=track(rotation=[(0, (-20, 0, 0)), (0.9, (30, 0, 0)), (1.3, (45, 0, 0))]),
                    ForearmR=track(rotation=[(0, (-20, 0, 0)), (0.9, (10, 0, 0)), (1.3, (20, 0, 0))]),
                    LegL=track(rotation=[(0, (0, 0, 0)), (0.9, (30, 0, -6)), (1.3, (20, 0, -8))]),
                    ShinL=track(rotation=[(0, (0, 0, 0)), (0.9, (-50, 0, 0)), (1.3, (-45, 0, 0))]),
                    LegR=track(rotation=[(0, (0, 0, 0)), (0.9, (10, 0, 5)), (1.3, (4, 0, 8))]),
                    ShinR=track(rotation=[(0, (0, 0, 0)), (0.9, (-20, 0, 0)), (1.3, (-12, 0, 0))])),
    }


ZOMBIE = {
    "clips": zombie_clips(),
    "states": {"idle": {"clip": "idle"}, "walk": {"clip": "walk"}, "run": {"clip": "run"},
               "attack": {"clip": "attack"}, "die": {"clip": "die", "final": True}},
    "start": "walk",
    "transitions": [
        {"trigger": "run", "from": "*", "to": "run", "fade": 0.25},
        {"trigger": "walk", "from": "*", "to": "walk", "fade": 0.3},
        {"trigger": "attack", "from": "*", "to": "attack", "fade": 0.15},
        {"trigger": "die", "from": "*", "to": "die", "fade": 0.1},
        {"trigger": "idle", "from": "*", "to": "idle", "fade": 0.3},
    ],
}


def kid_clips():
    walk_l, walk_shin_l = stride(0.8, 28, 45, 6, 18, 4, False)
    walk_r, walk_shin_r = stride(0.8, 28, 45, 6, 18, 4, True)
    return {
        "idle": loop(2.0,
                     Hips=track(position=[(0.0, (0, 0, 0)), (1.0, (0, -0.01, 0)), (2.0, (0, 0, 0))]),
                     Torso=track(rotation=[(0.0, (0, 0, -2)), (1.0, (-3, 0, 2)), (2.0, (0, 0, -2))]),
                     Head=track(rotation=[(0.0, (0, -15, 0)), (1.0, (-5, 15, 3)), (2.0, (0, -15, 0))]),
                     ArmL=track(rotation=[(0.0, (4, 0, -6)), (1.0, (-4, 0, -8)), (2.0, (4, 0, -6))]),
                     ArmR=track(rotation=[(0.0, (-4, 0, 6)), (1.0, (4, 0, 8)), (2.0, (-4, 0, 6))]),
                     ForearmL=track(rotation=[(0.0, (10, 0, 0)), (1.0, (16, 0, 0)), (2.0, (10, 0, 0))]),
                     ForearmR=track(rotation=[(0.0, (14, 0, 0)), (1.0, (8, 0, 0)), (2.0, (14, 0, 0))])),
        "walk": loop(0.8,
                     Hips=track(position=[(0.0, (0, 0, 0)), (0.2, (0, 0.025, 0)), (0.4, (0, 0, 0)), (0.6, (0, 0.025, 0)),
                                          (0.8, (0, 0, 0))]),
                     Torso=track(rotation=[(0.0, (4, -5, 0)), (0.2, (4, 0, 0)), (0.4, (4, 5, 0)), (0.6, (4, 0, 0)),
                                           (0.8, (4, -5, 0))]),
                     Head=track(rotation=[(0.0, (-2, 0, 0)), (0.4, (0, 0, 0)), (0.8, (-2, 0, 0))]),
                     LegL=walk_l, ShinL=walk_shin_l, LegR=walk_r, ShinR=walk_shin_r,
                     ArmL=track(rotation=[(0.0, (-24, 0, -5)), (0.2, (0, 0, -5)), (0.4, (24, 0, -5)), (0.6, (0, 0, -5)),
                                          (0.8, (-24, 0, -5))]),
                     ArmR=track(rotation=[(0.0, (24, 0, 5)), (0.2, (0, 0, 5)), (0.4, (-24, 0, 5)), (0.6, (0, 0, 5)),
                                          (0.8, (24, 0, 5))]),
                     ForearmL=track(rotation=[(0.0, (6, 0, 0)), (0.4, (30, 0, 0)), (0.8, (6, 0, 0))]),
                     ForearmR=track(rotation=[(0.0, (30, 0, 0)), (0.4, (6, 0, 0)), (0.8, (30, 0, 0))])),
    }


KID = {
    "clips": kid_clips(),
    "states": {"idle": {"clip": "idle"}, "walk": {"clip": "walk"}},
    "start": "idle",
    "transitions": [
        {"trigger": "walk", "from": "*", "to": "walk", "fade": 0.2},
        {"trigger": "idle", "from": "*", "to": "idle", "fade": 0.25},
    ],
}

# The animation files by name (assets/anim/NAME.json).
CONTROLLERS = {"zombie": ZOMBIE, "kid": KID}
