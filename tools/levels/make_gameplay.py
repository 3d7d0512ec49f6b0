#!/usr/bin/env python3
"""Writes assets/scenes/Gameplay.json, the level scene, from gameplay_levels.py.

Usage: python3 tools/levels/make_gameplay.py [--check] [--levels TABLE.py --output SCENE.json]
With --check nothing is written; the exit status says whether the committed file is current.
--levels takes the level table from another file (a test's: it may import gameplay_levels and
add to its LEVELS) and --output writes the scene there, both relative to the repository.
"""

import argparse
import importlib.util
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
# The front end's part of the level (settings screen, back-key pause, cash, captions) is
# written beside the menus' scenes.
sys.path.insert(1, str(pathlib.Path(__file__).resolve().parents[1] / "scenes"))

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUTPUT = ROOT / "assets" / "scenes" / "Gameplay.json"
TEASER_OUTPUT = ROOT / "assets" / "scenes" / "GamePlay1.json"


def use_level_table(path):
    """Makes the table at path the one every part of the generator reads as gameplay_levels."""
    import gameplay_levels  # noqa: F401  (the table the other file builds on, loaded first)
    found = importlib.util.spec_from_file_location("level_table", path)
    table = importlib.util.module_from_spec(found)
    found.loader.exec_module(table)
    sys.modules["gameplay_levels"] = table


if __name__ == "__main__":
    ARGS = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ARGS.add_argument("--check", action="store_true")
    ARGS.add_argument("--levels", type=pathlib.Path)
    ARGS.add_argument("--output", type=pathlib.Path)
    OPTIONS = ARGS.parse_args()
    if OPTIONS.levels is not None:
        use_level_table(ROOT / OPTIONS.levels)
    if OPTIONS.output is not None:
        OUTPUT = ROOT / OPTIONS.output

import gameplay_levels as source  # noqa: E402
import level_ambience  # noqa: E402
import level_front_end  # noqa: E402
import level_layout as layout  # noqa: E402
import level_moments as moments  # noqa: E402
import level_scenery as scenery  # noqa: E402
import level_screens  # noqa: E402
import menu_ui  # noqa: E402
LINE_WIDTH = 110
# The level set-up ends level 1's cut scene this long after it starts; the battery runs meanwhile.
FIRST_CUT_SCENE_SECONDS = 10.0
# The fields of a level's configuration, in the order of the record.
SETTING_ORDER = ["LevelTime", "PlayerPos", "isFindObjects", "Objects", "EnvironemtnObjects", "wayPoint", "OpenButton",
                 "isJumpScars", "JumpScars", "isFightActivate", "FightObjects", "FightObjectPosition",
                 "isAllieyPresent", "AllieyPosition", "HelpingArrows", "HelpArrowsPosition",
                 "HelpingArrowAnimatePositions", "rules"]


def level_rules(level):
    """How the level is won and where it differs from the others, as the game reads it."""
    return {"ending": level["rule"], "cutScene": level.get("cut_scene", False),
            "openVolume": level.get("open_volume", False),
            "arrowKeepsFirstObject": level.get("arrow_keeps_first_object", False),
            "allyMeets": level.get("ally_meets", True)}


def level_origin(index):
    return (index * source.LEVEL_SPACING, 0.0, 0.0)


def add(position, offset):
    return tuple(a + b for a, b in zip(position, offset))


def thing(ident, name, position, *, active=False, **fields):
    """An object of the level scene; level objects start hidden until their level shows them."""
    return scenery.obj(ident, name, position, active=active, **fields)


def game_manager():
    return {
        "id": "gameManager", "name": "GameManager",
        "components": [
            {"type": "GameManager", "fields": {"GData": "gameManager"}},
            {"type": "GameData", "fields": {"LevelCompleted": 0, "WeaponSelected": 0, "TotalScores": 0, "Coins": 0,
                                            "Gems": 0, "PlayerName": "", "SetPlayerName": False}},
        ],
    }


def open_button(n, vehicle):
    """A level's open (or item) button: hidden until the player stands at what it opens with what it
    needs; vehicle gives the item button's truck forms (truck1, Truck2)."""
    level = source.LEVELS[n - 1]
    label = "START" if level["rule"] == "itemButton" else "OPEN"
    button = level_screens.button(f"openButton{n}", f"Open Button {n}", label, (-220, -480), (220, 120),
                                  [level_screens.binding(f"openButton{n}", "ItemPressed")], active=False,
                                  anchor=(1, 1))
    button["components"].append({"type": "ObjectGrabed", "fields": vehicle} if vehicle else {"type": "ObjectGrabed"})
    return button


