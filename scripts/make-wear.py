#!/usr/bin/env python3
"""Builds what the ragdoll humans wear and take: the 28 outfits (seven families of four), the
four syringes, their pictures and catalogue icons, and the ice pattern with the freeze picture.

    python3 scripts/make-wear.py            # writes under resources/

An outfit's pieces are drawn in the space of the body part they cover (scripts/make-humans.py
gives the parts), so a worn piece sits exactly over its part: dressing makes the piece a child
of the part at local position zero. While an outfit lies free its pieces are held together by
limited hinges like the human's own. The house style and scale are those of
scripts/make-materials.py; the output is deterministic, so running it again changes nothing.
"""
import importlib.util
import math
import os

_here = os.path.dirname(os.path.abspath(__file__))


def _load(name, file):
    found = importlib.util.spec_from_file_location(name, os.path.join(_here, file))
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


hm = _load("make_humans", "make-humans.py")
mm = hm.mm

OUTLINE, OW = mm.OUTLINE, mm.OW
r3, poly, line, circle, ellipse, grad, sprite, write_json = mm.r3, mm.poly, mm.line, mm.circle, mm.ellipse, mm.grad, mm.sprite, mm.write_json
vec, colour = mm.vec, mm.colour
arc, hull, disc, capsule, round_box, rims, bounds_of, mix = hm.arc, hm.hull, hm.disc, hm.capsule, hm.round_box, hm.rims, hm.bounds_of, hm.mix
TYPE, POS, ORDER = hm.TYPE, hm.POS, hm.ORDER

CLOTH = 0.007  # how far a piece stands out of the part it covers

# ------------------------------------------------------------------ the outfits

SLOT_PIECES = {
    "Armor": ["UpperBody", "MiddleBody", "ArmBack", "ArmFront"],
    "Gauntlets": ["UpperBody", "MiddleBody", "ArmBack", "HandBack", "ArmFront", "HandFront"],
    "Helmet": ["Head"],
    "Trousers": ["LowerBody", "UpperLegBack", "LowerLegBack", "UpperLegFront", "LowerLegFront"],
    "Boots": ["FootBack", "FootFront"],
    "Full": ["UpperBody", "MiddleBody", "LowerBody", "ArmBack", "ArmFront", "UpperLegBack", "UpperLegFront"],
}

# family: (main, light, dark, accent), material and health of its rows
FAMILIES = {
    "Military": {"colours": ("#6b705c", "#8a8f78", "#3f4238", "#b7b7a4"), "material": "Fabric", "health": 60},
    "Johnwick": {"colours": ("#22223b", "#3d3d5c", "#111122", "#f1faee"), "material": "Fabric", "health": 80},
    "Medical": {"colours": ("#2a9d8f", "#5cc2b5", "#1f776c", "#f1faee"), "material": "Fabric", "health": 40},
    "Rockman": {"colours": ("#1e88e5", "#64b5f6", "#0d47a1", "#4dd0e1"), "material": "Metal", "health": 150},
    "Motor": {"colours": ("#d00000", "#ff4d4d", "#1b1b1e", "#ffba08"), "material": "Plastic", "health": 90},
    "Musketeer": {"colours": ("#3a0ca3", "#5a34c9", "#240046", "#ffd166"), "material": "Fabric", "health": 50},
    "Spacesuit": {"colours": ("#e9ecef", "#ffffff", "#adb5bd", "#f77f00"), "material": "Metal", "health": 120},
}

# item id: (family, slot)
OUTFITS = {}
for fam, top in (("Military", "Vest"), ("Johnwick", "Vest"), ("Medical", "Vest"), ("Rockman", "Armor"),
                 ("Motor", "Armor"), ("Musketeer", "Suit"), ("Spacesuit", "Armor")):
    OUTFITS[fam + top] = (fam, "Full" if top == "Suit" else "Armor")
    OUTFITS[fam + "Helmet"] = (fam, "Helmet")
    OUTFITS[fam + "Trousers"] = (fam, "Trousers")
    OUTFITS[fam + "Boots"] = (fam, "Boots")

# Pieces that pad the hands too.
GLOVED = {"RockmanArmor", "SpacesuitArmor"}


def pieces_of(item):
    fam, slot = OUTFITS[item]
    if item in GLOVED:
        return SLOT_PIECES["Gauntlets"]
    return SLOT_PIECES[slot]


