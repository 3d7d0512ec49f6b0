"""What the level scene is made of besides its rules' lists: each level's ground, walls, props,
lamps and exit, its zombies, the ally, the player's body and hit mode's set. Read by make_gameplay.py."""

import math

import gameplay_levels as source
import gun_parts
import prop_shapes
import level_layout as layout
import vehicle_shapes

LAYER_ENEMY = 13
# How high above the ground the player's body stands: the height of its spawn points.
PLAYER_HEIGHT = 0.82
# The ground's top sits one voxel of the navigation mesh below y = 0, so that the mesh's
# walking surface (a voxel above what it stands on) is at y = 0, where the levels put their
# characters; things standing on the ground reach down to its top.
GROUND_DROP = 0.1


def vec(values):
    return [round(float(v), 3) for v in values]


def material(surface, *, emissive=None):
    colour, texture, scale = source.SURFACES[surface]
    made = {"name": surface, "baseColor": list(colour), "texture": texture, "textureScale": scale}
    if emissive is not None:
        made["emissive"] = list(emissive)
    return made


def obj(ident, name, position, *, active=True, tag=None, layer=None, rotation=None, components=None,
        children=None):
    made = {"name": name} if ident is None else {"id": ident, "name": name}
    if tag:
        made["tag"] = tag
    if layer:
        made["layer"] = layer
    if not active:
        made["active"] = False
    made["position"] = vec(position)
    if rotation is not None:
        made["rotation"] = vec(rotation)
    if components:
        made["components"] = components
    if children:
        made["children"] = children
    return made


def look(size, surface, *, mesh=None, **material_fields):
    """A box of this size in the surface's material; mesh gives other MeshFilter fields (a prop's shape)."""
    return [{"type": "MeshFilter", "fields": mesh or {"shape": "box", "size": vec(size)}},
            {"type": "MeshRenderer", "fields": {"materials": [material(surface, **material_fields)]}}]


def solid(name, position, size, surface, *, ident=None, trigger=False, mesh=None):
    """A box that is seen and stands in the way (static: it carries no Rigidbody)."""
    collider = {"type": "BoxCollider", "fields": {"size": vec(size)}}
    if trigger:
        collider["fields"]["isTrigger"] = True
    return obj(ident, name, position, components=[collider, *look(size, surface, mesh=mesh)])


def point_lamp(name, position, colour, reach, intensity=2.6):
    return obj(None, name, position, components=[
        {"type": "Light", "fields": {"type": "point", "color": [*colour, 1.0], "intensity": intensity, "range": reach}},
        *look((0.25, 0.25, 0.25), "lamp", emissive=[*colour, 1.0])])


def full_plan(level):
    """The plan a level's marks are read from: its own, and for the level that starts in the
    bus-stop square, the square's below it."""
    if level.get("starts_in_square"):
        return layout.stacked(level["plan"], source.BUS_STOP_SQUARE["plan"])
    return level["plan"]


def own_offset(level):
    """Where the centre of the level's own plan lies in its full plan's frame."""
    if not level.get("starts_in_square"):
        return (0.0, 0.0, 0.0)
    return layout.part_offset(full_plan(level), 0, level["plan"])


def shifted(position, offset):
    return tuple(p + o for p, o in zip(position, offset))


def ground_and_walls(plan, style, offset=(0.0, 0.0, 0.0)):
    """A plan's ground and its walls, each wall a box as high as the walls of its look."""
    width, depth = (n * layout.CELL for n in layout.size(plan))
    height = style["height"]
    pieces = [solid("Ground", shifted((0.0, -0.25 - GROUND_DROP, 0.0), offset), (width, 0.5, depth), style["floor"])]
    for i, (x, z, w, d) in enumerate(layout.wall_boxes(plan), start=1):
        pieces.append(solid(f"Wall {i}", shifted((x, height / 2, z), offset), (w, height, d), style["walls"]))
    return pieces


def room(level_index):
    """The level's ground and the walls of its own plan."""
    level = source.LEVELS[level_index]
    return ground_and_walls(level["plan"], level["look"], own_offset(level))


def lamp_height(level_index):
    return min(source.LAMP_HEIGHT, source.LEVELS[level_index]["look"]["height"] - 0.4)