def with_fight_gates(canvas_children, gates):
    """The fire button opens the fight levels' gates the first frame it shows: the story zombie
    cannot be reached, nor its kill win a level, before the last object is grabbed."""
    def visit(node):
        if node.get("id") == "fireButton":
            node.setdefault("children", []).append(thing("fightGates", "Fight Gates", (0.0, 0.0, 0.0), active=True,
                                                         components=[{"type": "OpenRespectiveDoor", "fields": {
                                                             "Doors": gates,
                                                             "DoorOpenPositions": [[0.0, 100.0, 0.0]] * len(gates),
                                                             "mainDoor": True}}]))
            return True
        return any(visit(child) for child in node.get("children", []))
    if not any(visit(child) for child in canvas_children):
        raise SystemExit("the level's canvas has no fire button for the fight gates")
    return canvas_children


def with_action_buttons(components):
    """The use key presses a level's open or item button while it shows, as the use ray's grab."""
    for component in components:
        if component["type"] == "UseRay":
            component["fields"]["actionButtons"] = [f"openButton{n}" for n in range(1, len(source.LEVELS) + 1)]
    return components


def audio_clips():
    """Every clip of the game by its sound file's name, for the sound service."""
    return {"id": "audioClips", "name": "AudioClipsSource",
            "components": [{"type": "AudioClipsSource", "fields": dict(source.AUDIO_CLIPS)}]}


def route_marks(level):
    """The marks of the plan a player walks through to win the level, in order: the spawn, every
    object, then where the rule ends it (the open or item button's spot, or the story zombie)."""
    marks = ["S", *(mark for _, mark in level["objects"])]
    if level["rule"] in ("openButton", "itemButton"):
        marks.append("O")
    elif level["rule"] == "fight":
        marks.append("Z")
    return marks


def check_battery(level):
    """A careful route must take a fair share of the battery: neither a stroll nor a sprint."""
    metres = layout.route_length(scenery.full_plan(level), route_marks(level))
    seconds = metres / source.CAREFUL_PACE + (FIRST_CUT_SCENE_SECONDS if level.get("cut_scene") else 0.0)
    share = seconds / source.BATTERY_SECONDS
    low, high = source.ROUTE_SHARE
    if not low <= share <= high:
        raise SystemExit(f"{level['name']}: its route ({metres:.0f} m) takes {share:.0%} of the battery; "
                         f"a level's route must take {low:.0%} to {high:.0%}")


