#!/usr/bin/env python3
"""Builds the ragdoll humans of the catalogue: the pictures of every body part of the seven
characters, the bone pictures under the flesh, the team flag, the attack-range ring and its
pulse, the molten-plastic drop, the catalogue icons and the templates
resources/Items/Characters/<Id>.json.

    python3 scripts/make-humans.py            # writes under resources/

A human is about 1.1 units tall with a head 0.22 across, drawn at 100 px per unit in the house
style (scripts/make-materials.py): flat shapes with a 2 px dark outline, a light rim on the
upper left and a shade rim on the lower right. Every limb is a capsule whose round ends are
centred on its joints, so a bent joint never opens a gap between two pictures. The template
faces right. The output is deterministic, so running it again changes nothing.

The template's root object is the head (it carries HumanController); the other thirteen parts
are its direct children in a fixed order, each with its body, collider, limited hinge to its
neighbour, constant force and body-part component.
"""
import importlib.util
import math
import os

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_materials", os.path.join(_here, "make-materials.py"))
mm = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(mm)

OUTLINE, OW = mm.OUTLINE, mm.OW
r3, poly, line, circle, ellipse, grad, sprite, write_json = mm.r3, mm.poly, mm.line, mm.circle, mm.ellipse, mm.grad, mm.sprite, mm.write_json
vec, colour = mm.vec, mm.colour

SORTING_LAYER = "Characters"

# ------------------------------------------------------------------ geometry helpers


