"""The shop's five weapon models, built from boxes and cylinders.

Each weapon lies along x (muzzle towards +x), about 0.9 m long, centred on its object, which
turns slowly about y. The models are the weapon carousel's children, in carousel order.
"""

STEEL = [0.22, 0.23, 0.26, 1.0]
DARK_STEEL = [0.1, 0.1, 0.12, 1.0]
WOOD = [0.42, 0.24, 0.12, 1.0]
POLYMER = [0.16, 0.17, 0.15, 1.0]
TAN = [0.55, 0.47, 0.33, 1.0]


def material(name, color, texture="none"):
    return {"name": name, "baseColor": color, "emissive": [0, 0, 0, 1], "texture": texture, "textureScale": 1.0,
            "vertexColors": False}


def part(ident, name, shape, size, position, color, rotation=None, texture="none"):
    made = {"id": ident, "name": name, "position": [round(v, 3) for v in position]}
    if rotation:
        made["rotation"] = list(rotation)
    made["components"] = [
        {"type": "MeshFilter", "fields": {"shape": shape, "size": [round(v, 3) for v in size]}},
        {"type": "MeshRenderer", "fields": {"materials": [material(name.lower(), color, texture)]}},
    ]
    return made


def box(ident, name, size, position, color, texture="none"):
    return part(ident, name, "box", size, position, color, texture=texture)


def tube(ident, name, diameter, length, position, color):
    """A cylinder lying along x."""
    return part(ident, name, "cylinder", (diameter, length, diameter), position, color, rotation=(0, 0, 90))


def weapon(ident, name, parts, active):
    made = {"id": ident, "name": name, "rotation": [0.0, -25.0, 0.0]}
    if not active:
        made["active"] = False
    made["components"] = [{"type": "WeaponRotation", "fields": {"rotationSpeed": -20.0}}]
    made["children"] = parts
    return made


def ak47():
    p = "shop.ak47"
    return weapon(p, "ak47", [
        box(f"{p}.receiver", "Receiver", (0.42, 0.1, 0.07), (0.0, 0.0, 0.0), STEEL),
        box(f"{p}.handguard", "Handguard", (0.2, 0.07, 0.075), (0.3, -0.01, 0.0), WOOD, "planks"),
        tube(f"{p}.barrel", "Barrel", 0.028, 0.32, (0.55, 0.02, 0.0), DARK_STEEL),
        tube(f"{p}.gasTube", "Gas Tube", 0.03, 0.2, (0.3, 0.055, 0.0), DARK_STEEL),
        box(f"{p}.magazine", "Magazine", (0.08, 0.22, 0.05), (0.08, -0.14, 0.0), DARK_STEEL),
        box(f"{p}.grip", "Grip", (0.05, 0.13, 0.05), (-0.1, -0.1, 0.0), WOOD),
        box(f"{p}.stock", "Stock", (0.3, 0.08, 0.05), (-0.35, -0.03, 0.0), WOOD, "planks"),
    ], True)


def m4():
    p = "shop.m4"
    return weapon(p, "m4", [
        box(f"{p}.receiver", "Receiver", (0.36, 0.1, 0.07), (0.0, 0.0, 0.0), POLYMER),
        box(f"{p}.rail", "Rail", (0.5, 0.025, 0.05), (0.1, 0.065, 0.0), DARK_STEEL),
        box(f"{p}.handguard", "Handguard", (0.26, 0.08, 0.08), (0.3, 0.0, 0.0), POLYMER),
        tube(f"{p}.barrel", "Barrel", 0.026, 0.24, (0.55, 0.0, 0.0), DARK_STEEL),
        box(f"{p}.sight", "Sight", (0.06, 0.05, 0.04), (-0.05, 0.1, 0.0), DARK_STEEL),
        box(f"{p}.magazine", "Magazine", (0.07, 0.2, 0.05), (0.05, -0.14, 0.0), DARK_STEEL),
        box(f"{p}.grip", "Grip", (0.05, 0.12, 0.05), (-0.12, -0.1, 0.0), POLYMER),
        box(f"{p}.stock", "Stock", (0.24, 0.09, 0.05), (-0.32, -0.02, 0.0), POLYMER),
    ], False)


def sniper():
    p = "shop.sniper"
    return weapon(p, "sniper", [
        box(f"{p}.body", "Body", (0.5, 0.09, 0.07), (0.0, 0.0, 0.0), TAN),
        tube(f"{p}.barrel", "Barrel", 0.03, 0.5, (0.5, 0.02, 0.0), DARK_STEEL),
        tube(f"{p}.scope", "Scope", 0.06, 0.3, (0.02, 0.1, 0.0), DARK_STEEL),
        tube(f"{p}.scopeFront", "Scope Front", 0.08, 0.05, (0.18, 0.1, 0.0), DARK_STEEL),
        box(f"{p}.magazine", "Magazine", (0.07, 0.08, 0.05), (0.05, -0.08, 0.0), DARK_STEEL),
        box(f"{p}.grip", "Grip", (0.05, 0.12, 0.05), (-0.15, -0.09, 0.0), TAN),
        box(f"{p}.stock", "Stock", (0.3, 0.12, 0.05), (-0.38, -0.02, 0.0), TAN),
        box(f"{p}.bipod", "Bipod", (0.02, 0.16, 0.12), (0.35, -0.1, 0.0), DARK_STEEL),
    ], False)


def shotgun():
    p = "shop.shotgun"
    return weapon(p, "shotgun", [
        box(f"{p}.receiver", "Receiver", (0.26, 0.1, 0.07), (0.0, 0.0, 0.0), DARK_STEEL),
        tube(f"{p}.barrel", "Barrel", 0.045, 0.5, (0.38, 0.03, 0.0), STEEL),
        tube(f"{p}.tube", "Magazine Tube", 0.04, 0.42, (0.34, -0.02, 0.0), DARK_STEEL),
        box(f"{p}.pump", "Pump", (0.16, 0.06, 0.07), (0.3, -0.02, 0.0), WOOD, "planks"),
        box(f"{p}.grip", "Grip", (0.05, 0.12, 0.05), (-0.12, -0.09, 0.0), WOOD),
        box(f"{p}.stock", "Stock", (0.32, 0.1, 0.055), (-0.3, -0.03, 0.0), WOOD, "planks"),
    ], False)


def mp5():
    p = "shop.mp5"
    return weapon(p, "mp5", [
        box(f"{p}.receiver", "Receiver", (0.34, 0.09, 0.065), (0.0, 0.0, 0.0), DARK_STEEL),
        box(f"{p}.handguard", "Handguard", (0.14, 0.08, 0.075), (0.22, -0.005, 0.0), POLYMER),
        tube(f"{p}.barrel", "Barrel", 0.03, 0.1, (0.33, 0.01, 0.0), STEEL),
        box(f"{p}.magazine", "Magazine", (0.05, 0.2, 0.045), (0.08, -0.14, 0.0), DARK_STEEL),
        box(f"{p}.grip", "Grip", (0.05, 0.12, 0.05), (-0.08, -0.09, 0.0), POLYMER),
        box(f"{p}.stock", "Stock", (0.18, 0.04, 0.04), (-0.26, 0.0, 0.0), STEEL),
        box(f"{p}.sight", "Sight", (0.04, 0.05, 0.04), (-0.05, 0.07, 0.0), DARK_STEEL),
    ], False)


def weapons():
    return [ak47(), m4(), sniper(), shotgun(), mp5()]