def build_level(index, level, fight_gates, maps):
    """One level's square: its objects (all inactive) and its LevelSetting entry."""
    n = index + 1
    prefix = f"level{n}"
    origin = level_origin(index)
    plan = scenery.full_plan(level)
    layout.check(plan, level["name"])
    if cut_off := layout.cut_off(plan):
        raise SystemExit(f"{level['name']}: no way leads from the start to the cells {cut_off}")
    # The teaser is a taste of a level, shorter than the battery is sized for.
    if level["rule"] and level is not source.TEASER:
        check_battery(level)

    def at(mark, height=0.0):
        return layout.find(plan, mark, height, level["name"])

    children = []
    setting = {"LevelTime": level["time"], "isFindObjects": bool(level["objects"])}

    spawn_id = f"{prefix}.spawn"
    children.append(thing(spawn_id, "Spawn Point", at("S", scenery.PLAYER_HEIGHT), active=True, rotation=(0, level["yaw"], 0)))
    setting["PlayerPos"] = spawn_id

    objects = []
    for i, (name, mark) in enumerate(level["objects"], start=1):
        ident = f"{prefix}.object{i}"
        children.append(thing(ident, name, at(mark, moments.ITEM_HEIGHT), tag="Usable",
                              components=scenery.grab_item(), children=[moments.grab_item_glow()]))
        objects.append(ident)
    setting["Objects"] = objects

    # The ground and walls first, then the lamps, the props and the rest: all switched on together.
    environment = []

    def add_environment(made):
        children.append(made)
        environment.append(made["id"])

    add_environment(scenery.scenery(prefix, index))
    add_environment(scenery.lamps(prefix, index))
    # The level's map lives on the minimap's panel but is switched on with the level.
    level_map = moments.minimap(prefix, index, origin)
    maps.append(level_map)
    environment.append(level_map["id"])
    props = []
    for name, mark in level["environment"]:
        for position in layout.find_all(plan, mark):
            if name in source.LIFTS:
                # A lift platform rides up its shaft and down again (RingLift); seen, never stood on.
                props.append(thing(None, name, position, active=True, components=[{"type": "RingLift"}],
                                   children=scenery.prop_looks(name)))
                continue
            props.append(thing(None, name, position, active=True, components=scenery.prop_components(),
                               children=scenery.prop_parts(name)))
    add_environment(thing(f"{prefix}.props", "Props", (0.0, 0.0, 0.0), children=props))
    if layout.cells_of(plan, "E"):
        add_environment(scenery.exit_set(prefix, index))
    # A walker looks down the longest clear stretch from where it stands, not at a wall.
    walkers = [moments.walker(f"{prefix}.walker{i}", layout.position(plan, col, row, 0.0),
                              layout.facing_out(plan, col, row), killable=level["rule"] == "fight")
               for i, (col, row) in enumerate(layout.cells_of(plan, "W"), start=1)]
    ambushes = [moments.ambush(f"{prefix}.ambush{i}", position)
                for i, position in enumerate(layout.find_all(plan, "A"), start=1)]
    for made in (*walkers, *ambushes):
        add_environment(made)
    if level["outdoor"]:
        add_environment(moments.lightning(prefix))
    if level.get("rain", False):
        add_environment(moments.rain(prefix))
        add_environment(moments.moon(prefix, index))
    if level["rule"] == "openButton":
        spot, leaf = moments.van(prefix, index)
        add_environment(spot)
        add_environment(thing(f"{prefix}.vanDoors", "Van Doors", (0.0, 0.0, 0.0), children=[leaf]))
    truck_fields = {}
    if level["rule"] == "itemButton":
        made, broken, repaired = moments.truck(prefix, index, f"openButton{n}")
        for piece in made:
            add_environment(piece)
        truck_fields = {"truck1": broken, "Truck2": repaired}
    if level["ally"] is not None:
        add_environment(moments.meeting(prefix, index))
    ambience = level_ambience.ambience_object(scenery.obj, prefix, level, scenery.lamp_positions(index),
                                              lambda mark: layout.find_all(plan, mark))
    if ambience is not None:
        add_environment(ambience)

    setting["isJumpScars"] = bool(level["scares"])
    scares = []
    for i, (name, mark, kind) in enumerate(level["scares"], start=1):
        volume, *extra = moments.scare(prefix, i, index, name, mark, kind)
        add_environment(volume)
        for piece in extra:
            add_environment(piece)
        scares.append(volume["id"])
    setting["JumpScars"] = scares

    setting["isFightActivate"] = bool(level["fight"])
    fighters, spots = [], []
    for i, (name, mark, yaw) in enumerate(level["fight"], start=1):
        ident = f"{prefix}.fight{i}"
        # Waits at the level's centre until the set-up moves it onto its marker.
        components, parts = scenery.zombie_parts(ident)
        children.append(thing(ident, name, (0.0, 0.0, 0.0), tag="Enemy", layer=scenery.LAYER_ENEMY,
                              components=components, children=parts))
        spot_id = f"{prefix}.fightSpot{i}"
        children.append(thing(spot_id, f"Fight Spot {i}", at(mark), active=True, rotation=(0, yaw, 0)))
        fighters.append(ident)
        spots.append(spot_id)
    if level["fight"]:
        pieces, gate = moments.fight_gate(prefix, index)
        add_environment(thing(f"{prefix}.fightRoom", "Fight Room Gate", (0.0, 0.0, 0.0), children=pieces))
        fight_gates.append(gate)
    setting["FightObjects"] = fighters
    setting["FightObjectPosition"] = spots
    setting["EnvironemtnObjects"] = environment

    # The way through the level, which a player or a bot follows: the spawn, each object, where the
    # rule ends the level; the exit marker beside it is where a rushing player would head.
    route = [thing(f"{prefix}.wayPoint{i}", f"Point {i} ({mark})", tuple(a - b for a, b in zip(at(mark), at("S"))),
                   active=True) for i, mark in enumerate(route_marks(level), start=1)]
    path_id = f"{prefix}.wayPoint"
    children.append(thing(path_id, "WayPoint", at("S"), children=route))
    if layout.cells_of(plan, "E"):
        children.append(thing(f"{prefix}.exitPoint", "Exit Point", at("E"), active=True))
    setting["wayPoint"] = path_id
    setting["OpenButton"] = f"openButton{n}"

    setting["isAllieyPresent"] = level["ally"] is not None
    if level["ally"] is not None:
        mark, yaw = level["ally"]
        ident = f"{prefix}.allySpot"
        children.append(thing(ident, "Ally Spot", at(mark), active=True, rotation=(0, yaw, 0)))
        setting["AllieyPosition"] = ident
    else:
        setting["AllieyPosition"] = None

    arrows, markers, animate = [], [], []
    for i, position in enumerate(layout.find_all(plan, "^", 2.0), start=1):
        ident = f"{prefix}.arrow{i}"
        children.append(thing(ident, f"Guide Arrow {i}", position, components=[{"type": "ArrowMomentScript"}],
                              children=scenery.arrow_look()))
        marker = f"{prefix}.arrowMarker{i}"
        children.append(thing(marker, f"Guide Arrow Marker {i}", position, active=True))
        arrows.append(ident)
        markers.append(marker)
        animate.append(scenery.vec(add(origin, position)))
    setting["HelpingArrows"] = arrows
    setting["HelpArrowsPosition"] = markers
    setting["HelpingArrowAnimatePositions"] = animate

    setting["rules"] = level_rules(level)
    setting = {key: setting[key] for key in SETTING_ORDER}
    square = thing(prefix, f"Level {n} - {level['name']}", origin, active=True, children=children)
    return square, setting, spawn_id, truck_fields