def grown(name, d=CLOTH):
    """The part's outline, grown by d (cloth thickness)."""
    t = TYPE[name]
    if t == "Head":
        return disc(0, 0, hm.HEAD_R + d, 40)
    if t == "UpperBody":
        return round_box(-0.095 - d, -0.085 - d, 0.095 + d, 0.09 + d, 0.055 + d)
    if t == "MiddleBody":
        return round_box(-0.083 - d, -0.06 - d, 0.083 + d, 0.085 + d, 0.035 + d)
    if t == "LowerBody":
        return round_box(-0.088 - d, -0.09 - d, 0.088 + d, 0.085 + d, 0.045 + d)
    if t == "Arm":
        a, b = hm.joints(name)
        return capsule(a, b, hm.R_ARM + d)
    if t == "Hand":
        a, _ = hm.joints(name)
        return capsule((0, -0.02), (0.008, -0.095), hm.R_HAND + d, hm.R_FIST + d)
    if t == "UpperLeg":
        a, b = hm.joints(name)
        return capsule(a, b, hm.R_THIGH + d, hm.R_SHIN + 0.002 + d)
    if t == "LowerLeg":
        a, b = hm.joints(name)
        return capsule(a, b, hm.R_SHIN + d, hm.R_ANKLE - 0.004 + d)
    if t == "Foot":
        return hull(disc(-0.03, 0.06, hm.R_ANKLE - 0.004 + d) + round_box(-0.078 - d, -0.035, 0.09 + d, 0.02 + d, 0.025))
    raise ValueError(name)


def filled(outline, main, light, sw=None):
    x0, y0, x1, y1 = bounds_of(outline)
    return poly(outline, stroke=OUTLINE, sw=sw, gradient=grad(light, main, (x0, y1), (x1, y0)))


def camo(outline, dark, accent, seed):
    x0, y0, x1, y1 = bounds_of(outline)
    out = []
    for i in range(5):
        fx = ((seed * 37 + i * 53) % 100) / 100
        fy = ((seed * 61 + i * 29) % 100) / 100
        c = dark if i % 2 == 0 else accent
        out.append(ellipse(x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy, 0.022, 0.013, rot=(i * 47 + seed) % 180, fill=c, opacity=0.75, clip=True))
    return out


