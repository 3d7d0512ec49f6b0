"""What happens in a level besides its rule: the zombies that walk it, the ambushes, the scripted
scares, the lightning over the outdoor levels, the moon, and the story's set pieces (the van on
level 1, the truck on level 5, the story zombie's room on the fight levels). Read by
make_gameplay.py; every builder returns scene objects local to the level's square."""

import gameplay_levels as source
import level_layout as layout
import level_scenery as scenery

obj = scenery.obj
CELL = layout.CELL
# Grab items sit on the ground, a glow about them so that a torch sweeping past catches them.
ITEM_HEIGHT = 0.45
ITEM_GLOW = ([1.0, 0.85, 0.45, 1.0], 0.9, 3.5)


# Trigger volumes no ray sees.
LAYER_IGNORE_RAYCAST = 2


def grab_item_glow():
    colour, intensity, reach = ITEM_GLOW
    return obj(None, "Glow", (0.0, 0.6, 0.0), components=[
        {"type": "Light", "fields": {"type": "point", "color": colour, "intensity": intensity, "range": reach}}])


def walker(ident, position, yaw, killable):
    """A zombie that stands in the dark and hunts what it sees. Where the player carries the
    fight's rifle it can be shot down (its death ends nothing: only the story zombie's does);
    elsewhere bullets do not stop it (no damage receiver)."""
    components, children = scenery.zombie_parts(ident, killable=killable)
    return obj(ident, "Walker", position, active=False, tag="Enemy", layer=scenery.LAYER_ENEMY,
               rotation=(0.0, yaw, 0.0), components=components, children=children)


def ambush(ident, position):
    """A dead one waiting in a dead end: it kills whoever it touches (Enemy)."""
    return obj(ident, "Ambush", position, active=False, tag="Enemy", components=[
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.9, "center": [0, 1.0, 0]}},
        {"type": "Animator", "fields": {"controller": "zombie"}},
        {"type": "Enemy"},
    ], children=[scenery.body(1.0, scenery.ZOMBIE_LOOK)])


def nearest(points, position):
    return min(points, key=lambda p: (p[1][0] - position[0]) ** 2 + (p[1][2] - position[2]) ** 2)[0]


def scare(prefix, i, level_index, name, mark, kind):
    """One scripted scare: a volume across the cell that fires once when the player walks in.
    Returns the objects it needs (the volume first)."""
    level = source.LEVELS[level_index]
    position = layout.find(scenery.full_plan(level), mark, name=level["name"])
    ident = f"{prefix}.scare{i}"
    fields = {"playScare": True}
    extra = []
    lamps = [(f"{prefix}.lamp{k}", p) for k, p in enumerate(scenery.lamp_positions(level_index), start=1)]
    if kind == "drop":
        thing_id = f"{ident}.thing"
        x, _, z = position
        extra.append(obj(thing_id, f"{name} (falling)", (x, level["look"]["height"] - 0.6, z - 0.6), active=False,
                         children=[scenery.solid("Falling", (0.0, 0.0, 0.0), (0.7, 0.7, 0.7), "planks")]))
        fields.update({"mover": thing_id, "moveTo": scenery.vec((x, 0.35, z - 0.6)), "moveSeconds": 0.45})
    elif kind == "appear":
        figure_id = f"{ident}.figure"
        x, _, z = position
        extra.append(obj(figure_id, f"{name} (figure)", (x, 0.0, z - CELL * 1.3), active=False,
                         rotation=(0.0, 180.0, 0.0), children=[scenery.body(1.05, scenery.SHADOW_LOOK)]))
        fields.update({"appear": figure_id, "appearSeconds": 1.2})
    elif kind == "shutter":
        # Falls from the lintel of the doorway behind the player, and once something has walked
        # in, its collider closes the way (EdgeClimbTriggerActivate switches it on).
        shutter_id = f"{ident}.shutter"
        x, _, z = position
        height = level["look"]["height"]
        extra.append(obj(shutter_id, f"{name} (shutter)", (x, 2.75, z + CELL), active=False, components=[
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
            {"type": "BoxCollider", "id": f"{shutter_id}.collider", "enabled": False,
             "fields": {"center": [0.0, 1.4, 0.0], "size": [CELL, 2.8, 0.3]}}], children=[
            obj(None, "Slats", (0.0, 1.4, 0.0), components=scenery.look((CELL, 2.8, 0.2), "metal"))]))
        fields.update({"mover": shutter_id, "moveTo": scenery.vec((x, 0.0, z + CELL)), "moveSeconds": 0.35})
        climb = {"type": "EdgeClimbTriggerActivate", "fields": {"triggerToActivate": f"{shutter_id}.collider"}}
    elif kind in ("light", "night"):
        fields["lightOut"] = nearest(lamps, position)
        if kind == "night":
            fields["onEnter"] = [{"target": "uiManager", "method": "EnableNightMode"}]
    else:
        raise ValueError(f"{level['name']}: scare \"{name}\" is of no kind the generator knows ({kind})")
    # Out of the rays' way: a zombie sees and a player's use ray reaches through the volume.
    volume = obj(ident, name, (position[0], 1.5, position[2]), active=False, layer=LAYER_IGNORE_RAYCAST, components=[
        {"type": "BoxCollider", "fields": {"size": [CELL, 3.0, CELL], "isTrigger": True}},
        {"type": "ScriptedMoment", "fields": fields}, *([climb] if kind == "shutter" else [])])
    return [volume, *extra]