def with_pause_settings(canvas_children):
    """The pause screen also opens the settings screen."""
    for child in canvas_children:
        if child["id"] == "pauseScreen":
            child["children"].append(level_front_end.pause_settings_button())
    return canvas_children


def with_front_end_bindings(ui_manager):
    """A completed level also pays its cash; after a hit-mode game either result screen counts up
    that game's score. The bindings run before the manager's own handlers show the screen."""
    fields = ui_manager["components"][0]["fields"]
    fields.update(level_front_end.ui_manager_fields())
    hit_score = level_screens.binding("hitModeResult", "ShowGameScore")
    for event in ("OnLevelFailed", "OnLevelCompleted"):
        fields[event] = [hit_score, *fields.get(event, [])]
    ui_manager["components"].append(level_screens.hit_mode_result())
    return ui_manager




def build_scene(teaser=False):
    squares, settings, spawns, vehicles, gates, maps = [], [], [], [], [], []
    for index, level in enumerate(source.LEVELS):
        square, setting, spawn, vehicle = build_level(index, level, gates, maps)
        squares.append(square)
        settings.append(setting)
        spawns.append(spawn)
        vehicles.append(vehicle)

    first = source.LEVELS[0]
    first_spawn = add(level_origin(0), layout.find(scenery.full_plan(first), "S", scenery.PLAYER_HEIGHT))
    slots = [{"name": name, "owned": owned, "bulletsLeft": magazine, "ammo": reserve}
             for name, owned, magazine, reserve in source.WEAPON_SLOTS]

    body = scenery.player_components([
        {"type": "PlayerGameManager", "fields": {"GrabButton": "grabButton", "arrow": "directionArrow"}},
        {"type": "FirstPersonWalker", "id": "walker", "fields": {"health": 100.0, "onGameOver": [],
                                                                 "camera": "playerCamera"}},
        {"type": "MouseLook", "id": "look", "fields": {"sensitivity": 0.2, "minimumPitch": -80.0,
                                                       "maximumPitch": 80.0, "camera": "playerCamera"}},
        {"type": "WeaponInventory", "id": "inventory", "fields": {"slots": slots, "weapon": "weapon",
                                                                     "models": scenery.held_weapon_ids()}},
        {"type": "PlayerSetup", "fields": {
            "PlayerSpwanPoints": spawns, "hitModeSpawnPoint": "hitModeSpawn", "inventory": "inventory",
            "storyWeaponLevels": [n for n, level in enumerate(source.LEVELS, start=1) if level.get("story_weapon")]}},
        *scenery.player_sounds(),
    ])
    player = thing("player", "FPS Player", first_spawn, active=True, tag="Player", components=body, children=[
        thing("playerCamera", "Camera", (0.0, 0.6, 0.0), active=True, tag="MainCamera",
              components=with_action_buttons(scenery.camera_components()), children=[
            scenery.flashlight(),
            thing("weaponObject", "Weapon", (0.25, -0.25, -0.5), active=True,
                  components=[{"type": "Weapon", "id": "weapon", "fields": {
                      "bulletsLeft": 30, "ammo": 90, "aim": "playerCamera", "muzzleFlash": "muzzleFlash"}}],
                  children=scenery.weapon_children()),
            # The story's guide, switched on in story mode only: hit mode has nothing to find.
            thing("storyGuide", "Story Guide", (0.0, 0.0, 0.0), children=[
                thing("directionArrow", "Direction Arrow", (0.0, -0.35, -1.2), active=True,
                      components=[{"type": "DirectionArrow"}])]),
        ]),
    ])

    canvas = thing("canvas", "Canvas", (0.0, 0.0, 0.0), active=True, components=[
        {"type": "Canvas", "fields": dict(menu_ui.CANVAS_FIELDS)},
    ], children=[
        thing("controls", "Controls", (0.0, 0.0, 0.0), active=True, children=[
            thing("runButton", "Run Button", (0.0, 0.0, 0.0))]),
        # Shown by the use ray while it points at something to pick up. Not under the controls,
        # which the cut scene and a zombie's attack hide: grabbing goes on after the cut scene.
        level_screens.button("grabButton", "Grab Button", "GRAB", (-220, -480), (220, 120),
                             [level_screens.binding("playerCamera", "Use")], active=False, anchor=(1, 1)),
        level_screens.element("minimap", "Minimap", [
            # Below the battery, clear of hit mode's labels on the right.
            level_screens.rect((190, 290), (moments.MAP_SIZE + 20, moments.MAP_SIZE + 20), anchor=(0, 0)),
            level_screens.image([0.0, 0.0, 0.0, 0.55], "panel", raycastTarget=False)], children=maps),
        thing("openButtons", "Open Buttons", (0.0, 0.0, 0.0), active=True, children=[
            open_button(n, vehicles[n - 1]) for n in range(1, len(source.LEVELS) + 1)
        ]),
        *with_fight_gates(with_pause_settings(level_screens.canvas_children()), gates),
        *level_front_end.canvas_children("pauseScreen"),
    ])

    manager = {
        "id": "gamePlayManager", "name": "GamePlayManager",
        "components": [{"type": "GamePlayManager", "fields": {
            "MyLevelSetting": settings,
            "Alliey": "alliey", "cutScene": "cutScene", "minimap": "minimap", "controls": "controls",
            "Player": "player", "TimerObject": "timer",
            "icecreamMan": "icecreamMan", "icecreamManGhost": "icecreamManGhost",
        }}],
    }

    kid_components, kid_parts = scenery.companion_parts()
    spawn_at = layout.find(scenery.full_plan(first), "S")
    # The cut scene ends at level 1's van (the teaser has neither: its camera stays put).
    van_at = spawn_at if teaser else layout.find(scenery.full_plan(first), "a")
    objects = [
        game_manager(),
        audio_clips(),
        manager,
        {"id": "levelStart", "name": "Level Start", "components": [
            {"type": "StartTrigger", "fields": {"delay": 0.0, "onTrigger": [
                {"target": "gamePlayManager", "method": "StartLevelSettings"}]}}]},
        {"id": "ghostSwitch", "name": "Ghost Switch", "components": [
            {"type": "StartTrigger", "fields": {"delay": source.GHOST_TO_NORMAL_SECONDS, "onTrigger": [
                {"target": "gamePlayManager", "method": "SwitchGhostToNormal"}]}}]},
        with_front_end_bindings(level_screens.ui_manager()),
        *level_front_end.objects([level["cash"] for level in source.LEVELS]),
        level_screens.company_info(),
        # The story's world (the levels, the bus-stop square, the cut scene, the ice-cream man and the
        # kid) in story mode, hit mode's arena in hit mode: the second mode switch.
        thing("storyWorld", "Story World", (0.0, 0.0, 0.0), children=[
            # Before the player: while the cut scene is on, its camera is the first one and draws.
            thing("cutScene", "Cut Scene", level_origin(0), children=[
                thing("cutSceneCamera", "Cut Scene Camera", add(spawn_at, (0.0, 3.0, 2.0)), active=True,
                      rotation=(-10, 0, 0), components=[
                          {"type": "Camera", "fields": {"fieldOfView": 60.0, "near": 0.1, "far": 120.0,
                                                        "useFieldOfViewSetting": False}},
                          {"type": "CutSceneDolly", "fields": {"to": "cutSceneEnd", "lookAt": "cutSceneLook",
                                                               "seconds": 9.0}}]),
                thing("cutSceneEnd", "Cut Scene End", add(van_at, (0.0, 2.6, 11.0)), active=True),
                thing("cutSceneLook", "Cut Scene Look", add(van_at, (0.0, 1.4, 0.0)), active=True)]),
            thing("icecreamMan", "Ice-cream Man", add(level_origin(0), add(van_at, (4.0, 0.0, 4.0))),
                  rotation=(0, 180, 0), children=scenery.ice_cream_man()),
            thing("icecreamManGhost", "Ice-cream Man Ghost", add(level_origin(0), add(van_at, (-3.5, 0.0, 4.5))),
                  active=True, rotation=(0, 160, 0), children=scenery.ice_cream_man(ghost=True)),
            thing("alliey", "Alliey", add(level_origin(0), spawn_at), components=kid_components, children=kid_parts),
            thing("levels", "Levels", (0.0, 0.0, 0.0), active=True, children=squares),
            *([] if teaser else [scenery.bus_stop_square(level_origin(0))[0]]),
        ]),
        player,
        canvas,
        *([] if teaser else [scenery.hit_arena()]),
        thing("hitTargetModel", "Hit Target Model", (0.0, 0.0, 0.0)),
        {"id": "modeSwitch", "name": "Mode Switch", "components": [
            {"type": "Switch", "fields": {"storyMode": "storyMode", "shooting": "shooting"}},
            {"type": "Switch", "fields": {"storyMode": "storyWorld", "shooting": "hitArena"}},
            {"type": "Switch", "fields": {"storyMode": "storyGuide"}}]},
    ]
    return {"objects": objects}