def piece_shapes(item, name):
    fam, slot = OUTFITS[item]
    main, light, dark, accent = FAMILIES[fam]["colours"]
    t = TYPE[name]
    back = name.endswith("Back")
    if back:
        main, light, dark = mix(main, 0.82), mix(light, 0.82), mix(dark, 0.82)
    seed = sum(ord(c) for c in item + name)
    if t == "Head":
        return helmet_shapes(fam, main, light, dark, accent)
    out_line = grown(name)
    if t == "Arm" and fam not in ("Rockman", "Spacesuit", "Musketeer", "Johnwick"):
        # Short sleeves: the upper two thirds of the arm.
        out_line = capsule((0, 0.09), (0, -0.03), hm.R_ARM + CLOTH)
    if t == "Foot":
        main, light = (dark, mix(dark, 1.3)) if fam not in ("Spacesuit", "Medical", "Rockman") else (main, light)
        if fam == "Medical":
            main, light = "#f1faee", "#ffffff"
    if t == "Hand" and fam == "Spacesuit":
        main, light = "#adb5bd", "#dee2e6"
    shapes = [filled(out_line, main, light)]
    x0, y0, x1, y1 = bounds_of(out_line)
    if fam == "Military" and t not in ("Foot",):
        shapes += camo(out_line, dark, accent, seed)
        if t == "UpperBody":
            shapes.append(poly(round_box(0.01, -0.04, 0.075, 0.02, 0.01), fill=mix(main, 0.85), stroke=OUTLINE, sw=0.008))
            shapes.append(line([(0.01, 0.0), (0.075, 0.0)], OUTLINE, 0.006))
    elif fam == "Johnwick":
        if t == "UpperBody":
            shapes.append(poly([(0.03, 0.1), (0.1, 0.1), (0.1, -0.1), (0.06, -0.1)], fill="#f1faee", clip=True))
            shapes.append(poly([(0.07, 0.09), (0.085, 0.09), (0.09, -0.05), (0.075, -0.07), (0.065, -0.05)], fill="#111122", clip=True))
            shapes.append(line([(0.03, 0.1), (0.06, -0.1)], OUTLINE, 0.007, clip=True))
        if t == "MiddleBody":
            shapes.append(poly([(0.06, 0.1), (0.1, 0.1), (0.1, -0.07), (0.075, -0.07)], fill="#f1faee", clip=True))
            shapes.append(circle(0.05, 0.0, 0.007, fill="#e9ecef", stroke=OUTLINE, sw=0.004))
        if t == "Foot":
            shapes.append(ellipse(0.04, 0.0, 0.025, 0.008, fill="#ffffff", opacity=0.5, clip=True))
    elif fam == "Medical":
        if t == "UpperBody":
            shapes.append(poly([(-0.012, 0.045), (0.012, 0.045), (0.012, 0.018), (0.039, 0.018), (0.039, -0.006), (0.012, -0.006),
                                (0.012, -0.033), (-0.012, -0.033), (-0.012, -0.006), (-0.039, -0.006), (-0.039, 0.018), (-0.012, 0.018)],
                               fill="#e63946", stroke=OUTLINE, sw=0.006))
        if t == "MiddleBody":
            shapes.append(poly(round_box(0.02, -0.03, 0.07, 0.01, 0.008), fill=mix(main, 0.85), stroke=OUTLINE, sw=0.006))
    elif fam == "Rockman":
        shapes.append(poly([(x0 + (x1 - x0) * 0.55, y1 + 0.01), (x1 + 0.01, y1 + 0.01), (x1 + 0.01, y0 - 0.01), (x0 + (x1 - x0) * 0.7, y0 - 0.01)],
                           fill=dark, opacity=0.55, clip=True))
        shapes.append(poly([(x0 + (x1 - x0) * 0.18, y1), (x0 + (x1 - x0) * 0.28, y1), (x0 + (x1 - x0) * 0.28, y0), (x0 + (x1 - x0) * 0.18, y0)],
                           fill="#e3f2fd", opacity=0.6, clip=True))
        if t == "UpperBody":
            shapes.append(circle(0.02, 0.01, 0.02, fill=accent, stroke=OUTLINE, sw=0.008))
        if t in ("Hand", "Foot", "LowerLeg"):
            shapes.append(line([(x0, y1 - (y1 - y0) * 0.35), (x1, y1 - (y1 - y0) * 0.35)], OUTLINE, 0.008, clip=True))
    elif fam == "Motor":
        if t in ("UpperBody", "MiddleBody", "UpperLeg", "LowerLeg"):
            shapes.append(poly([(x0 - 0.01, (y0 + y1) / 2 + 0.012), (x1 + 0.01, (y0 + y1) / 2 + 0.03), (x1 + 0.01, (y0 + y1) / 2 + 0.005),
                                (x0 - 0.01, (y0 + y1) / 2 - 0.013)], fill=dark, clip=True))
            shapes.append(line([(x0 - 0.01, (y0 + y1) / 2 - 0.02), (x1 + 0.01, (y0 + y1) / 2 - 0.002)], accent, 0.008, clip=True))
        if t in ("UpperBody",):
            shapes.append(ellipse(-0.03, 0.03, 0.03, 0.045, rot=-20, fill="#ffffff", opacity=0.35, clip=True))
    elif fam == "Musketeer":
        if t == "UpperBody" or t == "MiddleBody":
            shapes.append(poly([(-0.012, 0.05), (0.012, 0.05), (0.012, 0.015), (0.045, 0.015), (0.045, -0.008), (0.012, -0.008),
                                (0.012, -0.045), (-0.012, -0.045), (-0.012, -0.008), (-0.045, -0.008), (-0.045, 0.015), (-0.012, 0.015)],
                               fill="#f1faee", stroke=OUTLINE, sw=0.005)) if t == "UpperBody" else None
            shapes.append(line([(x0, y0 + 0.012), (x1, y0 + 0.012)], accent, 0.01, clip=True))
        if t in ("LowerBody", "UpperLeg") and slot == "Full":
            shapes.append(line([(x0, y0 + 0.012), (x1, y0 + 0.012)], accent, 0.01, clip=True))
        if t == "Arm":
            shapes.append(line([(x0, y0 + 0.02), (x1, y0 + 0.02)], accent, 0.01, clip=True))
        if t == "Foot":
            shapes.append(line([(-0.07, 0.03), (0.0, 0.03)], accent, 0.008, clip=True))
        shapes = [s for s in shapes if s is not None]
    elif fam == "Spacesuit":
        if t in ("UpperBody", "LowerLeg", "Arm"):
            y = y0 + (y1 - y0) * 0.35
            shapes.append(line([(x0, y), (x1, y)], accent, 0.012, clip=True))
        if t == "UpperBody":
            shapes.append(poly(round_box(0.01, -0.04, 0.08, 0.01, 0.01), fill="#adb5bd", stroke=OUTLINE, sw=0.008))
            shapes += [circle(0.03, -0.015, 0.007, fill="#e63946"), circle(0.055, -0.015, 0.007, fill="#4cc9f0")]
        if t in ("UpperLeg", "MiddleBody"):
            shapes.append(line([(x0, (y0 + y1) / 2), (x1, (y0 + y1) / 2)], "#ced4da", 0.008, clip=True))
    if t == "Foot":
        # A sole.
        shapes.append(poly([(x0 - 0.01, y0 - 0.01), (x1 + 0.01, y0 - 0.01), (x1 + 0.01, y0 + 0.014), (x0 - 0.01, y0 + 0.014)],
                           fill="#1b1b1e" if fam != "Spacesuit" else "#6c757d", clip=True))
    shapes += rims(out_line, t=0.014)
    return shapes


