"""The characters' skinned meshes: a skeleton of named bones and a smooth skin over it, each limb a
lathed tube whose rings are weighted between the bone it hangs from and its neighbours, so a bent
knee or elbow folds the skin instead of splitting it. Read by make_bodies.py.

A character faces -z, y up, its feet on y = 0; every bone's bind rotation is the identity, so a bone's
bind pose is its offset from its parent. The bone names are the parts the animation clips move."""

import math

# The sub-meshes, in order; the scene's materials for the body come in this order.
PARTS = ("skin", "clothes", "trousers")
SKIN, CLOTHES, TROUSERS = range(3)


def hash3(x, y, z, seed):
    h = (int(x * 7919) * 374761393 + int(y * 7919) * 668265263 + int(z * 7919) * 1274126177 + seed * 2246822519)
    h &= 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return (h & 0xFFFF) / float(0xFFFF)


def blotches(p, scale, seed):
    """Soft patches in [0, 1] over a surface: a few sines at odd angles, so neighbours agree."""
    x, y, z = (c * scale for c in p)
    v = math.sin(x * 1.7 + y * 0.9 + seed) + math.sin(y * 2.3 - z * 1.3 + seed * 2.1) + math.sin(z * 1.9 + x * 1.1)
    return min(1.0, max(0.0, v / 3.0 * 0.5 + 0.5))


class Skeleton:
    def __init__(self):
        self.bones = []  # (name, parent index or -1, local offset)
        self.world = []

    def add(self, name, parent, offset):
        index = len(self.bones)
        parent_index = -1 if parent is None else self.index(parent)
        base = (0.0, 0.0, 0.0) if parent_index < 0 else self.world[parent_index]
        self.bones.append((name, parent_index, tuple(offset)))
        self.world.append(tuple(b + o for b, o in zip(base, offset)))
        return index

    def index(self, name):
        return [b[0] for b in self.bones].index(name)

    def at(self, name):
        return self.world[self.index(name)]


class Builder:
    def __init__(self, skeleton):
        self.skeleton = skeleton
        self.positions = []
        self.colors = []
        self.influences = []  # [(bone index, weight), ...] per vertex
        self.triangles = [[] for _ in PARTS]

    def vertex(self, p, weights, color):
        self.positions.append(tuple(p))
        self.colors.append(tuple(color))
        total = sum(w for _, w in weights)
        merged = {}
        for bone, w in weights:
            merged[bone] = merged.get(bone, 0.0) + w / total
        self.influences.append(sorted(merged.items(), key=lambda item: -item[1])[:4])
        return len(self.positions) - 1

    def tube(self, part, start, end, profile, weights, shade, sides=12, side_axis=(1.0, 0.0, 0.0)):
        """A closed tube from start to end: profile is [(t, half width, half depth)], t from 0 at start
        to 1 at end; a ring of zero size is a pole (one vertex). weights(t) gives the ring's
        influences; shade(point) the vertex colour."""
        axis = tuple(e - s for s, e in zip(start, end))
        length = math.sqrt(sum(a * a for a in axis))
        d = tuple(a / length for a in axis)
        dot = sum(a * b for a, b in zip(side_axis, d))
        u = tuple(a - dot * b for a, b in zip(side_axis, d))
        ul = math.sqrt(sum(a * a for a in u))
        u = tuple(a / ul for a in u)
        # v = d x u: the ring runs from u towards v, so with the rings in order along d every
        # triangle faces out.
        v = (d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0])
        rings = []
        for t, half_w, half_d in profile:
            centre = tuple(s + a * t for s, a in zip(start, axis))
            influence = weights(t)
            if half_w <= 1e-6 and half_d <= 1e-6:
                rings.append([self.vertex(centre, influence, shade(centre))])
                continue
            ring = []
            for k in range(sides):
                angle = 2.0 * math.pi * k / sides
                c, s = math.cos(angle), math.sin(angle)
                p = tuple(m + ui * c * half_w + vi * s * half_d for m, ui, vi in zip(centre, u, v))
                ring.append(self.vertex(p, influence, shade(p)))
            rings.append(ring)
        tris = self.triangles[part]
        for a, b in zip(rings, rings[1:]):
            if len(a) == 1 and len(b) == 1:
                continue
            for k in range(sides):
                k2 = (k + 1) % sides
                if len(a) == 1:
                    tris.append((a[0], b[k2], b[k]))
                elif len(b) == 1:
                    tris.append((a[k], a[k2], b[0]))
                else:
                    tris.append((a[k], a[k2], b[k2]))
                    tris.append((a[k], b[k2], b[k]))