def walk(node):
    """Every object of a scene tree, depth first."""
    for child in node:
        yield child
        yield from walk(child.get("children", []))


def build_teaser():
    """The teaser scene "GamePlay 1": the level scene built from the teaser's entry alone, its level
    switched on from the start whatever level the game manager holds, the player-side controller in
    teaser mode with the scene's count of objects, and every restart button restarting the teaser."""
    story = source.LEVELS
    source.LEVELS = [source.TEASER]
    try:
        scene = build_scene(teaser=True)
    finally:
        source.LEVELS = story
    objects = list(walk(scene["objects"]))
    for made in objects:
        if made.get("id", "").startswith("level1") and made.get("id") != "level1.map":
            made.pop("active", None)
        for component in made.get("components", []):
            fields = component.get("fields", {})
            if component["type"] == "PlayerGameManager":
                fields.update({"teaserMode": True, "objectstoGrab": len(source.TEASER["objects"])})
            # Whatever level the game manager holds, the teaser's spawn and objective.
            if component["type"] == "PlayerSetup":
                fields["PlayerSpwanPoints"] = fields["PlayerSpwanPoints"][:1] * len(story)
                fields.pop("hitModeSpawnPoint")
                fields["storyWeaponLevels"] = list(range(1, len(story) + 1))
            # No hit mode in the teaser: its spawner has nowhere to spawn, and either mode plays
            # the story's side.
            if component["type"] == "EnemyPoolManager":
                fields["SpwanPonts"] = []
            if component["type"] == "Switch":
                fields["shooting"] = fields["storyMode"]
            if component["type"] == "ObjectiveHandler":
                fields["ObjectiveDescriptions"] = fields["ObjectiveDescriptions"][:1] * len(story)
            # And the teaser's rule: its last find wins it.
            if component["type"] == "GamePlayManager":
                fields["MyLevelSetting"] = fields["MyLevelSetting"][:1] * len(story)
            for value in fields.values():
                for binding in value if isinstance(value, list) else []:
                    if isinstance(binding, dict) and binding.get("method") == "OnLevelRestart":
                        binding["method"] = "RestartTeaserMode"
    return scene


def dump(value, indent=0):
    """JSON with short arrays and objects kept on one line, so the file stays diffable."""
    flat = json.dumps(value, ensure_ascii=False)
    if not isinstance(value, (dict, list)) or (indent + len(flat) <= LINE_WIDTH and "\n" not in flat):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(item, indent + 2) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(key) + ": " + dump(item, indent + 2) for key, item in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    scenes = {OUTPUT: build_scene()}
    if OPTIONS.levels is None:
        scenes[TEASER_OUTPUT] = build_teaser()
    stale = 0
    for path, scene in scenes.items():
        text = dump(scene) + "\n"
        if not OPTIONS.check:
            path.write_text(text, encoding="utf-8")
        elif (path.read_text(encoding="utf-8") if path.exists() else "") != text:
            print(f"{path} is out of date: run {pathlib.Path(__file__).name}")
            stale += 1
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