def helmet_shapes(fam, main, light, dark, accent):
    R = hm.HEAD_R
    if fam == "Military":
        dome = arc(0, 0.0, R + 0.022, -8, 188, 24)
        s = [filled(dome, main, light)] + camo(dome, dark, accent, 3)
        s.append(poly([(-0.14, 0.0), (0.145, 0.0), (0.14, -0.018), (-0.135, -0.018)], fill=dark, stroke=OUTLINE, sw=0.012))
        s += rims(dome, t=0.014)
        return s
    if fam == "Johnwick":
        # Slick black hair swept back, long at the neck.
        hair = arc(0, 0, R + 0.01, 20, 200, 20) + [(-0.115, -0.07), (-0.07, -0.045), (-0.03, 0.04), (0.06, 0.075)]
        return [filled(hair, main, light), line([(-0.05, 0.09), (-0.09, 0.02)], "#4a4e69", 0.008, clip=True)]
    if fam == "Medical":
        cap = arc(0, 0.015, R + 0.01, 5, 175, 20)
        s = [filled(cap, main, light)]
        s.append(line([(-0.1, 0.03), (0.11, 0.03)], mix(main, 0.8), 0.01, clip=True))
        # A head mirror on the brow.
        s.append(circle(0.07, 0.085, 0.022, fill="#dee2e6", stroke=OUTLINE, sw=0.01))
        s.append(circle(0.066, 0.089, 0.008, fill="#ffffff"))
        return s
    if fam == "Rockman":
        shell = arc(0, 0, R + 0.02, 25, 300, 30) + [(0.02, -0.09), (0.0, -0.03), (0.035, 0.04), (0.12, 0.05)]
        s = [filled(shell, main, light)]
        s.append(poly([(-0.02, 0.14), (0.02, 0.14), (0.015, 0.05), (-0.015, 0.05)], fill=accent, clip=True))
        s += rims(shell, t=0.014)
        s.append(circle(-0.04, -0.005, 0.03, fill=accent, stroke=OUTLINE, sw=0.01))
        s.append(circle(-0.046, 0.002, 0.01, fill="#ffffff", opacity=0.7))
        return s
    if fam == "Motor":
        shell = disc(0, 0.005, R + 0.025, 40)
        s = [filled(shell, main, light)]
        s.append(poly([(0.02, 0.06), (0.16, 0.06), (0.16, -0.025), (0.03, -0.025)], fill="#1b1b1e", opacity=0.85, clip=True))
        s.append(poly([(0.05, 0.05), (0.08, 0.05), (0.06, -0.015), (0.035, -0.015)], fill="#ffffff", opacity=0.3, clip=True))
        s.append(line([(-0.13, -0.03), (0.0, 0.12)], accent, 0.014, clip=True))
        s.append(poly([(0.09, 0.08), (0.175, 0.06), (0.16, 0.045), (0.09, 0.06)], fill=dark, stroke=OUTLINE, sw=0.01))
        s += rims(shell, t=0.014)
        return s
    if fam == "Musketeer":
        brim = [(-0.19, 0.07), (0.2, 0.085), (0.19, 0.055), (-0.18, 0.045)]
        crown = hull(arc(0, 0.07, 0.085, 0, 180, 14) + [(-0.085, 0.06), (0.085, 0.06)])
        s = [filled(crown, main, light)]
        s.append(line([(-0.085, 0.085), (0.085, 0.085)], accent, 0.014, clip=True))
        s.append(filled(brim, main, light))
        feather = [(-0.06, 0.1), (-0.2, 0.2), (-0.25, 0.17), (-0.15, 0.12)]
        s.append(poly(feather, fill="#f1faee", stroke=OUTLINE, sw=0.01))
        s.append(line([(-0.07, 0.1), (-0.22, 0.185)], "#ced4da", 0.005))
        return s
    if fam == "Spacesuit":
        bubble = disc(0.005, 0.005, R + 0.035, 48)
        s = [poly(bubble, fill="#8fd8ee66", stroke="#f1faee", sw=0.014)]
        s.append(ellipse(-0.05, 0.07, 0.025, 0.045, rot=-35, fill="#ffffff", opacity=0.55, clip=True))
        s.append(poly(bubble, stroke=OUTLINE, sw=0.008))
        s.append(poly(round_box(-0.12, -0.15, 0.13, -0.105, 0.015), fill=main, stroke=OUTLINE, sw=0.012))
        s.append(line([(-0.1, -0.128), (0.11, -0.128)], accent, 0.01))
        return s
    raise ValueError(fam)


