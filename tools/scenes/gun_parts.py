"""The weapons' parts, built from bevelled boxes and cylinders, each touching the next so a weapon
reads as one connected model: shared by the shop's turning models (shop_models.py) and the weapon in
the player's hand in the level scene (tools/levels).

Every weapon lies along x with its muzzle towards +x, centred about where it is held; each
builder takes the id prefix of its parts. MUZZLES gives where each weapon's bore ends.
"""

STEEL = [0.22, 0.23, 0.26, 1.0]
DARK_STEEL = [0.1, 0.1, 0.12, 1.0]
WOOD = [0.42, 0.24, 0.12, 1.0]
POLYMER = [0.16, 0.17, 0.15, 1.0]
TAN = [0.55, 0.47, 0.33, 1.0]
WALNUT = [0.2, 0.11, 0.06, 1.0]


def material(name, color, texture="none"):
    return {"name": name, "baseColor": color, "emissive": [0, 0, 0, 1], "texture": texture, "textureScale": 1.0,
            "vertexColors": False}


def part(ident, name, shape, size, position, color, rotation=None, texture="none"):
    made = {"id": ident, "name": name, "position": [round(v, 3) for v in position]}
    if rotation:
        made["rotation"] = list(rotation)
    mesh = {"shape": shape, "size": [round(v, 3) for v in size]}
    if shape == "bevelbox":
        # A fifth of the smallest side: machined edges that catch the light.
        mesh["bevel"] = round(min(size) * 0.2, 4)
    made["components"] = [
        {"type": "MeshFilter", "fields": mesh},
        {"type": "MeshRenderer", "fields": {"materials": [material(name.lower(), color, texture)]}},
    ]
    return made


def box(ident, name, size, position, color, texture="none", rotation=None):
    return part(ident, name, "bevelbox", size, position, color, rotation=rotation, texture=texture)


def tube(ident, name, diameter, length, position, color):
    """A cylinder lying along x."""
    return part(ident, name, "cylinder", (diameter, length, diameter), position, color, rotation=(0, 0, 90))


def ak47(p):
    return [
        box(f"{p}.receiver", "Receiver", (0.42, 0.1, 0.07), (0.0, 0.0, 0.0), STEEL),
        box(f"{p}.handguard", "Handguard", (0.2, 0.07, 0.075), (0.3, -0.01, 0.0), WOOD, "planks"),
        tube(f"{p}.barrel", "Barrel", 0.028, 0.32, (0.55, 0.02, 0.0), DARK_STEEL),
        tube(f"{p}.gasTube", "Gas Tube", 0.03, 0.2, (0.3, 0.055, 0.0), DARK_STEEL),
        box(f"{p}.magazine", "Magazine", (0.08, 0.22, 0.05), (0.08, -0.14, 0.0), DARK_STEEL),
        box(f"{p}.grip", "Grip", (0.05, 0.13, 0.05), (-0.1, -0.1, 0.0), WOOD),
        box(f"{p}.stock", "Stock", (0.3, 0.08, 0.05), (-0.35, -0.03, 0.0), WOOD, "planks"),
    ]


def m4(p):
    return [
        box(f"{p}.receiver", "Receiver", (0.36, 0.1, 0.07), (0.0, 0.0, 0.0), POLYMER),
        box(f"{p}.rail", "Rail", (0.5, 0.025, 0.05), (0.1, 0.065, 0.0), DARK_STEEL),
        box(f"{p}.handguard", "Handguard", (0.26, 0.08, 0.08), (0.3, 0.0, 0.0), POLYMER),
        tube(f"{p}.barrel", "Barrel", 0.026, 0.24, (0.55, 0.0, 0.0), DARK_STEEL),
        box(f"{p}.sight", "Sight", (0.06, 0.05, 0.04), (-0.05, 0.1, 0.0), DARK_STEEL),
        box(f"{p}.magazine", "Magazine", (0.07, 0.2, 0.05), (0.05, -0.14, 0.0), DARK_STEEL),
        box(f"{p}.grip", "Grip", (0.05, 0.12, 0.05), (-0.12, -0.1, 0.0), POLYMER),
        box(f"{p}.stock", "Stock", (0.24, 0.09, 0.05), (-0.3, -0.02, 0.0), POLYMER),
    ]


def sniper(p):
    return [
        box(f"{p}.body", "Body", (0.5, 0.09, 0.07), (0.0, 0.0, 0.0), TAN),
        tube(f"{p}.barrel", "Barrel", 0.03, 0.5, (0.5, 0.02, 0.0), DARK_STEEL),
        tube(f"{p}.scope", "Scope", 0.06, 0.3, (0.02, 0.1, 0.0), DARK_STEEL),
        tube(f"{p}.scopeFront", "Scope Front", 0.08, 0.05, (0.18, 0.1, 0.0), DARK_STEEL),
        box(f"{p}.magazine", "Magazine", (0.07, 0.08, 0.05), (0.05, -0.08, 0.0), DARK_STEEL),
        box(f"{p}.grip", "Grip", (0.05, 0.12, 0.05), (-0.15, -0.09, 0.0), TAN),
        box(f"{p}.stock", "Stock", (0.3, 0.12, 0.05), (-0.38, -0.02, 0.0), TAN),
        box(f"{p}.bipod", "Bipod", (0.02, 0.16, 0.12), (0.35, -0.07, 0.0), DARK_STEEL),
    ]