def arc(cx, cy, r, a0, a1, n):
    """Points on a circle from angle a0 to a1 (degrees), n segments."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
            for i in range(n + 1)]


def hull(points):
    """Convex hull, counter-clockwise, starting from the lowest-left point."""
    p = sorted(set((round(x, 5), round(y, 5)) for x, y in points))
    if len(p) < 3:
        return p

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for q in p:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], q) <= 0:
            lower.pop()
        lower.append(q)
    for q in reversed(p):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], q) <= 0:
            upper.pop()
        upper.append(q)
    return lower[:-1] + upper[:-1]


def disc(cx, cy, r, n=28):
    return arc(cx, cy, r, 0, 360, n)[:-1]


def capsule(p0, p1, r, r1=None):
    """The outline of two discs (at the two joints) and the band between them."""
    return hull(disc(p0[0], p0[1], r) + disc(p1[0], p1[1], r if r1 is None else r1))


def round_box(x0, y0, x1, y1, rad, n=6):
    pts = []
    for cx, cy, a in ((x1 - rad, y1 - rad, 0), (x0 + rad, y1 - rad, 90), (x0 + rad, y0 + rad, 180), (x1 - rad, y0 + rad, 270)):
        pts += arc(cx, cy, rad, a, a + 90, n)
    return pts


def area(points):
    return sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points))) / 2


def bounds_of(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def rims(outline, t=0.018, hi=0.24, sh=0.2):
    """The light rim along the upper-left edge and the shade rim along the lower-right edge of
    an outline: a large box with the outline shifted away cut out of it, clipped to the body."""
    x0, y0, x1, y1 = bounds_of(outline)
    box = [(x0 - 0.1, y0 - 0.1), (x1 + 0.1, y0 - 0.1), (x1 + 0.1, y1 + 0.1), (x0 - 0.1, y1 + 0.1)]
    inner = list(outline) if area(outline) < 0 else list(reversed(outline))
    out = []
    for dx, dy, fill, op in ((t, -t, "#ffffff", hi), (-t, t, "#000000", sh)):
        moved = [(x + dx, y + dy) for x, y in inner]
        out.append(poly(box + [box[0]] + moved + [moved[0]], fill=fill, opacity=op, clip=True))
    return out


def body_shape(outline, base, light):
    x0, y0, x1, y1 = bounds_of(outline)
    return poly(outline, stroke=OUTLINE, gradient=grad(light, base, (x0, y1), (x1, y0)))


def mix(c, k):
    """Colour c scaled toward black by k (k < 1) or toward white (k > 1)."""
    c = c.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    if k <= 1:
        rgb = [round(v * k) for v in rgb]
    else:
        rgb = [round(v + (255 - v) * (k - 1)) for v in rgb]
    return "#%02x%02x%02x" % tuple(max(0, min(255, v)) for v in rgb) + (c[6:8] if len(c) == 8 else "")


def shift_shape(s, dx, dy):
    s = dict(s)
    for k in ("x", "cx"):
        if k in s:
            s[k] = r3(s[k] + dx)
    for k in ("y", "cy"):
        if k in s:
            s[k] = r3(s[k] + dy)
    if "points" in s:
        s["points"] = [[r3(x + dx), r3(y + dy)] for x, y in s["points"]]
    if "gradient" in s:
        g = dict(s["gradient"])
        for k in ("start", "end"):
            if k in g:
                g[k] = [r3(g[k][0] + dx), r3(g[k][1] + dy)]
        s["gradient"] = g
    return s


# ------------------------------------------------------------------ the skeleton
#
# Positions are relative to the head (the template's root), y up, facing right. Anchors are in
# the part's own space. Hinge angles follow the physics joint: the angle of the connected body
# less the part's own, so a limb swinging forward (counter-clockwise when facing right) has a
# negative angle: knees bend only backward, elbows only forward, the neck and spine a little.

HEAD_R = 0.11

# name: (bodyType, position, connected part, anchor, (lower, upper) limits)
SKELETON = [
    ("Head", "Head", (0.0, 0.0), "UpperBody", (0.0, -0.1), (-20, 20)),
    ("UpperBody", "UpperBody", (0.0, -0.19), None, None, None),
    ("MiddleBody", "MiddleBody", (0.0, -0.31), "UpperBody", (0.0, 0.05), (-15, 15)),
    ("LowerBody", "LowerBody", (0.0, -0.415), "MiddleBody", (0.0, 0.05), (-15, 15)),
    ("ArmBack", "Arm", (0.0, -0.245), "UpperBody", (0.0, 0.09), (-170, 60)),
    ("HandBack", "Hand", (0.0, -0.44), "ArmBack", (0.0, 0.1), (-140, 0)),
    ("UpperLegBack", "UpperLeg", (0.0, -0.555), "LowerBody", (0.0, 0.1), (-110, 30)),
    ("LowerLegBack", "LowerLeg", (0.0, -0.78), "UpperLegBack", (0.0, 0.11), (-2, 120)),
    ("FootBack", "Foot", (0.03, -0.955), "LowerLegBack", (-0.03, 0.06), (-25, 25)),
    ("ArmFront", "Arm", (0.0, -0.245), "UpperBody", (0.0, 0.09), (-170, 60)),
    ("HandFront", "Hand", (0.0, -0.44), "ArmFront", (0.0, 0.1), (-140, 0)),
    ("UpperLegFront", "UpperLeg", (0.0, -0.555), "LowerBody", (0.0, 0.1), (-110, 30)),
    ("LowerLegFront", "LowerLeg", (0.0, -0.78), "UpperLegFront", (0.0, 0.11), (-2, 120)),
    ("FootFront", "Foot", (0.03, -0.955), "LowerLegFront", (-0.03, 0.06), (-25, 25)),
]
PART_NAMES = [s[0] for s in SKELETON]
CHILD_NAMES = PART_NAMES[1:]
POS = {s[0]: s[2] for s in SKELETON}
TYPE = {s[0]: s[1] for s in SKELETON}

# Drawing order inside the "Characters" sorting layer: back limbs, torso, head, front legs,
# front arm. Steps of three leave room for the bone picture below a part (order - 1) and the
# ice overlay above it (order + 1).
ORDER = {
    "HandBack": 3, "ArmBack": 6, "FootBack": 9, "LowerLegBack": 12, "UpperLegBack": 15,
    "LowerBody": 18, "MiddleBody": 21, "UpperBody": 24, "Head": 27,
    "FootFront": 30, "LowerLegFront": 33, "UpperLegFront": 36, "HandFront": 39, "ArmFront": 42,
}

# Picture radii of the limbs and widths of the torso parts.
R_ARM, R_HAND, R_FIST, R_THIGH, R_SHIN, R_ANKLE = 0.036, 0.032, 0.04, 0.047, 0.04, 0.04


def joints(name):
    """The joint points of a part in its own space: (top, bottom)."""
    t = TYPE[name]
    return {
        "Arm": ((0.0, 0.09), (0.0, -0.095)),
        "Hand": ((0.0, 0.1), (0.0, -0.09)),
        "UpperLeg": ((0.0, 0.1), (0.0, -0.115)),
        "LowerLeg": ((0.0, 0.11), (0.0, -0.115)),
    }.get(t)


def outline_of(name):
    t = TYPE[name]
    if t == "Head":
        return disc(0, 0, HEAD_R, 40)
    if t == "UpperBody":
        return round_box(-0.095, -0.085, 0.095, 0.09, 0.055)
    if t == "MiddleBody":
        return round_box(-0.083, -0.06, 0.083, 0.085, 0.035)
    if t == "LowerBody":
        return round_box(-0.088, -0.09, 0.088, 0.085, 0.045)
    if t == "Arm":
        a, b = joints(name)
        return capsule(a, b, R_ARM)
    if t == "Hand":
        a, _ = joints(name)
        return capsule(a, (0.008, -0.095), R_HAND, R_FIST)
    if t == "UpperLeg":
        a, b = joints(name)
        return capsule(a, b, R_THIGH, R_SHIN + 0.002)
    if t == "LowerLeg":
        a, b = joints(name)
        return capsule(a, b, R_SHIN, R_ANKLE - 0.004)
    if t == "Foot":
        return hull(disc(-0.03, 0.06, R_ANKLE - 0.004) + round_box(-0.075, -0.035, 0.09, 0.02, 0.025))
    raise ValueError(name)


def collider(name):
    t = TYPE[name]
    if t == "Head":
        return {"type": "CircleCollider2D", "radius": 0.1}
    if t == "UpperBody":
        return {"type": "BoxCollider2D", "size": vec(0.17, 0.14)}
    if t == "MiddleBody":
        return {"type": "BoxCollider2D", "size": vec(0.15, 0.1)}
    if t == "LowerBody":
        return {"type": "BoxCollider2D", "size": vec(0.16, 0.1)}
    if t == "Arm":
        return {"type": "CapsuleCollider2D", "size": vec(0.06, 0.2)}
    if t == "Hand":
        return {"type": "CapsuleCollider2D", "size": vec(0.056, 0.22), "offset": vec(0, -0.01)}
    if t == "UpperLeg":
        return {"type": "CapsuleCollider2D", "size": vec(0.076, 0.24), "offset": vec(0, -0.008)}
    if t == "LowerLeg":
        return {"type": "CapsuleCollider2D", "size": vec(0.066, 0.24)}
    if t == "Foot":
        return {"type": "BoxCollider2D", "size": vec(0.15, 0.06), "offset": vec(0, -0.005)}
    raise ValueError(name)


# ------------------------------------------------------------------ the characters
#
# Each character: its body-part component, its material look and per part kind (base, light)
# colours; the head and any costume are drawn by its own functions below.

CHARACTERS = {
    "TomatoMan2": {"family": "BodyPartTomato", "look": "flesh", "bone": True, "colours": {
        "Head": ("#e63946", "#ff6b6b"), "UpperBody": ("#e63946", "#ff6b6b"), "MiddleBody": ("#e63946", "#ff6b6b"),
        "LowerBody": ("#d62f3c", "#ff6b6b"), "Arm": ("#e63946", "#ff6b6b"), "Hand": ("#e63946", "#ff6b6b"),
        "UpperLeg": ("#e63946", "#ff6b6b"), "LowerLeg": ("#e63946", "#ff6b6b"), "Foot": ("#386641", "#6a994e")}},
    "PlasticMan2": {"family": "BodyPartPlastic", "look": "plastic", "bone": False, "molten": True, "colours": {
        "Head": ("#f9c74f", "#ffe28a"), "UpperBody": ("#4895ef", "#8ec5ff"), "MiddleBody": ("#4895ef", "#8ec5ff"),
        "LowerBody": ("#3a6fc4", "#6fa8f0"), "Arm": ("#4895ef", "#8ec5ff"), "Hand": ("#f9c74f", "#ffe28a"),
        "UpperLeg": ("#3a6fc4", "#6fa8f0"), "LowerLeg": ("#3a6fc4", "#6fa8f0"), "Foot": ("#f94144", "#ff7b7d")}},
    "WoodMan": {"family": "BodyPartWood", "look": "wood", "bone": False, "colours": {
        k: ("#a0673a", "#c68b59") for k in ("Head", "UpperBody", "MiddleBody", "LowerBody", "Arm", "Hand", "UpperLeg", "LowerLeg", "Foot")}},
    "MetalMan": {"family": "BodypartMetal", "look": "metal", "bone": False, "colours": {
        "Head": ("#8d99ae", "#b8c2cc"), "UpperBody": ("#8d99ae", "#b8c2cc"), "MiddleBody": ("#6c7789", "#9aa5b5"),
        "LowerBody": ("#8d99ae", "#b8c2cc"), "Arm": ("#8d99ae", "#b8c2cc"), "Hand": ("#6c7789", "#9aa5b5"),
        "UpperLeg": ("#8d99ae", "#b8c2cc"), "LowerLeg": ("#8d99ae", "#b8c2cc"), "Foot": ("#5d687a", "#8d99ae")}},
    "AppleCat2": {"family": "BodyPartTomato", "look": "flesh", "bone": True, "colours": {
        "Head": ("#f4a261", "#ffc58f"), "UpperBody": ("#d62828", "#f25c54"), "MiddleBody": ("#d62828", "#f25c54"),
        "LowerBody": ("#c11f1f", "#ef4f47"), "Arm": ("#f4a261", "#ffc58f"), "Hand": ("#f4a261", "#ffc58f"),
        "UpperLeg": ("#d62828", "#f25c54"), "LowerLeg": ("#f4a261", "#ffc58f"), "Foot": ("#6a994e", "#8ab35f")}},
    "BananaCat2": {"family": "BodyPartTomato", "look": "flesh", "bone": True, "colours": {
        "Head": ("#ffd60a", "#ffe866"), "UpperBody": ("#ffd60a", "#ffe866"), "MiddleBody": ("#ffd60a", "#ffe866"),
        "LowerBody": ("#f2c200", "#ffe04d"), "Arm": ("#ced4da", "#e9ecef"), "Hand": ("#ced4da", "#e9ecef"),
        "UpperLeg": ("#ffd60a", "#ffe866"), "LowerLeg": ("#ced4da", "#e9ecef"), "Foot": ("#7f5539", "#9c6b4a")}},
    "ZombieMan": {"family": "BodyPartZombie", "look": "zombie", "bone": True, "colours": {
        "Head": ("#7fa35f", "#a3c585"), "UpperBody": ("#5e548e", "#8378b5"), "MiddleBody": ("#5e548e", "#8378b5"),
        "LowerBody": ("#3d405b", "#5c6085"), "Arm": ("#7fa35f", "#a3c585"), "Hand": ("#7fa35f", "#a3c585"),
        "UpperLeg": ("#3d405b", "#5c6085"), "LowerLeg": ("#3d405b", "#5c6085"), "Foot": ("#4a3728", "#6b5240")}},
}
ORDER_OF_CHARACTERS = ["TomatoMan2", "PlasticMan2", "WoodMan", "MetalMan", "AppleCat2", "BananaCat2", "ZombieMan"]

BACK_SHADE = 0.8  # back limbs are darker, so the two sides read apart


def is_back(name):
    return name.endswith("Back")


def part_colours(char, name):
    base, light = CHARACTERS[char]["colours"][TYPE[name]]
    if is_back(name):
        return mix(base, BACK_SHADE), mix(light, BACK_SHADE)
    return base, light


# ------------------------------------------------------------------ decorations by material


def wood_grain(name, outline):
    x0, y0, x1, y1 = bounds_of(outline)
    out = []
    seed = sum(ord(c) for c in name)
    n = 3 if (x1 - x0) > 0.12 else 2
    for i in range(n):
        x = x0 + (x1 - x0) * (i + 1) / (n + 1)
        pts = []
        steps = 8
        for k in range(steps + 1):
            y = y0 + (y1 - y0) * k / steps
            pts.append((x + 0.006 * math.sin(k * 1.3 + seed + i * 2.1), y))
        out.append(line(pts, "#7a4a26", 0.005, clip=True, opacity=0.55))
    if TYPE[name] in ("UpperBody", "UpperLeg", "Head"):
        cx, cy = (x0 + x1) / 2 + 0.02, (y0 + y1) / 2 + 0.01
        out.append(ellipse(cx, cy, 0.012, 0.02, fill="#7a4a26", opacity=0.6, clip=True))
    return out


def metal_trim(name, outline):
    x0, y0, x1, y1 = bounds_of(outline)
    out = []
    w = x1 - x0
    # A sharp highlight streak near the upper-left edge.
    out.append(poly([(x0 + w * 0.18, y1), (x0 + w * 0.3, y1), (x0 + w * 0.3, y0), (x0 + w * 0.18, y0)],
                    fill="#edf2f4", opacity=0.55, clip=True))
    t = TYPE[name]
    if t in ("UpperBody", "MiddleBody", "LowerBody"):
        out.append(line([(x0, y0 + 0.02), (x1, y0 + 0.02)], "#5d687a", 0.006, clip=True))
        for x in (x0 + 0.025, x1 - 0.025):
            out.append(circle(x, y1 - 0.03, 0.009, fill="#edf2f4", stroke=OUTLINE, sw=0.006))
    elif t in ("Arm", "UpperLeg", "LowerLeg"):
        out.append(line([(x0, (y0 + y1) / 2), (x1, (y0 + y1) / 2)], "#5d687a", 0.006, clip=True))
    return out


def plastic_gloss(name, outline):
    x0, y0, x1, y1 = bounds_of(outline)
    w, h = x1 - x0, y1 - y0
    return [ellipse(x0 + w * 0.32, y0 + h * 0.7, w * 0.12, h * 0.2, fill="#ffffff", opacity=0.5, clip=True)]


def zombie_rot(name, outline):
    x0, y0, x1, y1 = bounds_of(outline)
    out = []
    t = TYPE[name]
    if t in ("Arm", "Hand", "Head"):
        out.append(ellipse((x0 + x1) / 2 + 0.01, y0 + (y1 - y0) * 0.35, 0.016, 0.022, fill="#4f6b3a", opacity=0.6, clip=True))
    if t in ("UpperBody", "MiddleBody"):
        # A torn shirt: ragged hem and a patch of skin through a rip.
        rag = [(x0 - 0.01, y0 - 0.01), (x1 + 0.01, y0 - 0.01), (x1 + 0.01, y0 + 0.02), (x1 - 0.03, y0 + 0.035), (x1 - 0.06, y0 + 0.015),
               (x0 + 0.08, y0 + 0.04), (x0 + 0.04, y0 + 0.012), (x0 - 0.01, y0 + 0.03)]
        out.append(poly(rag, fill="#7fa35f", clip=True))
        out.append(poly([(0.01, 0.03), (0.04, 0.0), (0.03, -0.03), (0.0, -0.01)], fill="#7fa35f", clip=True))
    if t in ("UpperLeg", "LowerLeg") and t == "LowerLeg":
        rag = [(x0 - 0.01, y0 - 0.01), (x1 + 0.01, y0 - 0.01), (x1 + 0.01, y0 + 0.05), (x1 - 0.02, y0 + 0.07), (x0 + 0.03, y0 + 0.05),
               (x0 - 0.01, y0 + 0.08)]
        out.append(poly(rag, fill="#7fa35f", clip=True))
    return out


def costume(char, name, outline):
    """Extra marks of a costume on a part (clipped to the part)."""
    t = TYPE[name]
    x0, y0, x1, y1 = bounds_of(outline)
    out = []
    if char == "TomatoMan2" and t == "UpperBody":
        out.append(ellipse(-0.03, 0.02, 0.03, 0.05, rot=-20, fill="#ffffff", opacity=0.18, clip=True))
    if char == "AppleCat2":
        if t == "UpperBody":
            # The apple's round shoulder and a shine.
            out.append(ellipse(-0.04, 0.03, 0.025, 0.04, rot=-25, fill="#ffffff", opacity=0.3, clip=True))
        if t == "LowerBody":
            out.append(poly([(x0 - 0.01, y0 - 0.01), (x1 + 0.01, y0 - 0.01), (x1 + 0.01, y0 + 0.03), (x0 - 0.01, y0 + 0.03)],
                            fill="#8c1c13", opacity=0.5, clip=True))
        if t in ("Arm", "LowerLeg"):
            # Cat fur: two short stripes.
            for k in (0.3, 0.6):
                y = y0 + (y1 - y0) * k
                out.append(line([(x0, y + 0.01), (x0 + (x1 - x0) * 0.45, y)], "#e07a2f", 0.008, clip=True))
    if char == "BananaCat2":
        if t in ("UpperBody", "MiddleBody", "LowerBody", "UpperLeg"):
            # The peel's ridges.
            for k in (0.3, 0.7):
                x = x0 + (x1 - x0) * k
                out.append(line([(x, y0), (x + 0.004, y1)], "#d4a017", 0.006, clip=True, opacity=0.8))
        if t == "LowerBody":
            out.append(poly([(x0 - 0.01, y0 - 0.01), (x1 + 0.01, y0 - 0.01), (x1 + 0.01, y0 + 0.025), (x0 - 0.01, y0 + 0.025)],
                            fill="#7f5539", opacity=0.7, clip=True))
        if t in ("Arm", "LowerLeg"):
            for k in (0.35, 0.65):
                y = y0 + (y1 - y0) * k
                out.append(line([(x0, y + 0.01), (x0 + (x1 - x0) * 0.45, y)], "#868e96", 0.008, clip=True))
    return out


# ------------------------------------------------------------------ heads


def eye(cx, cy, r, look=1.0, pupil=OUTLINE, white="#ffffff"):
    return [circle(cx, cy, r, fill=white, stroke=OUTLINE, sw=0.008),
            circle(cx + r * 0.35 * look, cy, r * 0.55, fill=pupil),
            circle(cx + r * 0.1, cy + r * 0.35, r * 0.2, fill="#ffffff")]


def head_tomato():
    out = [circle(-0.015, 0.05, 0.03, fill="#ffffff", opacity=0.2, clip=True)]
    out += eye(0.065, 0.02, 0.024) + eye(0.012, 0.022, 0.02)
    out.append(line([(0.035, -0.045), (0.06, -0.055), (0.085, -0.042)], OUTLINE, 0.01))
    # The green calyx and stem on top.
    star = []
    for i in range(10):
        a = math.radians(90 + i * 36)
        rr = 0.055 if i % 2 == 0 else 0.02
        star.append((rr * math.cos(a), 0.095 + rr * 0.55 * math.sin(a)))
    out.append(poly(star, fill="#52b788", stroke=OUTLINE, sw=0.012))
    out.append(poly([(-0.008, 0.1), (0.008, 0.1), (0.014, 0.145), (-0.002, 0.145)], fill="#40916c", stroke=OUTLINE, sw=0.01))
    return out


def head_plastic():
    out = [ellipse(-0.035, 0.045, 0.025, 0.035, rot=-30, fill="#ffffff", opacity=0.55, clip=True)]
    out += [circle(0.06, 0.02, 0.013, fill=OUTLINE), circle(0.015, 0.022, 0.011, fill=OUTLINE)]
    out.append(line([(0.025, -0.035), (0.05, -0.055), (0.08, -0.04)], OUTLINE, 0.01))
    # A moulded peg on top, like a toy figure.
    out.append(poly(round_box(-0.03, 0.095, 0.03, 0.13, 0.01), fill="#f9c74f", stroke=OUTLINE, sw=0.012))
    return out


def head_wood():
    out = wood_grain("Head", disc(0, 0, HEAD_R))
    # Carved eyes and a straight mouth, like a wooden doll.
    out += [ellipse(0.06, 0.02, 0.012, 0.018, fill="#5c3a1e"), ellipse(0.015, 0.022, 0.01, 0.016, fill="#5c3a1e")]
    out.append(line([(0.03, -0.045), (0.08, -0.04)], "#5c3a1e", 0.01))
    return out


def head_metal():
    out = [poly([(-0.06, 0.11), (-0.035, 0.11), (-0.035, -0.11), (-0.06, -0.11)], fill="#edf2f4", opacity=0.5, clip=True)]
    # A cyan visor across the front of the face, a bolt at the side and an antenna.
    visor = round_box(0.0, -0.005, 0.125, 0.05, 0.02)
    out.append(poly(visor, fill="#48cae4", clip=True))
    out.append(poly([(0.02, 0.04), (0.05, 0.04), (0.035, 0.005), (0.015, 0.005)], fill="#caf0f8", opacity=0.8, clip=True))
    out.append(line([(0.0, -0.005), (0.125, -0.005)], OUTLINE, 0.008, clip=True))
    out.append(line([(0.0, 0.05), (0.125, 0.05)], OUTLINE, 0.008, clip=True))
    out.append(line([(0.04, -0.06), (0.09, -0.06)], "#5d687a", 0.01, clip=True))
    out.append(circle(-0.04, 0.0, 0.018, fill="#b8c2cc", stroke=OUTLINE, sw=0.008))
    out.append(line([(-0.01, 0.105), (-0.02, 0.15)], OUTLINE, 0.01))
    out.append(circle(-0.02, 0.155, 0.012, fill="#e63946", stroke=OUTLINE, sw=0.008))
    return out


def cat_face(fur_dark, nose="#e5989b"):
    out = eye(0.062, 0.018, 0.022, pupil="#2b2d42", white="#d8f3a0") + eye(0.012, 0.02, 0.019, pupil="#2b2d42", white="#d8f3a0")
    out.append(poly([(0.098, -0.012), (0.112, -0.012), (0.105, -0.024)], fill=nose, stroke=OUTLINE, sw=0.006))
    out.append(line([(0.105, -0.024), (0.1, -0.036), (0.088, -0.04)], OUTLINE, 0.007))
    for dy in (-0.018, -0.03):
        out.append(line([(0.08, dy), (0.145, dy + 0.006 * (1 if dy > -0.02 else -1))], OUTLINE, 0.004))
    out.append(line([(-0.02, 0.08), (-0.005, 0.06)], fur_dark, 0.009, clip=True))
    out.append(line([(-0.05, 0.06), (-0.03, 0.045)], fur_dark, 0.009, clip=True))
    return out


def cat_ears(fur, fur_light, inner="#f7b2bd"):
    out = []
    for cx in (-0.05, 0.045):
        ear = [(cx - 0.04, 0.07), (cx + 0.035, 0.08), (cx + 0.005, 0.16)]
        out.append(poly(ear, fill=fur, stroke=OUTLINE))
        out.append(poly([(cx - 0.02, 0.082), (cx + 0.02, 0.088), (cx + 0.004, 0.135)], fill=inner))
    return out


def head_apple_cat():
    out = cat_face("#e07a2f")
    # The apple hat: a red cap with a stem and a leaf.
    cap = arc(0, 0.02, 0.112, 20, 160, 14)
    out.append(poly(cap + [(-0.09, 0.075), (0.09, 0.075)], fill="#d62828", clip=True))
    out.append(ellipse(-0.035, 0.085, 0.02, 0.01, rot=-10, fill="#ffffff", opacity=0.35, clip=True))
    out.append(poly([(-0.006, 0.1), (0.008, 0.1), (0.014, 0.15), (0.0, 0.15)], fill="#7f5539", stroke=OUTLINE, sw=0.009))
    out.append(poly([(0.01, 0.135), (0.04, 0.155), (0.07, 0.14), (0.04, 0.125)], fill="#52b788", stroke=OUTLINE, sw=0.009))
    return out


def head_banana_cat():
    out = cat_face("#868e96")
    # The banana peel hood falls around the face, with the stalk on top.
    out.append(poly([(-0.12, -0.12), (-0.03, -0.12), (-0.05, 0.02), (-0.02, 0.12), (-0.12, 0.12)], fill="#ffd60a", clip=True))
    out.append(line([(-0.05, -0.11), (-0.065, 0.0), (-0.04, 0.1)], "#d4a017", 0.008, clip=True))
    out.append(poly([(-0.008, 0.105), (0.012, 0.105), (0.02, 0.15), (0.0, 0.155)], fill="#7f5539", stroke=OUTLINE, sw=0.009))
    return out


def head_zombie():
    out = [ellipse(-0.04, 0.04, 0.02, 0.015, fill="#4f6b3a", opacity=0.6, clip=True)]
    out += eye(0.062, 0.022, 0.024, pupil="#9d0208", white="#f1e9d2")
    out += [circle(0.012, 0.025, 0.018, fill="#f1e9d2", stroke=OUTLINE, sw=0.008), circle(0.014, 0.022, 0.005, fill=OUTLINE)]
    teeth = [(0.03, -0.04), (0.04, -0.05), (0.05, -0.04), (0.06, -0.052), (0.07, -0.04), (0.08, -0.05), (0.09, -0.038)]
    out.append(line(teeth, OUTLINE, 0.008))
    # Stitches across the brow.
    out.append(line([(-0.06, 0.065), (0.02, 0.085)], OUTLINE, 0.006))
    for k in range(4):
        x = -0.05 + k * 0.022
        y = 0.0675 + (x + 0.06) * 0.25
        out.append(line([(x - 0.004, y - 0.012), (x + 0.004, y + 0.012)], OUTLINE, 0.005))
    return out


HEADS = {
    "TomatoMan2": head_tomato, "PlasticMan2": head_plastic, "WoodMan": head_wood, "MetalMan": head_metal,
    "AppleCat2": head_apple_cat, "BananaCat2": head_banana_cat, "ZombieMan": head_zombie,
}


def part_picture_shapes(char, name):
    info = CHARACTERS[char]
    base, light = part_colours(char, name)
    outline = outline_of(name)
    shapes = []
    t = TYPE[name]
    if t == "Head" and char in ("AppleCat2", "BananaCat2"):
        fur, fur_light = info["colours"]["Head"] if char == "AppleCat2" else ("#ced4da", "#e9ecef")
        shapes += cat_ears(fur, fur_light)
        base, light = fur, fur_light
    shapes.append(body_shape(outline, base, light))
    look = info["look"]
    if t != "Head":
        if look == "wood":
            shapes += wood_grain(name, outline)
        elif look == "metal":
            shapes += metal_trim(name, outline)
        elif look == "plastic":
            shapes += plastic_gloss(name, outline)
        elif look == "zombie":
            shapes += zombie_rot(name, outline)
        shapes += costume(char, name, outline)
    shapes += rims(outline)
    if t == "Head":
        shapes += HEADS[char]()
    return shapes


def part_picture(char, name):
    return sprite(part_picture_shapes(char, name))


# ------------------------------------------------------------------ bones (shared by the flesh humans)

BONE, BONE_SHADE = "#f1e9d2", "#cbbf9f"


def bone_shapes(kind):
    sw = 0.01
    if kind == "Head":
        skull = hull(disc(-0.005, 0.01, 0.075) + disc(0.045, -0.03, 0.035))
        return [poly(skull, fill=BONE, stroke=OUTLINE, sw=sw), circle(0.045, 0.015, 0.02, fill="#3d3d3d"),
                poly([(0.075, -0.015), (0.085, -0.03), (0.07, -0.03)], fill="#3d3d3d"),
                line([(0.03, -0.05), (0.075, -0.05)], OUTLINE, 0.006)]
    if kind in ("UpperBody", "MiddleBody"):
        out = [poly(round_box(-0.055, -0.075 if kind == "UpperBody" else -0.05, -0.035, 0.075, 0.008), fill=BONE, stroke=OUTLINE, sw=sw)]
        ys = (0.045, 0.005, -0.035) if kind == "UpperBody" else (0.03, -0.01)
        for y in ys:
            out.append(line([(-0.045, y), (0.0, y + 0.012), (0.05, y), (0.07, y - 0.02)], BONE, 0.018))
            out.append(line([(-0.045, y), (0.0, y + 0.012), (0.05, y), (0.07, y - 0.02)], BONE_SHADE, 0.006))
        return out
    if kind == "LowerBody":
        pelvis = [(-0.06, 0.04), (0.06, 0.04), (0.05, -0.01), (0.02, -0.04), (-0.02, -0.04), (-0.05, -0.01)]
        return [poly(pelvis, fill=BONE, stroke=OUTLINE, sw=sw), circle(0.0, 0.0, 0.014, fill=BONE_SHADE)]
    ends = {"Arm": ((0.0, 0.09), (0.0, -0.095), 0.02), "Hand": ((0.0, 0.1), (0.005, -0.08), 0.018),
            "UpperLeg": ((0.0, 0.1), (0.0, -0.115), 0.024), "LowerLeg": ((0.0, 0.11), (0.0, -0.115), 0.021),
            "Foot": ((-0.03, 0.05), (0.07, -0.015), 0.016)}
    (ax, ay), (bx, by), r = ends[kind]
    out = [poly(capsule((ax, ay), (bx, by), r * 0.5), fill=BONE, stroke=OUTLINE, sw=sw)]
    out += [circle(ax, ay, r, fill=BONE, stroke=OUTLINE, sw=sw), circle(bx, by, r, fill=BONE, stroke=OUTLINE, sw=sw)]
    if kind == "Hand":
        for k in range(3):
            out.append(circle(0.02 + 0.012 * k, -0.095 - 0.008 * k, 0.009, fill=BONE, stroke=OUTLINE, sw=0.006))
    return out


BONE_KINDS = ["Head", "UpperBody", "MiddleBody", "LowerBody", "Arm", "Hand", "UpperLeg", "LowerLeg", "Foot"]

# ------------------------------------------------------------------ shared pictures


def flag_picture():
    # A red pennant on a short pole (the human's side replaces the sprite when a team is set).
    return sprite([line([(0.0, -0.1), (0.0, 0.1)], OUTLINE, 0.014),
                   poly([(0.007, 0.1), (0.13, 0.065), (0.007, 0.03)], fill="#ff0000", stroke=OUTLINE, sw=0.012)])


def range_ring():
    # Radius 1 at scale 1: a soft disc with a brighter rim; the human scales it to its range.
    return sprite([circle(0, 0, 1.0, fill="#f4a261", opacity=0.1),
                   mm.poly(mm.ring_polygon(0, 0, 1.0, 0.985, 96), fill="#f4a261", opacity=0.75),
                   mm.poly(mm.ring_polygon(0, 0, 0.93, 0.925, 96), fill="#ffffff", opacity=0.35)], bounds=[-1.01, -1.01, 1.01, 1.01])


def molten_drop():
    pts = [(0.0, 0.05)] + arc(0, -0.005, 0.025, 30, -210, 12)
    return sprite([poly(pts, fill="#ffffff")])


def icon(char):
    """The catalogue picture: the whole standing human, each part's picture at its place."""
    shapes = []
    for name in sorted(PART_NAMES, key=lambda n: ORDER[n]):
        dx, dy = POS[name]
        shapes += [shift_shape(s, dx, dy) for s in part_picture_shapes(char, name)]
    return sprite(shapes, bounds=[-0.2, -1.0, 0.2, 0.17])