def lamp_positions(level_index):
    level = source.LEVELS[level_index]
    return [shifted(p, own_offset(level)) for p in layout.find_all(level["plan"], "L", lamp_height(level_index))]


def lamps(prefix, level_index):
    """The level's lamps ("L" of its plan), each its own object so that a scare can put one out."""
    level = source.LEVELS[level_index]
    colour = level["look"].get("lamp", source.LAMP_COLOUR)
    made = []
    for i, position in enumerate(lamp_positions(level_index), start=1):
        lamp = point_lamp(f"Lamp {i}", position, colour, source.LAMP_REACH)
        lamp["id"] = f"{prefix}.lamp{i}"
        made.append(lamp)
    return obj(f"{prefix}.lamps", "Lamps", (0.0, 0.0, 0.0), active=False, children=made)


def scenery(prefix, level_index):
    """The level's fixed scenery under one object, its meshes combined at start."""
    style = source.LEVELS[level_index]["look"]
    fog, fog_start, fog_end = style["fog"]
    return obj(f"{prefix}.scenery", "Scenery", (0.0, 0.0, 0.0), active=False, components=[
        {"type": "CombineChildren"},
        {"type": "RenderSettings", "fields": {"ambient": list(source.AMBIENT), "fogColor": list(fog),
                                              "fogStart": fog_start, "fogEnd": fog_end}},
    ], children=[obj(None, "Walls", (0.0, 0.0, 0.0), children=room(level_index))])


def prop_parts(name):
    """The boxes of a prop, drawn bevelled or turned (prop_shapes), combined into one mesh under the
    prop's object. A vehicle's boxes only collide; its body, glass and wheels (vehicle_shapes) are
    seen in their place."""
    if name in vehicle_shapes.VEHICLES:
        return vehicle_parts(name)
    parts = []
    for i, (offset, size, surface) in enumerate(source.PROPS[name], start=1):
        position, size = standing(offset, size)
        parts.append(solid(f"{name} Part {i}", position, size, surface, mesh=prop_shapes.mesh_fields(name, size)))
    return parts


def standing(offset, size):
    """A prop's box that stands on the ground reaches down to the ground's top."""
    x, y, z = offset
    w, h, d = size
    if abs(y - h / 2) < 1e-6:
        y, h = y - GROUND_DROP / 2, h + GROUND_DROP
    return (x, y, z), (w, h, d)


def vehicle_parts(name):
    colliders = []
    for i, (offset, size, _) in enumerate(source.PROPS[name], start=1):
        position, size = standing(offset, size)
        colliders.append(obj(None, f"{name} Part {i}", position,
                             components=[{"type": "BoxCollider", "fields": {"size": vec(size)}}]))
    seen = [obj(None, made["name"], made["position"], rotation=made["rotation"],
                components=look(None, made["surface"], mesh=made["mesh"]))
            for made in vehicle_shapes.VEHICLES[name]]
    return colliders + seen


def prop_looks(name):
    """The boxes of a prop as looks only, for a prop that moves through the scene (no collider)."""
    return [obj(None, f"{name} Part {i}", offset,
                components=look(size, surface, mesh=prop_shapes.mesh_fields(name, size)))
            for i, (offset, size, surface) in enumerate(source.PROPS[name], start=1)]


def prop_components():
    return [{"type": "CombineChildren"}]


def grab_item():
    """What makes an object to grab: a small box the use ray hits, bright enough to be spotted."""
    size = (0.35, 0.35, 0.35)
    return [{"type": "BoxCollider", "fields": {"size": vec(size)}},
            *look(size, "item", emissive=[0.25, 0.2, 0.05, 1.0])]


def hinged_leaf(ident, position, width, height, surface):
    """A door leaf hung at its west edge on a kinematic hinge: it blocks the walker, the navigation
    mesh leaves it out, and OpenRespectiveDoor swings it."""
    x, y, z = position
    return obj(ident, "Door", (x - width / 2, y, z), components=[
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}], children=[
        solid("Leaf", (width / 2, height / 2, 0.0), (width, height, 0.2), surface)])