# Where each piece lies while the outfit is free (it dresses at the part's own place): the two
# sides spread apart so their colliders do not meet, everything else as on a standing human.
SPREAD = {"Arm": 0.13, "Hand": 0.13, "UpperLeg": 0.055, "LowerLeg": 0.055, "Foot": 0.06}


def free_position(name):
    x, y = POS[name]
    d = SPREAD.get(TYPE[name], 0)
    return (x - d, y) if name.endswith("Back") else (x + d, y)


def piece_collider(name):
    t = TYPE[name]
    if t == "Head":
        return {"type": "CircleCollider2D", "radius": 0.115}
    if t == "Foot":
        # Dressed, a boot stands in for the foot's own collider: the same sole height.
        return {"type": "BoxCollider2D", "size": vec(0.16, 0.062), "offset": vec(0.002, -0.004)}
    c = hm.collider(name)
    c = dict(c)
    if "size" in c:
        c["size"] = vec(c["size"]["x"] + 2 * CLOTH, c["size"]["y"] + 2 * CLOTH)
    return c


def piece_parent(item, name):
    """The neighbour piece a piece hangs from while the outfit is free, or None for the first."""
    pieces = pieces_of(item)
    row = next(s for s in hm.SKELETON if s[0] == name)
    conn = row[3]
    if conn in pieces:
        return conn, row[4], row[5]
    if TYPE[name] == "Arm" and "UpperBody" not in pieces:
        return None
    if name == "FootFront" and "FootBack" in pieces:
        # The two boots are laced to each other.
        return "FootBack", (0.0, 0.0), (-30, 30)
    if name == "UpperLegBack" and "LowerBody" not in pieces and "UpperLegFront" in pieces:
        return "UpperLegFront", (0.0, 0.1), (-60, 60)
    return None


def outfit_template(item, rows):
    fam, slot = OUTFITS[item]
    pieces = pieces_of(item)
    mass = rows[item]["mass"]
    children = []
    for name in pieces:
        comps = [{"type": "SpriteRenderer", "sprite": "Sprites/Clothes/%s/%s" % (item, name), "sortingLayerName": hm.SORTING_LAYER,
                  "sortingOrder": ORDER[name] + 1},
                 {"type": "Rigidbody2D", "mass": r3(mass / len(pieces)), "linearDrag": 0.3, "angularDrag": 0.5},
                 piece_collider(name)]
        par = piece_parent(item, name)
        if par:
            conn, anchor, limits = par
            comps.append({"type": "HingeJoint2D", "connectedBody": "@" + conn, "anchor": vec(*anchor), "useLimits": True,
                          "lowerAngle": limits[0], "upperAngle": limits[1]})
        comps.append({"type": "ClothesPartController", "objectID": item})
        children.append({"name": name, "layer": "Clothes", "position": vec(*free_position(name)), "components": comps})
    return {"name": item, "layer": "Clothes", "components": [{"type": "BaseClothes", "clothesType": slot}], "children": children}