# ------------------------------------------------------------------ templates


def sprite_renderer(path, order):
    return {"type": "SpriteRenderer", "sprite": path, "sortingLayerName": SORTING_LAYER, "sortingOrder": order}


def part_fire(name):
    t = TYPE[name]
    if t == "Head":
        radius, height = 0.09, 0.9
    elif t in ("UpperBody", "MiddleBody", "LowerBody"):
        radius, height = 0.08, 0.8
    elif t == "Foot":
        radius, height = 0.06, 0.5
    else:
        radius, height = 0.035, 0.7
    f = mm.fire((0, -0.02), radius, height)
    # Drawn with the human, just above its pictures.
    for child in f["children"]:
        for comp in child["components"]:
            comp["sortingOrder"] = 60 + comp["sortingOrder"]
    return f


def molten(name, tint):
    t = TYPE[name]
    radius = 0.07 if t in ("Head", "UpperBody", "MiddleBody", "LowerBody") else 0.03
    drops = {
        "type": "ParticleSystem", "sortingLayerName": SORTING_LAYER, "sortingOrder": ORDER[name] + 2,
        "duration": 1, "looping": True, "playOnEnable": True, "maxParticles": 40, "simulationSpace": "World",
        "rateOverTime": 6, "shape": "Circle", "radius": radius, "startLifetime": 0.9,
        "startSpeed": {"min": 0.0, "max": 0.1}, "startSize": {"min": 0.03, "max": 0.05}, "startSizeYMultiplier": 1.3,
        "startColor": colour(tint), "gravityModifier": 0.35, "sprite": "Sprites/Characters/MoltenDrop",
        "colorOverLifetime": {"keys": [{"time": 0, "color": colour(tint, 0.0)}, {"time": 0.15, "color": colour(tint, 1.0)},
                                       {"time": 0.8, "color": colour(mix(tint, 0.7), 0.9)}, {"time": 1, "color": colour(mix(tint, 0.5), 0)}]},
        "sizeOverLifetime": {"keys": [{"time": 0, "value": 0.6}, {"time": 0.4, "value": 1}, {"time": 1, "value": 0.8}]},
    }
    return {"name": "Molten", "active": False, "components": [drops]}


