"""The room behind the main menu and the level selection: a dark ward seen from its doorway,
swept by the torch of someone standing beside the camera (MenuBackdrop), with a red glow
through the far door. Built from primitives, lit by the torch (with shadows) and the glow.

The camera stands at the room's near end looking down its length (towards -z); the menus'
canvas lies over it with a translucent shade, so the room shows behind the buttons.
"""

PLASTER = [0.36, 0.38, 0.34, 1.0]
BRICK = [0.32, 0.2, 0.16, 1.0]
TILES = [0.3, 0.31, 0.3, 1.0]
CEILING = [0.22, 0.22, 0.21, 1.0]
WOOD = [0.34, 0.22, 0.13, 1.0]
METAL = [0.3, 0.32, 0.34, 1.0]
CLOTH = [0.42, 0.4, 0.36, 1.0]
DARK = [0.02, 0.02, 0.02, 1.0]


def material(name, color, texture, scale=1.0):
    return {"name": name, "baseColor": color, "emissive": [0, 0, 0, 1], "texture": texture, "textureScale": scale,
            "vertexColors": False}


def solid(ident, name, shape, size, position, color, texture="none", rotation=None, scale=1.0, shadows=True):
    made = {"id": f"backdrop3d.{ident}", "name": name, "position": [round(v, 3) for v in position]}
    if rotation:
        made["rotation"] = list(rotation)
    renderer = {"materials": [material(name.lower(), color, texture, scale)]}
    if not shadows:
        renderer["castShadows"] = False
    made["components"] = [
        {"type": "MeshFilter", "fields": {"shape": shape, "size": [round(v, 3) for v in size]}},
        {"type": "MeshRenderer", "fields": renderer},
    ]
    return made


def box(ident, name, size, position, color, texture="none", rotation=None, scale=1.0):
    return solid(ident, name, "box", size, position, color, texture, rotation, scale)


def room():
    # The ward runs from z = 4 (behind the camera) to the far wall at z = -8, 9 m wide, 3.2 m tall;
    # the far wall has a doorway at x = 1.8, 1.2 m wide and 2.2 m tall.
    return [
        box("floor", "Floor", (9.0, 0.2, 12.0), (0.0, -0.1, -2.0), TILES, "tiles", scale=1.0),
        box("ceiling", "Ceiling", (9.0, 0.2, 12.0), (0.0, 3.3, -2.0), CEILING, "plaster"),
        box("left", "Left Wall", (0.3, 3.2, 12.0), (-4.5, 1.6, -2.0), BRICK, "brick"),
        box("right", "Right Wall", (0.3, 3.2, 12.0), (4.5, 1.6, -2.0), PLASTER, "plaster"),
        box("farLeft", "Far Wall", (5.7, 3.2, 0.3), (-1.65, 1.6, -8.0), PLASTER, "plaster"),
        box("farRight", "Far Wall Right", (1.8, 3.2, 0.3), (3.6, 1.6, -8.0), PLASTER, "plaster"),
        box("lintel", "Lintel", (1.2, 1.0, 0.3), (1.8, 2.7, -8.0), PLASTER, "plaster"),
        box("beyond", "Beyond", (3.0, 3.2, 0.3), (1.8, 1.6, -10.5), DARK),
        # The door, swung half open into the room.
        box("door", "Door", (1.15, 2.15, 0.06), (1.5, 1.08, -7.55), WOOD, "wood", rotation=(0.0, -50.0, 0.0)),
    ]


def props():
    return [
        # An iron bed against the left wall, its sheet thrown back.
        box("bedFrame", "Bed Frame", (0.95, 0.5, 2.0), (-3.5, 0.25, -5.0), METAL, "metal"),
        box("mattress", "Mattress", (0.9, 0.15, 1.9), (-3.5, 0.58, -5.0), CLOTH, "cloth"),
        box("bedHead", "Bed Head", (0.95, 0.9, 0.06), (-3.5, 0.75, -6.0), METAL, "metal"),
        # A chair knocked over in the middle of the floor.
        box("chairSeat", "Chair Seat", (0.45, 0.05, 0.45), (-0.7, 0.23, -3.6), WOOD, "wood",
            rotation=(0.0, 25.0, 80.0)),
        box("chairBack", "Chair Back", (0.45, 0.5, 0.05), (-0.45, 0.25, -3.85), WOOD, "wood",
            rotation=(80.0, 25.0, 0.0)),
        # Crates stacked by the right wall.
        box("crate1", "Crate", (0.8, 0.8, 0.8), (3.6, 0.4, -5.8), WOOD, "wood", rotation=(0.0, 12.0, 0.0)),
        box("crate2", "Crate", (0.7, 0.7, 0.7), (3.5, 1.15, -5.7), WOOD, "wood", rotation=(0.0, -8.0, 0.0)),
        box("crate3", "Crate", (0.75, 0.75, 0.75), (3.4, 0.375, -4.7), WOOD, "wood", rotation=(0.0, 30.0, 0.0)),
        # A metal cabinet, its door hanging.
        box("cabinet", "Cabinet", (0.9, 1.9, 0.5), (-3.9, 0.95, -7.4), METAL, "metal"),
        # A lamp hanging from the ceiling on its cord, dark.
        solid("cord", "Cord", "cylinder", (0.02, 1.0, 0.02), (0.0, 2.7, -4.5), DARK, shadows=False),
        solid("shade", "Lamp Shade", "cylinder", (0.4, 0.18, 0.4), (0.0, 2.15, -4.5), METAL, "metal"),
    ]