def outfit_icon(item):
    shapes = []
    for name in sorted(pieces_of(item), key=lambda n: ORDER[n]):
        x, y = POS[name]
        if name.endswith("Back"):
            x -= 0.04 if TYPE[name] in ("Foot",) else 0.02
        shapes += [hm.shift_shape(s, x, y) for s in piece_shapes(item, name)]
    return sprite(shapes)


# ------------------------------------------------------------------ syringes

SYRINGES = {
    # item: liquid colour, light, and the mark on its label
    "SyringeAcid": ("#7cc62e", "#c5f27a", "acid"),
    "SyringeDead": ("#2b2d42", "#5c5f7a", "skull"),
    "SyringeZombie": ("#7b2cbf", "#b57edc", "zombie"),
    "SyringeRevive": ("#e63946", "#ff8fa3", "cross"),
}

# The needle points up (+y), so the slider's translation is how far above the syringe's origin
# the pierce point lies: it shrinks as the needle goes in and grows as it slides out. A needle
# sticks where its tip (0.2) meets the skin, so the pierce point starts near 0.21; 0.1 stops
# the hub at the skin, and the needle comes free once it has been pulled out past 0.25, below
# the upper limit of 0.3 so that pulling can get it there.
SYRINGE_SETTINGS = {"minLimitSlider": 0.1, "maxLimitSlider": 0.3, "jointTranslationBreak": 0.25,
                    "maxForce": 40, "maxTorque": 8, "maxObjectPirce": 1}


def needle_up(s):
    """Shape s mirrored top to bottom: the syringe is drawn needle down and shown needle up."""
    s = dict(s)
    for k in ("y", "cy"):
        if k in s:
            s[k] = r3(-s[k])
    if "points" in s:
        s["points"] = [[x, r3(-y)] for x, y in s["points"]]
    if "gradient" in s:
        g = dict(s["gradient"])
        for k in ("start", "end"):
            if k in g:
                g[k] = [g[k][0], r3(-g[k][1])]
        s["gradient"] = g
    return s


def syringe_picture(item):
    liquid, light, mark = SYRINGES[item]
    s = []
    # Needle and its hub (drawn pointing down, mirrored below).
    s.append(poly([(-0.005, -0.09), (0.005, -0.09), (0.003, -0.19), (0.0, -0.205), (-0.003, -0.19)], fill="#edf2f4", stroke=OUTLINE, sw=0.006))
    s.append(poly(round_box(-0.014, -0.1, 0.014, -0.075, 0.004), fill="#8d99ae", stroke=OUTLINE, sw=0.01))
    # Plunger rod and thumb rest above the barrel.
    s.append(poly([(-0.009, 0.06), (0.009, 0.06), (0.009, 0.172), (-0.009, 0.172)], fill="#ced4da", stroke=OUTLINE, sw=0.01))
    s.append(poly(round_box(-0.038, 0.168, 0.038, 0.188, 0.006), fill="#dee2e6", stroke=OUTLINE, sw=0.012))
    # The barrel: glass with the liquid inside.
    barrel = round_box(-0.028, -0.08, 0.028, 0.1, 0.008)
    s.append(poly(barrel, fill="#d8f3ff66", stroke=OUTLINE, sw=0.014))
    s.append(poly([(-0.04, -0.09), (0.04, -0.09), (0.04, 0.05), (-0.04, 0.05)], gradient=grad(light, liquid, (-0.03, 0.05), (0.03, -0.08)), clip=True))
    s.append(poly([(-0.04, 0.05), (0.04, 0.05), (0.04, 0.062), (-0.04, 0.062)], fill="#2b2d42", clip=True))
    for k in range(5):
        y = -0.06 + k * 0.03
        s.append(line([(0.008, y), (0.028, y)], "#ffffff", 0.005, clip=True, opacity=0.8))
    s.append(poly([(-0.022, -0.08), (-0.012, -0.08), (-0.012, 0.1), (-0.022, 0.1)], fill="#ffffff", opacity=0.5, clip=True))
    # Finger flange.
    s.append(poly(round_box(-0.05, 0.094, 0.05, 0.11, 0.005), fill="#dee2e6", stroke=OUTLINE, sw=0.012))
    s = [needle_up(shape) for shape in s]
    # The mark: what the liquid does, upright on the label.
    body, s = s, []
    if mark == "cross":
        s.append(poly([(-0.005, 0.0), (0.005, 0.0), (0.005, -0.012), (0.017, -0.012), (0.017, -0.022), (0.005, -0.022), (0.005, -0.034),
                       (-0.005, -0.034), (-0.005, -0.022), (-0.017, -0.022), (-0.017, -0.012), (-0.005, -0.012)], fill="#ffffff"))
    elif mark == "skull":
        s.append(circle(0.0, -0.012, 0.014, fill="#f1faee"))
        s.append(poly(round_box(-0.008, -0.032, 0.008, -0.02, 0.003), fill="#f1faee"))
        s += [circle(-0.005, -0.012, 0.004, fill=OUTLINE), circle(0.005, -0.012, 0.004, fill=OUTLINE)]
    elif mark == "acid":
        s.append(poly([(0.0, 0.005), (0.012, -0.018), (0.008, -0.03), (-0.008, -0.03), (-0.012, -0.018)], fill="#f1faee"))
    elif mark == "zombie":
        s.append(circle(0.0, -0.016, 0.014, fill="#a3c585"))
        s += [circle(-0.005, -0.012, 0.0035, fill="#9d0208"), circle(0.005, -0.012, 0.0035, fill="#9d0208")]
        s.append(line([(-0.006, -0.023), (0.006, -0.023)], OUTLINE, 0.003))
    return sprite(body + [hm.shift_shape(shape, 0, 0.034) for shape in s])