def part_object(char, name, masses):
    info = CHARACTERS[char]
    row = next(s for s in SKELETON if s[0] == name)
    _, body_type, pos, connected, anchor, limits = row
    comps = [sprite_renderer("Sprites/Characters/%s/%s" % (char, name), ORDER[name]),
             {"type": "Rigidbody2D", "mass": masses[body_type], "linearDrag": 0.3, "angularDrag": 0.5},
             collider(name)]
    if connected:
        comps.append({"type": "HingeJoint2D", "connectedBody": "@" + connected if name != "Head" else "@" + connected,
                      "anchor": vec(*anchor), "useLimits": True, "lowerAngle": limits[0], "upperAngle": limits[1]})
    comps.append({"type": "ConstantForce2D"})
    comps.append({"type": info["family"], "bodyType": body_type})
    children = [part_fire(name)]
    if info.get("bone"):
        children.append({"name": "Bone", "components": [sprite_renderer("Sprites/Characters/Bones/%s" % body_type, ORDER[name] - 1)]})
    if info.get("molten"):
        children.append(molten(name, part_colours(char, name)[0]))
    if name == "HandBack":
        # The grip points of a held weapon, at the fist.
        children.append({"name": "PointHoldBack", "position": vec(0.008, -0.095)})
        children.append({"name": "PointHoldFront", "position": vec(0.008, -0.095)})
    obj = {"name": name if name != "Head" else char, "layer": "Human", "tag": "BodyPart"}
    if name != "Head":
        obj["position"] = vec(*pos)
    obj["components"] = comps
    obj["children"] = children
    return obj