def exit_set(prefix, level_index):
    """The exit ("E" of the plan): a door that stays shut in the north wall and, behind it, a
    closet with the "Finish" volume. A level is won by its rule, never by walking out."""
    level = source.LEVELS[level_index]
    x, _, z = layout.find(full_plan(level), "E", name=level["name"])
    walls, floor = level["look"]["walls"], level["look"]["floor"]
    cell = layout.CELL
    behind = z - cell
    return obj(f"{prefix}.exit", "Exit", (0.0, 0.0, 0.0), active=False, children=[
        solid("Exit Lintel", (x, 2.75 + (level["look"]["height"] - 2.75) / 2, z),
              (cell, level["look"]["height"] - 2.75, cell), walls),
        hinged_leaf(f"{prefix}.exitDoor", (x, 0.0, z + cell / 2 - 0.1), cell, 2.75, "planks"),
        solid("Exit Floor", (x, -0.25 - GROUND_DROP, behind), (cell, 0.5, cell), floor),
        solid("Exit Back", (x, 1.5, behind - cell / 2 - 0.25), (cell, 3.0, 0.5), walls),
        solid("Exit Left", (x - cell / 2 - 0.25, 1.5, behind), (0.5, 3.0, cell), walls),
        solid("Exit Right", (x + cell / 2 + 0.25, 1.5, behind), (0.5, 3.0, cell), walls),
        obj(f"{prefix}.finish", "Finish", (x, 1.0, behind), tag="Finish", components=[
            {"type": "BoxCollider", "fields": {"size": [cell - 0.4, 2.0, cell - 0.4], "isTrigger": True}}]),
    ])


# ---- characters: a skinned body whose bones are the parts the animation clips move ----

ZOMBIE_LOOK = ([0.42, 0.5, 0.36, 1.0], [0.3, 0.26, 0.24, 1.0], [0.17, 0.17, 0.21, 1.0])
# The figures of the scares: dark, barely there.
SHADOW_LOOK = ([0.08, 0.08, 0.09, 1.0], [0.05, 0.05, 0.06, 1.0], [0.04, 0.04, 0.05, 1.0])
KID_LOOK = ([0.95, 0.8, 0.68, 1.0], [0.95, 0.8, 0.1, 1.0], [0.2, 0.3, 0.6, 1.0])


def part(name, position, size=None, colour=None, children=None):
    components = None
    if size is not None:
        components = [{"type": "MeshFilter", "fields": {"shape": "box", "size": vec(size)}},
                      {"type": "MeshRenderer", "fields": {"materials": [{"name": name.lower(),
                                                                          "baseColor": list(colour)}]}}]
    return obj(None, name, position, components=components, children=children)


def body(name, colours):
    """A character's body: assets/bodies/NAME.json (tools/bodies/make_bodies.py), its skin, clothes and
    trousers in these colours, shaded by the body's own grime. Its renderer makes the skeleton's bones
    (Hips, Torso, Head, ArmL, ForearmL, LegL, ShinL, ...) under it. A number for the name is the height
    the figure had when bodies were built from boxes; it picks the body of about that size."""
    if not isinstance(name, str):
        name = "kid" if name < 0.8 else "icecream" if name > 1.02 else "zombie"
    materials = [{"name": part_name, "baseColor": list(colour), "vertexColors": True}
                 for part_name, colour in zip(("skin", "clothes", "trousers"), colours)]
    return obj(None, "Body", (0, 0, 0), components=[
        {"type": "SkinnedMeshRenderer", "fields": {"body": name, "materials": materials}}])


STEP_SURFACES = ("concrete", "wood", "grass", "gravel", "metal")