def syringe_template(item, rows):
    ctrl = dict({"type": "BaseSyringe", "objectID": item}, **SYRINGE_SETTINGS)
    return {"name": item, "layer": "Weapon", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/Items/%s" % item, "sortingLayerName": "Weapons"},
        {"type": "Rigidbody2D", "mass": rows[item]["mass"]},
        {"type": "BoxCollider2D", "size": vec(0.06, 0.27), "offset": vec(0, -0.04)},
        ctrl,
        mm.spark("Metall"),
    ], "children": [
        {"name": "Needle", "layer": "Weapon", "tag": "Needle", "position": vec(0, 0.145),
         "components": [{"type": "BoxCollider2D", "size": vec(0.014, 0.11)}]},
    ]}


# ------------------------------------------------------------------ ice


ICE = 0.64  # the pattern tiles every 64 px


def ice_pattern():
    """A tile of pale blue ice: soft facets and thin bright cracks, wrapping at the edges."""
    s = [mm.rect(0, 0, ICE, ICE, gradient=grad("#e0fbfc", "#a9d6e5", (0, ICE), (ICE, 0)))]
    facets = [[(0.0, 0.2), (0.22, 0.34), (0.1, 0.64), (0.0, 0.64)],
              [(0.3, 0.0), (0.5, 0.18), (0.64, 0.08), (0.64, 0.0)],
              [(0.22, 0.34), (0.46, 0.4), (0.4, 0.64), (0.1, 0.64)],
              [(0.46, 0.4), (0.64, 0.3), (0.64, 0.64), (0.4, 0.64)]]
    for i, f in enumerate(facets):
        s.append(poly(f, fill="#ffffff" if i % 2 else "#61a5c2", opacity=0.18 if i % 2 else 0.12))
    cracks = [[(0.0, 0.2), (0.22, 0.34), (0.46, 0.4), (0.64, 0.3)],
              [(0.22, 0.34), (0.3, 0.0)], [(0.46, 0.4), (0.5, 0.18), (0.64, 0.08)],
              [(0.46, 0.4), (0.4, 0.64)], [(0.3, 0.64), (0.3, 0.6)]]
    for c in cracks:
        s.append(line(c, "#ffffff", 0.012, opacity=0.85))
        s.append(line([(x + 0.006, y - 0.006) for x, y in c], "#61a5c2", 0.004, opacity=0.5))
    return sprite(s, bounds=[0, 0, ICE, ICE])


def freeze_template():
    return {"name": "freeze", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Effects/IcePattern",
                                                "color": {"r": 1.0, "g": 1.0, "b": 1.0, "a": 0.588},
                                                "sortingLayerName": hm.SORTING_LAYER, "sortingOrder": 50}]}