# ------------------------------------------------------------------ the character tables
#
# Data/Characters/<Id>.csv: mass and health per part kind. The human's upright forces come from
# the table's mass sum M, where each kind counts once: the head is pushed up with M * g (0.9 of
# it for wood and plastic, 0.93 for metal) and each foot pulled down with about 0.6 of that. A
# body stands when the head's push is more than the weight of everything above the legs (head,
# torso and both arms), so that the rest pulls the legs straight: hence light arms and heavy
# legs, and a leg-heavier share for wood and plastic, whose push is smallest. (The walking
# torques grow with the legs' mass, so legs no heavier than standing needs keep a walker up.)
KINDS = ["Head", "UpperBody", "MiddleBody", "LowerBody", "Arm", "Hand", "UpperLeg", "LowerLeg", "Foot"]
SHARE_FLESH = [1.1, 1.4, 1.2, 1.2, 0.4, 0.2, 1.1, 0.9, 0.5]     # per 8 units of mass
SHARE_HARD = [1.0, 1.25, 1.05, 1.1, 0.35, 0.2, 1.3, 1.1, 0.65]   # wood, plastic
# character: (mass sum, share, health per kind)
TABLES = {
    "TomatoMan2": (8.0, SHARE_FLESH, [60, 120, 100, 100, 60, 40, 70, 60, 40]),
    "PlasticMan2": (7.2, SHARE_HARD, [72, 144, 120, 120, 72, 48, 84, 72, 48]),
    "WoodMan": (7.6, SHARE_HARD, [90, 180, 150, 150, 90, 60, 105, 90, 60]),
    "MetalMan": (12.0, SHARE_FLESH, [150, 300, 250, 250, 150, 100, 175, 150, 100]),
    "AppleCat2": (6.4, SHARE_FLESH, [54, 108, 90, 90, 54, 36, 63, 54, 36]),
    "BananaCat2": (6.4, SHARE_FLESH, [54, 108, 90, 90, 54, 36, 63, 54, 36]),
    "ZombieMan": (8.0, SHARE_FLESH, [84, 168, 140, 140, 84, 56, 98, 84, 56]),
}