def blend(first, second, t0, t1):
    """Influences that pass from bone first to bone second between t0 and t1, smoothly."""
    def weights(t):
        if t <= t0:
            return [(first, 1.0)]
        if t >= t1:
            return [(second, 1.0)]
        x = (t - t0) / (t1 - t0)
        x = x * x * (3 - 2 * x)
        return [(first, 1.0 - x), (second, x)]
    return weights


def rounded(samples, ends):
    """A profile from [(t, half width, half depth)] with rounded caps: poles ends past each end."""
    first, last = samples[0], samples[-1]
    cap = [(1.0, 0.0), (0.5, math.sqrt(0.75)), (0.15, math.sqrt(1.0 - 0.15 ** 2))]  # (distance out, size)
    out = [(first[0] - ends * k, first[1] * f, first[2] * f) for k, f in cap]
    out.extend(samples)
    out.extend((last[0] + ends * k, last[1] * f, last[2] * f) for k, f in reversed(cap))
    return out


def character(look):
    """The skeleton and skin of one character from its proportions (see CHARACTERS in make_bodies)."""
    s = look["scale"]
    head = look.get("head", 1.0)
    belly = look.get("belly", 1.0)
    thin = look.get("thin", 1.0)

    def r(value):
        return value * s

    sk = Skeleton()
    hips = sk.add("Hips", None, (0, r(0.95), 0))
    torso = sk.add("Torso", "Hips", (0, r(0.3), 0))
    head_bone = sk.add("Head", "Torso", (0, r(0.42), 0))
    for side, sign in (("L", -1.0), ("R", 1.0)):
        sk.add("Arm" + side, "Torso", (sign * r(0.25), r(0.22), 0))
        sk.add("Forearm" + side, "Arm" + side, (0, -r(0.29), 0))
    for side, sign in (("L", -1.0), ("R", 1.0)):
        sk.add("Leg" + side, "Hips", (sign * r(0.11), 0, 0))
        sk.add("Shin" + side, "Leg" + side, (0, -r(0.45), 0))

    b = Builder(sk)
    seed = look.get("seed", 1)
    skin_rot = look.get("rot", 0.0)  # how far the skin has gone: blotches, sunken eyes

    def skin_shade(p):
        patch = blotches(p, 9.0, seed)
        dark = 1.0 - skin_rot * 0.35 * patch
        bruise = skin_rot * 0.12 * blotches(p, 23.0, seed + 3)
        return (dark, dark - bruise, dark - bruise * 0.6, 1.0)

    def face_shade(p):
        base = list(skin_shade(p))
        hx, hy, hz = sk.at("Head")
        # The eye sockets and the mouth: hollows on the face side (-z).
        for ex in (-0.045, 0.045):
            dx, dy = (p[0] - hx) / s - ex * head, (p[1] - hy) / s - 0.14 * head
            if p[2] < hz and dx * dx + dy * dy < (0.03 * head) ** 2:
                k = 1.0 - look.get("sockets", 0.3)
                base[:3] = [c * k for c in base[:3]]
        dx, dy = (p[0] - hx) / s, (p[1] - hy) / s - 0.065 * head
        if p[2] < hz and (dx / 1.6) ** 2 + dy * dy < (0.02 * head) ** 2:
            k = 1.0 - look.get("mouth", 0.3)
            base[:3] = [base[0] * k, base[1] * k * 0.8, base[2] * k * 0.8]
        return tuple(base)

    def cloth_shade(stain):
        def shade(p):
            fold = 0.88 + 0.12 * blotches(p, 31.0, seed + 7)
            blood = stain * max(0.0, blotches(p, 6.0, seed + 11) - 0.55) / 0.45
            return (fold, fold * (1.0 - blood * 0.65), fold * (1.0 - blood * 0.6), 1.0)
        return shade

    stain = look.get("blood", 0.0)

    # The trunk: pelvis and belly on the hips, chest and shoulders on the torso.
    hx, hy, _ = sk.at("Hips")
    top = sk.at("Head")[1] - r(0.06)
    bottom = hy - r(0.1)
    span = top - bottom
    w, d = r(0.17) * thin, r(0.11) * thin
    trunk = [(-0.06, 0.0, 0.0), (-0.04, w * 0.6, d * 0.6), (0.0, w, d * 1.05), (0.15, w * 1.02, d * 1.05 * belly),
             (0.32, w * 0.92, d * 1.15 * belly), (0.5, w * 1.05, d * 1.12 * (1 + (belly - 1) * 0.6)),
             (0.7, w * 1.18, d * 1.08), (0.86, w * 1.3, d * 0.98), (0.95, w * 0.95, d * 0.85),
             (1.0, w * 0.45, d * 0.55), (1.01, 0.0, 0.0)]
    b.tube(CLOTHES, (0, bottom, 0), (0, top, 0), trunk, blend(hips, torso, 0.18, 0.5), cloth_shade(stain), sides=14)
    # Trousers over the pelvis, so the waist shows a band where the shirt ends.
    b.tube(TROUSERS, (0, bottom - r(0.02), 0), (0, bottom + span * 0.22, 0),
           [(0.0, 0.0, 0.0), (0.02, w * 0.85, d * 0.9), (0.2, w * 1.04, d * 1.08), (0.7, w * 1.05, d * 1.1 * belly),
            (1.0, w * 0.99, d * 1.08 * belly), (1.02, 0.0, 0.0)],
           lambda t: [(hips, 1.0)], cloth_shade(stain * 0.5), sides=14)

    # Neck and head on the head bone, the neck's base bending with the torso.
    neck_base = (0, top - r(0.04), 0)
    hb = sk.at("Head")
    hw = r(0.105) * head
    b.tube(SKIN, neck_base, (0, hb[1] + r(0.05) * head, 0),
           [(0.0, 0.0, 0.0), (0.02, r(0.05), r(0.05)), (0.5, r(0.048), r(0.05)), (1.0, r(0.05), r(0.05)), (1.02, 0, 0)],
           blend(torso, head_bone, 0.2, 0.7), skin_shade, sides=10)
    jaw = look.get("jaw", 0.0)
    b.tube(SKIN, (0, hb[1] + r(0.01) * head, r(-0.01) * head), (0, hb[1] + r(0.3) * head, r(0.005) * head),
           [(0.0, 0.0, 0.0), (0.04, hw * 0.45, hw * 0.5), (0.14, hw * (0.72 + jaw * 0.1), hw * 0.82),
            (0.35, hw * 0.88, hw * 1.0), (0.6, hw * 0.98, hw * 1.08), (0.8, hw * 0.9, hw * 1.0),
            (0.93, hw * 0.62, hw * 0.72), (1.0, 0.0, 0.0)],
           lambda t: [(head_bone, 1.0)], face_shade, sides=14)
    if look.get("hat"):
        b.tube(CLOTHES, (0, hb[1] + r(0.24) * head, 0), (0, hb[1] + r(0.36) * head, 0),
               [(0.0, 0.0, 0.0), (0.01, hw * 1.25, hw * 1.3), (0.12, hw * 1.25, hw * 1.3), (0.2, hw * 0.95, hw * 1.0),
                (0.95, hw * 0.98, hw * 1.02), (1.0, 0.0, 0.0)],
               lambda t: [(head_bone, 1.0)], cloth_shade(0.0), sides=14)

    for side in ("L", "R"):
        arm = sk.index("Arm" + side)
        fore = sk.index("Forearm" + side)
        shoulder = sk.at("Arm" + side)
        elbow = sk.at("Forearm" + side)
        wrist = (elbow[0], elbow[1] - r(0.26), elbow[2])
        aw = r(0.058) * thin
        cuff = look.get("cuff", 0.0)  # how much of the forearm the sleeve covers
        # The upper arm in its sleeve, folding at the elbow with the forearm.
        b.tube(CLOTHES, (shoulder[0], shoulder[1] + r(0.04), 0), elbow,
               rounded([(0.0, aw * 1.15, aw * 1.2), (0.5, aw * 1.02, aw * 1.05), (0.9, aw * 0.95, aw * 0.95),
                        (1.0, aw * 0.9, aw * 0.9)], ends=0.1),
               lambda t, a=arm, f=fore: blend(a, f, 0.85, 1.1)(t) if t > 0.5 else blend(torso, a, -0.08, 0.12)(t),
               cloth_shade(stain), sides=10)
        b.tube(SKIN, (elbow[0], elbow[1] + r(0.03), 0), wrist,
               rounded([(0.0, aw * 0.9, aw * 0.9), (0.3, aw * 0.86, aw * 0.82), (0.75, aw * 0.7, aw * 0.62),
                        (1.0, aw * 0.62, aw * 0.55)], ends=0.06),
               blend(arm, fore, -0.05, 0.18), skin_shade, sides=10)
        if cuff > 0.01:
            b.tube(CLOTHES, (elbow[0], elbow[1] + r(0.03), 0), (elbow[0], elbow[1] - r(0.26) * cuff, 0),
                   [(0.0, 0.0, 0.0), (0.02, aw * 0.97, aw * 0.97), (0.9, aw * 0.92, aw * 0.9), (1.0, aw * 0.93, aw * 0.9),
                    (1.01, 0.0, 0.0)],
                   blend(arm, fore, -0.05, 0.18), cloth_shade(stain), sides=10)
        # The hand: flat, fingers down, a little forward.
        hand_end = (wrist[0], wrist[1] - r(0.17), wrist[2] - r(0.015))
        b.tube(SKIN, wrist, hand_end,
               rounded([(0.0, aw * 0.62, aw * 0.4), (0.4, aw * 0.85, aw * 0.38), (0.8, aw * 0.75, aw * 0.32),
                        (1.0, aw * 0.55, aw * 0.26)], ends=0.12),
               lambda t, f=fore: [(f, 1.0)], skin_shade, sides=8)

    for side in ("L", "R"):
        leg = sk.index("Leg" + side)
        shin = sk.index("Shin" + side)
        hip = sk.at("Leg" + side)
        knee = sk.at("Shin" + side)
        ankle = (knee[0], r(0.08), 0)
        lw = r(0.085) * thin
        b.tube(TROUSERS, (hip[0], hip[1] + r(0.04), 0), knee,
               rounded([(0.0, lw * 1.1, lw * 1.12), (0.3, lw * 1.05, lw * 1.08), (0.75, lw * 0.86, lw * 0.88),
                        (1.0, lw * 0.75, lw * 0.78)], ends=0.06),
               lambda t, l=leg, n=shin: blend(l, n, 0.85, 1.1)(t) if t > 0.5 else blend(hips, l, -0.1, 0.15)(t),
               cloth_shade(stain * 0.6), sides=12)
        b.tube(TROUSERS, (knee[0], knee[1] + r(0.03), 0), ankle,
               rounded([(0.0, lw * 0.78, lw * 0.8), (0.3, lw * 0.8, lw * 0.86), (0.8, lw * 0.6, lw * 0.62),
                        (1.0, lw * 0.55, lw * 0.58)], ends=0.05),
               blend(leg, shin, -0.05, 0.15), cloth_shade(stain * 0.6), sides=12)
        # The foot points forward (-z) from the ankle, on the shin bone.
        shoe = look.get("shoe", 0.45)
        b.tube(TROUSERS, (ankle[0], r(0.045), r(0.05)), (ankle[0], r(0.04), r(-0.17)),
               rounded([(0.0, lw * 0.55, r(0.045)), (0.5, lw * 0.62, r(0.04)), (1.0, lw * 0.55, r(0.03))], ends=0.12),
               lambda t, n=shin: [(n, 1.0)], lambda p: (shoe, shoe, shoe, 1.0), sides=10, side_axis=(1.0, 0.0, 0.0))
    return sk, b