def meeting(prefix, level_index):
    """Where the ally waits: walking up to it types the kid's line."""
    level = source.LEVELS[level_index]
    mark, _ = level["ally"]
    x, _, z = layout.find(scenery.full_plan(level), mark, name=level["name"])
    return obj(f"{prefix}.meeting", "Meeting the Kid", (x, 1.5, z), active=False, layer=LAYER_IGNORE_RAYCAST,
               components=[
        {"type": "BoxCollider", "fields": {"size": [CELL * 1.5, 3.0, CELL * 1.5], "isTrigger": True}},
        {"type": "ScriptedMoment", "fields": {
            "playScare": False, "onEnter": [{"target": "uiManager", "method": "KidDialogueShow"}]}}])


def lightning(prefix):
    """Lightning over an outdoor level: a flash high above, with its thunder (Lightning)."""
    flash = f"{prefix}.lightningFlash"
    return obj(f"{prefix}.lightning", "Lightning", (0.0, 0.0, 0.0), active=False, components=[
        {"type": "Lightning", "fields": {"Light": flash}}], children=[
        obj(flash, "Flash", (0.0, 40.0, -10.0), active=False, components=[
            {"type": "Light", "fields": {"type": "point", "color": [0.75, 0.8, 1.0, 1.0], "intensity": 6.0,
                                         "range": 120.0}}])])


def rain(prefix):
    """Rain falling round the player wherever they walk in the level (Rain); the lightning shows it."""
    return obj(f"{prefix}.rain", "Rain", (0.0, 0.0, 0.0), active=False, components=[{"type": "Rain", "fields": {}}])


def moon(prefix, level_index):
    """A pale disc low over the north wall that always faces the player: a billboard (FaceCamera)."""
    plan = source.LEVELS[level_index]["plan"]
    depth = layout.size(plan)[1] * CELL
    return obj(f"{prefix}.moon", "Moon", (8.0, 24.0, -depth / 2 - 30.0), active=False, components=[
        {"type": "FaceCamera", "fields": {"target": "playerCamera"}},
        *scenery.look((5.0, 5.0, 0.05), "lamp", emissive=[0.55, 0.6, 0.7, 1.0])])