def masses_of(char):
    total, share, _ = TABLES[char]
    return {k: round(total * v / 8.0, 3) for k, v in zip(KINDS, share)}


def write_table(char):
    _, _, health = TABLES[char]
    masses = masses_of(char)
    rows = ["bodyType,mass,health"] + ["%s,%s,%s" % (k, ("%.3f" % masses[k]).rstrip("0").rstrip("."), h) for k, h in zip(KINDS, health)]
    path = os.path.join(mm.ROOT, "Data", "Characters", char + ".csv")
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write("\n".join(rows) + "\n")
    os.replace(tmp, path)


def read_masses(char):
    return masses_of(char)


def human_template(char):
    masses = read_masses(char)
    root = part_object(char, "Head", masses)
    root["components"].append({"type": "HumanController", "characterType": char, "delayChangeState": 0.1})
    children = [part_object(char, n, masses) for n in CHILD_NAMES]
    children.append({"name": "Flag", "active": False, "position": vec(0.0, 0.32),
                     "components": [sprite_renderer("Sprites/Characters/Flag", 80)]})
    children.append({"name": "RangeAttack", "active": False, "position": vec(0.0, -0.4), "scale": vec(3, 3),
                     "components": [{"type": "Animator", "controller": "Animations/Characters/RangeAttack"}],
                     "children": [{"name": "Ring", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Characters/RangeRing",
                                                                   "sortingLayerName": "Effects", "sortingOrder": -10}]}]})
    # The thirteen parts come first and in a fixed order (saved maps restore children by
    # index); the head's own effect children follow the flag and the range indicator.
    root["children"] = children + root["children"]
    return root