# ------------------------------------------------------------------ blood

BLOOD = {"r": 1.0, "g": 1.0, "b": 1.0, "a": 0.92}  # the splat pictures carry the red


def blood_splat(n):
    """A splat: a main pool, a few lobes and flung drops, filled as one shape with one darker
    edge (every blob is first painted a little larger in the edge colour, then in the fill)."""
    import random
    rng = random.Random(700 + n)
    blobs = [(0.0, 0.0, 0.07 + 0.01 * (n % 2))]
    for i in range(4 + n % 3):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.05, 0.09)
        blobs.append((d * math.cos(a), d * math.sin(a) * 0.75, rng.uniform(0.025, 0.04)))
    for i in range(5):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.12, 0.17)
        blobs.append((d * math.cos(a), d * math.sin(a) * 0.75, rng.uniform(0.008, 0.016)))
    edge, fill, shine = "#6a040f", "#9d0208", "#d00000"
    shapes = [circle(x, y, r + 0.006, fill=edge) for x, y, r in blobs]
    shapes += [circle(x, y, r, fill=fill) for x, y, r in blobs]
    shapes.append(ellipse(-0.02, 0.02, 0.03, 0.015, rot=20, fill=shine, opacity=0.6))
    return sprite(shapes)


def blood_splash_template(n):
    """A flat splash left on the ground and walls where a part bleeds; it fades from its
    template colour and goes back to the pool (BloodSplashController)."""
    return {"name": "BloodSplash%d" % n, "components": [
        {"type": "SpriteRenderer", "sprite": "Effects/Sprites/BloodSplat%d" % n, "color": BLOOD,
         "sortingLayerName": "Objects", "sortingOrder": -5},
        {"type": "BloodSplashController"},
        {"type": "AutoDespawnLeaveGame"},
    ]}


# ------------------------------------------------------------------ writing


def read_rows():
    path = os.path.join(mm.ROOT, "Data", "Items.csv")
    rows = {}
    with open(path) as f:
        head = f.readline().strip().split(",")
        for text in f:
            cells = text.rstrip("\n").split(",")
            if len(cells) == len(head):
                r = dict(zip(head, cells))
                rows[r["id"]] = {"mass": float(r["mass"]), "row": r}
    return rows


def write_rows():
    """Health (para1) and material (para2) of every outfit row of the item table, from FAMILIES;
    the other cells and rows stay as they are."""
    path = os.path.join(mm.ROOT, "Data", "Items.csv")
    with open(path, newline="") as f:
        lines = f.read().split("\n")
    head = lines[0].split(",")
    i_id, i_p1, i_p2 = head.index("id"), head.index("para1"), head.index("para2")
    for k, text in enumerate(lines):
        cells = text.split(",")
        if len(cells) == len(head) and cells[i_id] in OUTFITS:
            fam = FAMILIES[OUTFITS[cells[i_id]][0]]
            cells[i_p1], cells[i_p2] = str(fam["health"]), fam["material"]
            lines[k] = ",".join(cells)
    tmp = path + ".tmp"
    with open(tmp, "w", newline="") as f:
        f.write("\n".join(lines))
    os.replace(tmp, path)


def main():
    write_rows()
    rows = read_rows()
    for item in OUTFITS:
        for name in pieces_of(item):
            write_json("Sprites/Clothes/%s/%s.sprite.json" % (item, name), sprite(piece_shapes(item, name)))
        write_json("Sprites/Items/%s.sprite.json" % item, outfit_icon(item))
        write_json("Items/Clothes/%s.json" % item, outfit_template(item, rows), compact_shapes=False)
    for item in SYRINGES:
        write_json("Sprites/Items/%s.sprite.json" % item, syringe_picture(item))
        write_json("Items/Chemicals/%s.json" % item, syringe_template(item, rows), compact_shapes=False)
    write_json("Sprites/Effects/IcePattern.sprite.json", ice_pattern())
    write_json("Other/freeze.json", freeze_template(), compact_shapes=False)
    for n in range(1, 5):
        write_json("Effects/Sprites/BloodSplat%d.sprite.json" % n, blood_splat(n))
        write_json("Effects/BloodSplash%d.json" % n, blood_splash_template(n), compact_shapes=False)


if __name__ == "__main__":
    main()