def zombie_body_sounds(killable=True):
    """What a zombie's body sounds, heard from where it is (a spatial player at its hips): its feet
    on the floor under them, dragging at a walk, quicker at a run, and, when it can be shot, its
    cries as the shots land."""
    steps = {surface: [f"zombie_step_{surface}_{k}" for k in (1, 2)] for surface in STEP_SURFACES}
    return obj(None, "Body Sounds", (0.0, 0.9, 0.0), components=[
        {"type": "AudioSource", "fields": {"playOnAwake": False, "spatial": True, "minDistance": 1.5,
                                           "maxDistance": 20.0}},
        # Strides of a shamble: about two steps a second at the walk (2 m/s), near three at the run.
        {"type": "FootstepSounds", "fields": {**steps, "stepLength": 0.9, "sprintStepLength": 1.1,
                                              "sprintFrom": 2.5, "volume": 0.8}},
        *([{"type": "ZombieCries", "fields": {"hurt": ["zombie_hurt_1", "zombie_hurt_2"], "die": ["zombie_die"]}}]
          if killable else []),
    ])


def zombie_parts(ident, killable=True, sight=15):
    """The components and children of a zombie that hunts by sight (ZombieHandlerScript): the
    story zombie of a fight, whose kill ends the level, or (not killable: no damage receiver, so
    a shot does not end the level by it) a walker of the dark."""
    eye = f"{ident}.eye"
    components = [
        {"type": "NavMeshAgent", "fields": {"speed": 2, "acceleration": 8, "angularSpeed": 240,
                                            "stoppingDistance": 1.5, "radius": 0.4, "height": 1.9}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 0.95, 0], "radius": 0.35, "height": 1.9}},
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "Animator", "fields": {"controller": "zombie"}},
        # Heard from the zombie's mouth; its groans stop once it runs (its player is switched off).
        {"type": "AudioSource", "fields": {"spatial": True, "minDistance": 2.0, "maxDistance": 24.0,
                                           "center": [0.0, 1.55, 0.0]}},
        {"type": "ZombieGroans", "fields": {"groans": ["zombie_groan_1", "zombie_groan_2", "zombie_groan_3"]}},
        *([{"type": "DamageReceiver"}] if killable else []),
        {"type": "ZombieHandlerScript", "fields": {
            "target": "player", "UI": "controls", "Pausebutton": "pauseButton",
            "LookAtPointForGameOver": f"{ident}.gameOverLook", "sml": "look"}},
    ]
    children = [
        body("zombie", ZOMBIE_LOOK),
        zombie_body_sounds(killable),
        obj(eye, "Eye", (0, 1.6, 0), components=[{"type": "FOVDetection", "fields": {
            "player": "player", "maxAngle": 45, "maxRadius": sight, "raycastPoint": eye}}]),
        obj(f"{ident}.gameOverLook", "Game Over Look", (0, 1.5, 0)),
    ]
    return components, children


def companion_parts():
    components = [
        {"type": "NavMeshAgent", "fields": {"speed": 2, "acceleration": 8, "angularSpeed": 360,
                                            "stoppingDistance": 1.0, "radius": 0.3, "height": 1.2}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.0, "center": [0, 0.6, 0]}},
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"id": "kidAnimation", "type": "Animator", "fields": {"controller": "kid"}},
        {"type": "Companion", "fields": {"target": "player", "KidAnimation": "kidAnimation",
                                         "RunButton": "runButton"}},
    ]
    return components, [body("kid", KID_LOOK)]


# ---- the player ----