def lights():
    return [
        {"id": "backdrop3d.torch", "name": "Torch", "position": [0.45, 1.45, 3.0], "rotation": [-5.0, 0.0, 0.0],
         "components": [
             {"type": "Light", "fields": {"type": "spot", "color": [1.0, 0.9, 0.72, 1.0], "intensity": 6.0,
                                          "range": 20.0, "spotAngle": 42.0, "softness": 0.35, "shadows": True}},
             {"type": "MenuBackdrop", "fields": {"swayDegrees": 18.0, "swaySeconds": 12.0, "battery": 0.3}}]},
        {"id": "backdrop3d.glow", "name": "Glow Beyond", "position": [1.8, 1.4, -9.3], "components": [
            {"type": "Light", "fields": {"type": "point", "color": [0.9, 0.12, 0.08, 1.0], "intensity": 3.5,
                                         "range": 7.0}}]},
    ]


def camera():
    return {"id": "mainCamera", "name": "Main Camera", "tag": "MainCamera", "position": [0.0, 1.55, 3.4],
            "rotation": [-4.0, 0.0, 0.0],
            "components": [{"type": "Camera", "fields": {"fieldOfView": 60.0, "near": 0.1, "far": 40.0,
                                                         "useFieldOfViewSetting": False}}]}


def objects():
    """The camera, the room, its props, its lights and its air."""
    return [
        camera(),
        {"id": "backdrop3d.render", "name": "Render Settings", "components": [{"type": "RenderSettings", "fields": {
            "ambient": [0.06, 0.06, 0.075, 1.0], "fogColor": [0.01, 0.01, 0.015, 1.0], "fogStart": 6.0,
            "fogEnd": 22.0}}]},
        {"id": "backdrop3d.room", "name": "Backdrop Room", "children": room() + props() + lights()},
    ]


def armoury():
    """The armoury's set behind the turning weapon: a workbench under it and a pegboard on a
    brick wall, lit by the shop's own lights."""
    return [{"id": "armoury.set", "name": "Armoury Set", "children": [
        box("armoury.wall", "Back Wall", (7.0, 4.0, 0.3), (0.0, 1.8, -1.8), [0.08, 0.05, 0.04, 1.0], "brick"),
        box("armoury.board", "Pegboard", (2.8, 1.3, 0.05), (0.0, 1.6, -1.6), [0.07, 0.055, 0.04, 1.0], "wood"),
        box("armoury.benchTop", "Bench Top", (2.6, 0.08, 1.1), (0.0, 0.82, -0.2), [0.14, 0.09, 0.055, 1.0], "wood"),
        box("armoury.benchFront", "Bench Front", (2.6, 0.7, 0.06), (0.0, 0.43, 0.33), [0.08, 0.055, 0.035, 1.0],
            "wood"),
        box("armoury.floor", "Floor", (8.0, 0.1, 6.0), (0.0, -0.05, 0.0), [0.12, 0.12, 0.12, 1.0], "asphalt"),
        # Tools hung on the board, and a box of shells on the bench.
        box("armoury.saw", "Saw", (0.6, 0.12, 0.02), (-1.0, 2.05, -1.55), [0.2, 0.21, 0.22, 1.0], "metal",
            rotation=(0.0, 0.0, -8.0)),
        box("armoury.wrench", "Wrench", (0.05, 0.4, 0.02), (1.05, 1.95, -1.55), [0.2, 0.21, 0.22, 1.0], "metal",
            rotation=(0.0, 0.0, 12.0)),
        box("armoury.hammer", "Hammer", (0.05, 0.35, 0.03), (1.25, 1.9, -1.55), [0.15, 0.1, 0.06, 1.0], "wood"),
        box("armoury.shells", "Shells", (0.3, 0.14, 0.2), (0.85, 0.93, -0.35), [0.3, 0.06, 0.05, 1.0], "cloth",
            rotation=(0.0, 20.0, 0.0)),
    ]}]
