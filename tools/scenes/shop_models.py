"""The shop's five weapon models, built from the weapons' parts (gun_parts.py).

Each weapon lies along x (muzzle towards +x), about 0.9 m long, centred on its object, which
turns slowly about y. The models are the weapon carousel's children, in carousel order.
"""

import gun_parts


def weapon(ident, name, parts, active):
    made = {"id": ident, "name": name, "rotation": [0.0, -25.0, 0.0]}
    if not active:
        made["active"] = False
    made["components"] = [{"type": "WeaponRotation", "fields": {"rotationSpeed": -20.0}}]
    made["children"] = parts
    return made


# In carousel order; the first shows while the others wait their turn.
CAROUSEL = [("ak47", gun_parts.ak47), ("m4", gun_parts.m4), ("sniper", gun_parts.sniper),
            ("shotgun", gun_parts.shotgun), ("mp5", gun_parts.mp5)]


def weapons():
    return [weapon(f"shop.{name}", name, parts(f"shop.{name}"), index == 0)
            for index, (name, parts) in enumerate(CAROUSEL)]