def player_components(base):
    """The player's body: a kinematic capsule the walker sweeps, falling with gravity."""
    return [{"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8}},
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": True}},
            *base]


def player_sounds():
    """The player's own sounds, heard inside the head: the feet on each surface and the heartbeat."""
    steps = {surface: [f"step_{surface}_{k}" for k in (1, 2, 3)] for surface in STEP_SURFACES}
    return [{"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "FootstepSounds", "fields": steps},
            {"type": "Heartbeat", "fields": {"beat": "heartbeat"}}]


def camera_components():
    return [{"type": "Camera", "fields": {"fieldOfView": 70.0, "near": 0.05, "far": 120.0}},
            {"type": "UseRay", "fields": {"range": 3.0}},
            {"type": "AudioListener"}]


def flashlight():
    # Tipped a little down, as a torch held at the hip is: level ahead the beam's core ends in the fog,
    # and the ground a few steps on, where the player must see the way, would only get its fading rim.
    return obj("flashlight", "Flashlight", (0.15, -0.1, 0.0), rotation=(-6.0, 0.0, 0.0), components=[
        {"type": "Light", "fields": {"type": "spot", "color": [1.0, 0.95, 0.82, 1.0], "intensity": 4.0, "shadows": True,
                                     "range": 26.0, "spotAngle": 55.0, "softness": 0.6}},
        # Dust hanging in the beam, and the sputter of a failing battery.
        {"type": "DustMotes", "fields": {}},
        {"type": "TorchFlicker", "fields": {}}])


# Where the muzzle flash sits in the Weapon object's frame: every weapon in hand is placed with its
# bore ending here, so the one flash serves them all.
MUZZLE = (0.0, 0.02, -0.4)
# The weapons in hand by slot name: their parts; their scale, so that a long gun reaches back towards
# the shoulder without filling the view and a handgun reads at arm's length; and the degrees their
# muzzle turns in from straight ahead towards the middle of the view (a handgun, held out from the
# hand low on the right, shows its side).
HELD_WEAPONS = {
    "ak47": (gun_parts.ak47, 0.5, 4.0), "m4": (gun_parts.m4, 0.52, 4.0), "pistol": (gun_parts.pistol, 1.1, 10.0),
    "sniper": (gun_parts.sniper, 0.48, 4.0), "shotgun": (gun_parts.shotgun, 0.52, 4.0),
    "mp5": (gun_parts.mp5, 0.62, 5.0), "revolver": (gun_parts.revolver, 1.05, 10.0),
}
# The flashlight sits a hand's breadth from the weapon and would wash out colours picked for the
# shop's lighting: the weapon in hand takes them darker by this much.
HELD_SHADE = 0.35


def held_id(name):
    return f"held.{name}"


def shaded(piece):
    for renderer in piece["components"]:
        if renderer["type"] == "MeshRenderer":
            renderer["fields"]["castShadows"] = False
        for made in renderer["fields"].get("materials", []):
            made["baseColor"] = [*vec(c * HELD_SHADE for c in made["baseColor"][:3]), made["baseColor"][3]]
    return piece


def held_weapon(name):
    """A slot's weapon in hand, hidden until the inventory selects its slot. The parts lie muzzle
    towards +x: a quarter turn (plus the toe-in) about y points them along the camera's forward, -z."""
    parts, scale, toe_in = HELD_WEAPONS[name]
    yaw = 90.0 + toe_in
    turn = math.radians(yaw)
    ahead, up = gun_parts.MUZZLES[name]
    muzzle = (ahead * scale * math.cos(turn), up * scale, -ahead * scale * math.sin(turn))
    made = obj(held_id(name), name, tuple(m - p for m, p in zip(MUZZLE, muzzle)), active=False,
               rotation=(0.0, yaw, 0.0), children=[shaded(piece) for piece in parts(held_id(name))])
    made["scale"] = vec((scale, scale, scale))
    return made


def held_weapon_ids():
    """The inventory's models by slot number; a slot without a name has none."""
    return [held_id(name) if name in HELD_WEAPONS else None for name, *_ in source.WEAPON_SLOTS]


def weapon_children():
    return [*(held_weapon(name) for name, *_ in source.WEAPON_SLOTS if name in HELD_WEAPONS),
            obj("muzzleFlash", "Muzzle Flash", MUZZLE, active=False, components=[
                {"type": "Light", "fields": {"type": "point", "color": [1.0, 0.75, 0.35, 1.0], "intensity": 3.0,
                                             "range": 6.0}},
                {"type": "Glow", "fields": {"size": 0.2, "rays": 3, "color": [1.0, 0.75, 0.4, 1.0]}}])]


# ---- hit mode ----

def bus_stop_square(level_one_origin):
    """The bus-stop square below level 1's street, part of the story's world: its ground, walls,
    cover, lamps and the bus shelter. Returns it and where its centre is."""
    first, square_source = source.LEVELS[0], source.BUS_STOP_SQUARE
    origin = shifted(level_one_origin,
                     layout.part_offset(full_plan(first), len(first["plan"]) - 1, square_source["plan"]))
    plan, shelter = square_source["plan"], square_source["shelter"]
    shelters = [obj(None, shelter, position, components=prop_components(), children=prop_parts(shelter))
                for position in layout.find_all(plan, "s")]
    square = obj("busStopSquare", "Bus Stop Square", origin,
                 children=[*open_ground(plan, square_source["look"], square_source["cover"], square_source["lamp"]),
                           *shelters, moonlight(plan, square_source["moonlight"])])
    return square, origin


def moonlight(plan, moon):
    """A cold spot high over a plan's start, pointing down and a little north: the light a player
    without a torch sees by."""
    x, _, z = layout.find(plan, "S")
    return obj(None, "Moonlight", (x, moon["height"], z - moon["ahead"]), rotation=(-90.0 + moon["tilt"], 0.0, 0.0),
               components=[{"type": "Light", "fields": {
                   "type": "spot", "color": [*moon["color"], 1.0], "intensity": moon["intensity"],
                   "range": moon["reach"], "spotAngle": moon["angle"], "softness": 0.8}}])


def open_ground(plan, style, cover_name, lamp=(source.LAMP_REACH, 2.6)):
    """A yard of a plan: its ground and walls (merged into one mesh), the cover at its "c" cells
    and the lamps at its "L" cells, each with its reach and intensity."""
    cover = [obj(None, cover_name, position, components=prop_components(), children=prop_parts(cover_name))
             for position in layout.find_all(plan, "c")]
    lamp_at = min(source.LAMP_HEIGHT, style["height"] - 0.4)
    yard_lamps = [point_lamp(f"Lamp {i}", position, source.LAMP_COLOUR, *lamp)
                  for i, position in enumerate(layout.find_all(plan, "L", lamp_at), start=1)]
    return [obj(None, "Ground and Walls", (0.0, 0.0, 0.0), components=[{"type": "CombineChildren"}],
                children=ground_and_walls(plan, style)),
            obj(None, "Cover", (0.0, 0.0, 0.0), children=cover),
            obj(None, "Lamps", (0.0, 0.0, 0.0), children=yard_lamps)]


def hit_arena():
    """Hit mode's arena, a place of its own: its yard, its fog, where the player starts and the
    targets' spawn points, each turned to face the player's start. Switched on in hit mode only."""
    arena = source.HIT_ARENA
    plan, style = arena["plan"], arena["look"]
    sx, _, sz = layout.find(plan, "S")
    spawns = []
    for i, position in enumerate(layout.find_all(plan, "h"), start=1):
        yaw = round(math.degrees(math.atan2(position[0] - sx, position[2] - sz)), 3)
        spawns.append(obj(f"hitSpawn{i}", f"Hit Spawn {i}", position, rotation=(0.0, yaw, 0.0)))
    posts = [obj(None, "Lamp Post", position, children=prop_parts("Lamp Post")) for position in layout.find_all(plan, "L")]
    fog, fog_start, fog_end = style["fog"]
    return obj("hitArena", arena["name"], arena["origin"], active=False, components=[
        {"type": "RenderSettings", "fields": {"ambient": list(source.AMBIENT), "fogColor": list(fog),
                                              "fogStart": fog_start, "fogEnd": fog_end}}], children=[
        *open_ground(plan, style, arena["cover"], arena["lamp"]),
        obj(None, "Lamp Posts", (0.0, 0.0, 0.0), children=posts),
        obj("hitModeSpawn", "Player Start", (sx, PLAYER_HEIGHT, sz), rotation=(0.0, 0.0, 0.0)),
        obj(None, "Spawn Points", (0.0, 0.0, 0.0), children=spawns),
    ])


ICE_CREAM_MAN_LOOK = ([0.85, 0.75, 0.7, 1.0], [0.9, 0.88, 0.85, 1.0], [0.55, 0.2, 0.3, 1.0])


def ice_cream_man(ghost=False):
    """The ice-cream man's body; the ghost is the same figure, pale and glowing faintly."""
    if not ghost:
        return [body("icecream", ICE_CREAM_MAN_LOOK)]
    pale = [0.6, 0.75, 0.8, 1.0]
    return [body("icecream", (pale, pale, pale))]


def arrow_look():
    """A guide arrow: a small glowing marker that bobs where the player should go."""
    return [part("Marker", (0, 0, 0), (0.3, 0.3, 0.6), [0.2, 0.9, 0.3, 1.0])]