def shotgun(p):
    return [
        box(f"{p}.receiver", "Receiver", (0.26, 0.1, 0.07), (0.0, 0.0, 0.0), DARK_STEEL),
        tube(f"{p}.barrel", "Barrel", 0.045, 0.5, (0.38, 0.03, 0.0), STEEL),
        tube(f"{p}.tube", "Magazine Tube", 0.04, 0.42, (0.34, -0.02, 0.0), DARK_STEEL),
        box(f"{p}.pump", "Pump", (0.16, 0.06, 0.07), (0.3, -0.02, 0.0), WOOD, "planks"),
        box(f"{p}.grip", "Grip", (0.05, 0.12, 0.05), (-0.12, -0.09, 0.0), WOOD),
        box(f"{p}.stock", "Stock", (0.32, 0.1, 0.055), (-0.3, -0.03, 0.0), WOOD, "planks"),
    ]


def mp5(p):
    return [
        box(f"{p}.receiver", "Receiver", (0.34, 0.09, 0.065), (0.0, 0.0, 0.0), DARK_STEEL),
        box(f"{p}.handguard", "Handguard", (0.14, 0.08, 0.075), (0.22, -0.005, 0.0), POLYMER),
        tube(f"{p}.barrel", "Barrel", 0.03, 0.1, (0.33, 0.01, 0.0), STEEL),
        box(f"{p}.magazine", "Magazine", (0.05, 0.2, 0.045), (0.08, -0.14, 0.0), DARK_STEEL),
        box(f"{p}.grip", "Grip", (0.05, 0.12, 0.05), (-0.08, -0.09, 0.0), POLYMER),
        box(f"{p}.stock", "Stock", (0.18, 0.04, 0.04), (-0.26, 0.0, 0.0), STEEL),
        box(f"{p}.sight", "Sight", (0.04, 0.05, 0.04), (-0.05, 0.07, 0.0), DARK_STEEL),
    ]


def pistol(p):
    """A polymer-framed automatic, about 0.2 m long; its grip rakes back towards the wrist."""
    return [
        box(f"{p}.slide", "Slide", (0.19, 0.034, 0.028), (0.0, 0.03, 0.0), DARK_STEEL),
        box(f"{p}.frame", "Frame", (0.16, 0.026, 0.026), (0.005, 0.0, 0.0), POLYMER),
        tube(f"{p}.muzzle", "Muzzle", 0.014, 0.01, (0.098, 0.03, 0.0), STEEL),
        box(f"{p}.frontSight", "Front Sight", (0.008, 0.008, 0.006), (0.085, 0.051, 0.0), STEEL),
        box(f"{p}.rearSight", "Rear Sight", (0.01, 0.01, 0.022), (-0.085, 0.052, 0.0), STEEL),
        box(f"{p}.triggerGuard", "Trigger Guard", (0.045, 0.008, 0.02), (0.005, -0.035, 0.0), POLYMER),
        box(f"{p}.guardPost", "Guard Post", (0.008, 0.026, 0.02), (0.024, -0.021, 0.0), POLYMER),
        box(f"{p}.trigger", "Trigger", (0.006, 0.02, 0.008), (-0.002, -0.02, 0.0), STEEL),
        box(f"{p}.grip", "Grip", (0.042, 0.11, 0.03), (-0.06, -0.055, 0.0), POLYMER, rotation=(0, 0, -14)),
        box(f"{p}.magazineBase", "Magazine Base", (0.046, 0.01, 0.032), (-0.075, -0.113, 0.0), DARK_STEEL,
            rotation=(0, 0, -14)),
    ]


def revolver(p):
    """A six-shot revolver, about 0.28 m long: a long barrel, the drum, a walnut grip."""
    return [
        tube(f"{p}.barrel", "Barrel", 0.022, 0.15, (0.1, 0.032, 0.0), STEEL),
        box(f"{p}.lug", "Lug", (0.13, 0.016, 0.016), (0.095, 0.014, 0.0), STEEL),
        box(f"{p}.frame", "Frame", (0.09, 0.05, 0.026), (-0.005, 0.022, 0.0), DARK_STEEL),
        tube(f"{p}.drum", "Drum", 0.052, 0.045, (0.0, 0.02, 0.0), STEEL),
        box(f"{p}.topStrap", "Top Strap", (0.1, 0.01, 0.018), (0.0, 0.05, 0.0), DARK_STEEL),
        box(f"{p}.frontSight", "Front Sight", (0.008, 0.012, 0.005), (0.168, 0.048, 0.0), STEEL),
        box(f"{p}.hammer", "Hammer", (0.018, 0.022, 0.01), (-0.052, 0.052, 0.0), DARK_STEEL, rotation=(0, 0, -20)),
        box(f"{p}.triggerGuard", "Trigger Guard", (0.04, 0.008, 0.016), (-0.01, -0.018, 0.0), DARK_STEEL),
        box(f"{p}.guardPost", "Guard Post", (0.006, 0.016, 0.016), (0.008, -0.009, 0.0), DARK_STEEL),
        box(f"{p}.trigger", "Trigger", (0.005, 0.016, 0.006), (-0.012, -0.008, 0.0), STEEL),
        box(f"{p}.grip", "Grip", (0.04, 0.1, 0.032), (-0.07, -0.035, 0.0), WALNUT, rotation=(0, 0, -18)),
    ]


# Where each weapon's bore ends, in its parts' frame: the barrel's far end.
MUZZLES = {
    "ak47": (0.71, 0.02), "m4": (0.67, 0.0), "sniper": (0.75, 0.02), "shotgun": (0.63, 0.03),
    "mp5": (0.38, 0.01), "pistol": (0.103, 0.03), "revolver": (0.175, 0.032),
}