def van(prefix, level_index):
    """Level 1's ice-cream van with its back doors, and the spot behind it where the open button
    works once something is grabbed (tagged "OpenAbleObject"; the doors are its OpenRespectiveDoor's)."""
    level = source.LEVELS[level_index]
    vx, _, vz = layout.find(scenery.full_plan(level), "a", name=level["name"])
    ox, _, oz = layout.find(scenery.full_plan(level), "O", name=level["name"])
    door = f"{prefix}.vanDoor"
    leaf = scenery.hinged_leaf(door, (vx, 0.35, vz + 2.6), 2.2, 2.0, "paint")
    spot = obj(f"{prefix}.openSpot", "Van Back", (ox, 0.0, oz), active=False, tag="OpenAbleObject", components=[
        {"type": "OpenRespectiveDoor", "fields": {"Doors": [door], "DoorOpenPositions": [[0.0, 100.0, 0.0]],
                                                  "mainDoor": True}},
        {"type": "BoxCollider", "fields": {"center": [0.0, 1.0, 0.0], "size": [CELL * 2, 2.0, CELL],
                                           "isTrigger": True}}], children=[])
    return [spot, leaf]


def truck(prefix, level_index, button):
    """Level 5's truck, broken until the item button swaps it for the repaired one, and the zone
    by it where the button shows."""
    level = source.LEVELS[level_index]
    x, _, z = layout.find(scenery.full_plan(level), "O", name=level["name"])
    broken, repaired = f"{prefix}.truck", f"{prefix}.truckRepaired"
    spot = (x, 0.0, z - CELL / 2)

    def made(ident, name, active):
        return obj(ident, name, spot, active=active, rotation=(0.0, 90.0, 0.0), components=scenery.prop_components(),
                   children=scenery.prop_parts(name))
    zone = obj(f"{prefix}.itemZone", "Truck Zone", (x, 1.0, z - CELL / 2), active=False, components=[
        {"type": "BoxCollider", "fields": {"size": [CELL * 3, 2.0, CELL * 2], "isTrigger": True}},
        {"type": "ShowWhileInside", "fields": {"target": button}}])
    truck_set = obj(f"{prefix}.truckSet", "Truck", (0.0, 0.0, 0.0), active=False,
                    children=[made(broken, "Broken Truck", True), made(repaired, "Repaired Truck", False)])
    return [truck_set, zone], broken, repaired


def fight_gate(prefix, level_index):
    """The story zombie's door ("G"): shut until the fire button shows; the fire button's
    OpenRespectiveDoor swings it then."""
    level = source.LEVELS[level_index]
    x, _, z = layout.find(scenery.full_plan(level), "G", name=level["name"])
    height = level["look"]["height"]
    ident = f"{prefix}.gate"
    return [scenery.solid("Gate Lintel", (x, 2.75 + (height - 2.75) / 2, z), (CELL, height - 2.75, CELL),
                          level["look"]["walls"]),
            scenery.hinged_leaf(ident, (x, 0.0, z), CELL, 2.75, "metal")], ident


# ---- the minimap ----

MAP_SIZE = 280.0
MAP_WALL = [0.55, 0.6, 0.65, 0.85]
MAP_MARK = [0.95, 0.7, 0.15, 1.0]


def minimap(prefix, level_index, world_centre):
    """The level from above for the minimap: its walls, and the player's mark turning with them.
    Hidden until the level is set up (its entry lists it with the scenery)."""
    from level_screens import rect  # the in-level screens' widgets
    from menu_ui import element, image
    level = source.LEVELS[level_index]
    plan = scenery.full_plan(level)
    width, depth = (n * CELL for n in layout.size(plan))
    scale = MAP_SIZE / max(width, depth)
    boxes = [(x, z, w, d) for x, z, w, d in layout.wall_boxes(plan)]
    walls = [element(f"{prefix}.map.wall{i}", "Wall", [rect((x * scale, z * scale), (max(w * scale, 1.0), max(d * scale, 1.0))),
                                                       image(MAP_WALL, raycastTarget=False)])
             for i, (x, z, w, d) in enumerate(boxes, start=1)]
    mark = element(f"{prefix}.map.player", "Player", [
        rect((0.0, 0.0), (22.0, 22.0)), image(MAP_MARK, "arrow_up", raycastTarget=False),
        {"type": "MinimapMarker", "fields": {"player": "player", "origin": scenery.vec(world_centre),
                                             "scale": round(scale, 4)}}])
    return element(f"{prefix}.map", "Map", [rect((0.0, 0.0), (MAP_SIZE, MAP_SIZE))], active=False,
                   children=[*walls, mark])