def range_animation():
    clip = {"length": 1.2, "loop": True, "tracks": [
        {"path": "Ring", "property": "scale", "keys": [{"time": 0, "value": [0.96, 0.96]}, {"time": 0.6, "value": [1.0, 1.0]},
                                                       {"time": 1.2, "value": [0.96, 0.96]}]},
        {"path": "Ring", "property": "alpha", "keys": [{"time": 0, "value": 0.55}, {"time": 0.6, "value": 1.0}, {"time": 1.2, "value": 0.55}]},
    ]}
    controller = {"defaultState": "RangeAttack", "states": [{"name": "RangeAttack", "clip": "Animations/Characters/RangeAttackPulse"}]}
    write_json("Animations/Characters/RangeAttackPulse.anim.json", clip, compact_shapes=False)
    write_json("Animations/Characters/RangeAttack.controller.json", controller, compact_shapes=False)


def main(chars=None):
    chars = chars or ORDER_OF_CHARACTERS
    for kind in BONE_KINDS:
        write_json("Sprites/Characters/Bones/%s.sprite.json" % kind, sprite(bone_shapes(kind)))
    write_json("Sprites/Characters/Flag.sprite.json", flag_picture())
    write_json("Sprites/Characters/RangeRing.sprite.json", range_ring())
    write_json("Sprites/Characters/MoltenDrop.sprite.json", molten_drop())
    range_animation()
    for char in chars:
        write_table(char)
        for name in PART_NAMES:
            write_json("Sprites/Characters/%s/%s.sprite.json" % (char, name), part_picture(char, name))
        write_json("Sprites/Items/%s.sprite.json" % char, icon(char))
        write_json("Items/Characters/%s.json" % char, human_template(char), compact_shapes=False)


if __name__ == "__main__":
    main()
