#!/usr/bin/env python3
"""Builds the building materials of the catalogue: their pictures (vector sprites), the
pictures of their damage looks, loose pieces and fire, the icons of the three liquid levels,
the object templates of the 19 material items, and the templates of the water, acid and lava
pools that each map lays into its basin (scripts/make-maps.py places them).

    python3 scripts/make-materials.py            # writes under resources/

Everything is drawn at 100 px per unit in the house style: flat shapes with a 2 px dark
outline, a highlight band on the upper left and a shade band on the lower right. The output
is deterministic (fixed seeds), so running it again changes nothing.
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

OUTLINE = "#2b2d42"
OW = 0.02  # outline width (2 px)

WOOD = "#a0673a"
WOOD_LIGHT = "#c68b59"
WOOD_GRAIN = "#7a4a26"
WOOD_DARK = "#5c3a1e"

METAL = "#8d99ae"
METAL_LIGHT = "#b8c2cc"
METAL_HI = "#edf2f4"
METAL_DARK = "#5d687a"
IRON = "#4f5563"
IRON_DARK = "#353a45"

MORTAR = "#c9b79c"
BRICKS = ["#a44a3f", "#b0543f", "#9a4236", "#8e3b32", "#a85040"]
CRACK = "#3b2621"

STONE_MORTAR = "#5f5d57"
STONES = ["#9a9890", "#a9a69c", "#8c8a83", "#b4b1a6", "#7f7d77"]

GRASS = "#6a994e"
GRASS_LIGHT = "#8ab35f"
GRASS_DARK = "#4f7a3a"
SOIL = "#7f5539"
SOIL_DARK = "#5e3d27"

GLASS_FILL = "#8fd8ee66"  # pale cyan at 40 %
GLASS_EDGE = "#f1faee"


def r3(v):
    return round(v, 4)


def pts(points):
    return [[r3(x), r3(y)] for x, y in points]


# ------------------------------------------------------------------ shape helpers

def paint(s, fill, gradient, stroke, sw, opacity, clip):
    """The fill, outline, opacity and clipping of shape s, in the order the files keep them."""
    if fill:
        s["fill"] = fill
    if gradient:
        s["gradient"] = gradient
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = r3(sw if sw is not None else OW)
    if opacity is not None:
        s["opacity"] = opacity
    if clip:
        s["clip"] = True
    return s


def rect(x, y, w, h, fill=None, stroke=None, sw=None, clip=False, opacity=None, radius=None, gradient=None):
    s = {"type": "roundRect" if radius else "rect", "x": r3(x), "y": r3(y), "w": r3(w), "h": r3(h)}
    if radius:
        s["radius"] = r3(radius)
    return paint(s, fill, gradient, stroke, sw, opacity, clip)


def poly(points, fill=None, stroke=None, sw=None, clip=False, opacity=None, gradient=None):
    s = {"type": "polygon", "points": pts(points)}
    return paint(s, fill, gradient, stroke, sw, opacity, clip)


def line(points, stroke, width, clip=False, opacity=None, closed=False):
    s = {"type": "line", "points": pts(points), "width": r3(width), "stroke": stroke}
    if opacity is not None:
        s["opacity"] = opacity
    if closed:
        s["closed"] = True
    if clip:
        s["clip"] = True
    return s


def circle(cx, cy, r, fill=None, stroke=None, sw=None, clip=False, opacity=None, gradient=None):
    s = {"type": "circle", "cx": r3(cx), "cy": r3(cy), "r": r3(r)}
    return paint(s, fill, gradient, stroke, sw, opacity, clip)


def ellipse(cx, cy, rx, ry, rot=0, fill=None, stroke=None, sw=None, clip=False, opacity=None):
    s = {"type": "ellipse", "cx": r3(cx), "cy": r3(cy), "rx": r3(rx), "ry": r3(ry)}
    if rot:
        s["rotation"] = rot
    return paint(s, fill, None, stroke, sw, opacity, clip)


def grad(frm, to, start=None, end=None):
    g = {"from": frm, "to": to}
    if start:
        g["start"] = [r3(start[0]), r3(start[1])]
    if end:
        g["end"] = [r3(end[0]), r3(end[1])]
    return g


def bands(x, y, w, h, t, hi=0.22, sh=0.18):
    """The light band along the top and left edges and the shade band along the bottom and
    right edges of a box, both clipped to the latest body."""
    return [
        poly([(x, y + h), (x + w, y + h), (x + w - t, y + h - t), (x + t, y + h - t), (x + t, y + t), (x, y)],
             fill="#ffffff", opacity=hi, clip=True),
        poly([(x + w, y + h), (x + w, y), (x, y), (x + t, y + t), (x + w - t, y + t), (x + w - t, y + h - t)],
             fill="#000000", opacity=sh, clip=True),
    ]


def ring_polygon(cx, cy, r_out, r_in, n=48):
    """One contour that runs round the outer circle and back round the inner one, so the
    non-zero fill leaves the middle open."""
    outer = [(cx + r_out * math.cos(2 * math.pi * i / n), cy + r_out * math.sin(2 * math.pi * i / n)) for i in range(n + 1)]
    inner = [(cx + r_in * math.cos(-2 * math.pi * i / n), cy + r_in * math.sin(-2 * math.pi * i / n)) for i in range(n + 1)]
    return outer + inner


def sprite(shapes, bounds=None):
    d = {"ppu": 100}
    if bounds:
        d["bounds"] = [r3(b) for b in bounds]
    d["shapes"] = shapes
    return d


def write_json(rel, data, compact_shapes=True):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if compact_shapes and "shapes" in data:
        head = {k: v for k, v in data.items() if k != "shapes"}
        lines = ["{"]
        for k, v in head.items():
            lines.append("  %s: %s," % (json.dumps(k), json.dumps(v)))
        lines.append('  "shapes": [')
        body = [("    " + json.dumps(s)) for s in data["shapes"]]
        lines.append(",\n".join(body))
        lines.append("  ]")
        lines.append("}")
        text = "\n".join(lines) + "\n"
    else:
        text = json.dumps(data, indent=2) + "\n"
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, path)


# ------------------------------------------------------------------ brick walls

def jagged(rng, a, b, steps, amp):
    (x0, y0), (x1, y1) = a, b
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1
    nx, ny = -dy / length, dx / length
    out = [a]
    for i in range(1, steps):
        t = i / steps
        o = rng.uniform(-amp, amp)
        out.append((x0 + dx * t + nx * o, y0 + dy * t + ny * o))
    out.append(b)
    return out


def brick_layout(w, h, course, brick):
    """Running bond: courses from the bottom, every other one shifted by half a brick."""
    x0, y0 = -w / 2, -h / 2
    gap = 0.008
    out = []
    rows = int(round(h / course))
    for row in range(rows):
        by = y0 + row * course
        shift = (brick / 2) if row % 2 else 0
        bx = x0 - shift
        col = 0
        while bx < x0 + w - 1e-6:
            left = max(bx, x0) + gap / 2
            right = min(bx + brick, x0 + w) - gap / 2
            if right - left > 0.02:
                out.append((row, col, left, by + gap / 2, right - left, course - gap))
            bx += brick
            col += 1
    return out


def damage_plan(w, h, seed):
    """Cracks, chipped spots and knocked-out bricks, worst last; a damage look takes a prefix."""
    rng = random.Random(seed)
    cracks = []
    horizontal = w > h
    for i in range(7):
        if horizontal:
            cx = rng.uniform(-w / 2 + 0.1, w / 2 - 0.1)
            a = (cx + rng.uniform(-0.05, 0.05), h / 2 - rng.uniform(0, 0.03))
            b = (cx + rng.uniform(-0.12, 0.12), -h / 2 + rng.uniform(0, h * 0.5))
        else:
            cy = rng.uniform(-h / 2 + 0.1, h / 2 - 0.1)
            side = rng.choice([-1, 1])
            a = (side * w / 2 * 0.98, cy)
            b = (-side * rng.uniform(0, w / 2 * 0.9), cy + rng.uniform(-min(0.25, h / 3), min(0.25, h / 3)))
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        steps = max(3, int(length / 0.035))
        cracks.append(jagged(rng, a, b, steps, 0.018))
    return cracks


def brick_wall(w, h, seed, damage=0, course=0.075, brick=0.15):
    """A brick panel of w x h. damage 0 is whole; 3 is the first look (a few cracks), 2 worse,
    1 the worst (knocked-out bricks, chipped corners)."""
    rng = random.Random(seed)
    x0, y0 = -w / 2, -h / 2
    level = {0: 0, 3: 1, 2: 2, 1: 3}[damage]
    # The outline: chipped corners on the worse looks (the collider stays a box).
    chip = [0, 0, 0.03, 0.045][level]
    corners = [(x0, y0), (x0 + w, y0), (x0 + w, y0 + h), (x0, y0 + h)]
    if chip:
        c = chip
        body = [(x0, y0), (x0 + w - c * 1.4, y0), (x0 + w - c * 0.5, y0 + c * 0.6), (x0 + w, y0 + c),
                (x0 + w, y0 + h - c * 0.8), (x0 + w - c * 0.7, y0 + h - c * 0.3), (x0 + w - c * 1.2, y0 + h),
                (x0 + c * 1.1, y0 + h), (x0 + c * 0.3, y0 + h - c * 0.6), (x0, y0 + h - c * 1.3)]
        if level >= 3:
            body.insert(1, (x0 + w * 0.45, y0))
            body.insert(2, (x0 + w * 0.5 + c * 0.4, y0 + c * 0.7))
            body.insert(3, (x0 + w * 0.55 + c * 0.8, y0))
        shapes = [poly(body, fill=MORTAR, stroke=OUTLINE)]
    else:
        shapes = [rect(x0, y0, w, h, fill=MORTAR, stroke=OUTLINE)]
    bricks = brick_layout(w, h, course, brick)
    knocked = set()
    if level >= 3:
        pick = random.Random(seed + 7)
        for _ in range(max(2, len(bricks) // 12)):
            knocked.add(pick.randrange(len(bricks)))
    for i, (row, col, bx, by, bw, bh) in enumerate(bricks):
        colour = BRICKS[rng.randrange(len(BRICKS))]
        if i in knocked:
            shapes.append(rect(bx, by, bw, bh, fill="#4a302a", clip=True))
            shapes.append(rect(bx, by + bh - 0.016, bw, 0.016, fill="#000000", opacity=0.35, clip=True))
            shapes.append(rect(bx, by, 0.012, bh, fill="#000000", opacity=0.25, clip=True))
            continue
        shapes.append(rect(bx, by, bw, bh, fill=colour, clip=True))
        shapes.append(rect(bx, by + bh - 0.013, bw, 0.013, fill="#ffffff", opacity=0.16, clip=True))
        shapes.append(rect(bx, by, bw, 0.01, fill="#000000", opacity=0.14, clip=True))
    cracks = damage_plan(w, h, seed + 1)
    count = [0, 2, 4, 7][level]
    for c in cracks[:count]:
        shapes.append(line(c, CRACK, 0.012, clip=True, opacity=0.9))
        shapes.append(line([(x + 0.005, y - 0.005) for x, y in c], "#e8d9c4", 0.004, clip=True, opacity=0.45))
    shapes += bands(x0, y0, w, h, 0.022, hi=0.18, sh=0.16)
    margin = 0.015
    return sprite(shapes, bounds=[x0 - margin, y0 - margin, x0 + w + margin, y0 + h + margin])


def brick_chunk(seed):
    rng = random.Random(seed)
    n = 6
    points = []
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.3, 0.3)
        rx, ry = 0.07, 0.045
        k = rng.uniform(0.75, 1.1)
        points.append((math.cos(a) * rx * k, math.sin(a) * ry * k))
    colour = BRICKS[seed % len(BRICKS)]
    shapes = [poly(points, fill=colour, stroke=OUTLINE, sw=0.012)]
    shapes.append(poly([(-0.08, 0.05), (0.08, 0.05), (0.08, 0.018), (-0.08, 0.03)], fill=MORTAR, opacity=0.8, clip=True))
    shapes.append(poly([(-0.08, 0.0), (0.0, 0.05), (-0.08, 0.05)], fill="#ffffff", opacity=0.15, clip=True))
    shapes.append(poly([(0.08, -0.05), (0.08, 0.0), (0.0, -0.05)], fill="#000000", opacity=0.18, clip=True))
    return sprite(shapes), points


# ------------------------------------------------------------------ wood

def wood_box():
    x = -0.25
    w = 0.5
    shapes = [rect(x, x, w, w, fill=WOOD, stroke=OUTLINE, radius=0.025),
              rect(-0.195, -0.195, 0.39, 0.39, fill=WOOD_LIGHT, clip=True)]
    for y, bend in ((-0.13, 0.008), (-0.05, 0.008), (0.04, 0.008), (0.12, 0.008)):
        shapes.append(line([(-0.195, y), (-0.06, y + bend), (0.195, y - 0.004)], WOOD_GRAIN, 0.008, clip=True, opacity=0.55))
    shapes.append(poly([(-0.195, -0.145), (-0.145, -0.195), (0.195, 0.145), (0.145, 0.195)],
                       fill=WOOD, stroke=WOOD_GRAIN, sw=0.012, clip=True))
    shapes.append(line([(-0.16, -0.17), (0.17, 0.16)], WOOD_GRAIN, 0.005, clip=True, opacity=0.5))
    shapes.append(rect(-0.195, -0.195, 0.39, 0.39, stroke=WOOD_GRAIN, sw=0.014, clip=True))
    shapes.append(line([(-0.23, 0.222), (0.05, 0.228), (0.23, 0.222)], WOOD_GRAIN, 0.007, clip=True, opacity=0.5))
    shapes.append(line([(-0.23, -0.222), (0.05, -0.216), (0.23, -0.222)], WOOD_GRAIN, 0.007, clip=True, opacity=0.5))
    for cx, cy in ((-0.2225, -0.2225), (0.2225, -0.2225), (-0.2225, 0.2225), (0.2225, 0.2225)):
        shapes.append(circle(cx, cy, 0.011, fill=WOOD_DARK, clip=True))
    shapes += bands(-0.25, -0.25, 0.5, 0.5, 0.035)
    return sprite(shapes)


def plank(length, width=0.08, seed=0, broken_end=False):
    rng = random.Random(seed)
    x0, y0 = -length / 2, -width / 2
    if broken_end:
        body = [(x0, y0), (x0 + length - 0.03, y0), (x0 + length, y0 + width * 0.3), (x0 + length - 0.02, y0 + width * 0.55),
                (x0 + length - 0.005, y0 + width * 0.8), (x0 + length - 0.04, y0 + width), (x0, y0 + width)]
        shapes = [poly(body, fill=WOOD_LIGHT, stroke=OUTLINE, sw=0.014)]
    else:
        shapes = [rect(x0, y0, length, width, fill=WOOD_LIGHT, stroke=OUTLINE, sw=0.014)]
    for i in range(2):
        y = y0 + width * (0.33 + 0.33 * i) + rng.uniform(-0.006, 0.006)
        shapes.append(line([(x0, y), (x0 + length * 0.5, y + rng.uniform(-0.006, 0.006)), (x0 + length, y)],
                           WOOD_GRAIN, 0.006, clip=True, opacity=0.5))
    shapes.append(circle(x0 + 0.03, 0, 0.008, fill=WOOD_DARK, clip=True))
    if not broken_end:
        shapes.append(circle(x0 + length - 0.03, 0, 0.008, fill=WOOD_DARK, clip=True))
    shapes += bands(x0, y0, length, width, 0.014, hi=0.2, sh=0.2)
    return sprite(shapes), body if broken_end else [(x0, y0), (x0 + length, y0), (x0 + length, y0 + width), (x0, y0 + width)]


def wooden_floor():
    L, T = 1.6, 0.1
    x0, y0 = -L / 2, -T / 2
    shapes = [rect(x0, y0, L, T, fill=WOOD_LIGHT, stroke=OUTLINE)]
    rng = random.Random(31)
    joints = [-0.42, 0.12, 0.55]
    for j in joints:
        shapes.append(line([(j, y0), (j, y0 + T)], WOOD_GRAIN, 0.01, clip=True))
    for seg_a, seg_b, tone in ((x0, -0.42, WOOD_LIGHT), (-0.42, 0.12, "#b97c4c"), (0.12, 0.55, WOOD_LIGHT), (0.55, L / 2, "#b97c4c")):
        shapes.append(rect(seg_a + 0.005, y0, seg_b - seg_a - 0.01, T, fill=tone, clip=True))
        for k in range(2):
            y = y0 + T * (0.35 + 0.3 * k) + rng.uniform(-0.005, 0.005)
            shapes.append(line([(seg_a + 0.01, y), ((seg_a + seg_b) / 2, y + rng.uniform(-0.006, 0.006)), (seg_b - 0.01, y)],
                               WOOD_GRAIN, 0.006, clip=True, opacity=0.45))
        shapes.append(circle(seg_a + 0.03, y0 + T / 2, 0.009, fill=WOOD_DARK, clip=True))
        shapes.append(circle(seg_b - 0.03, y0 + T / 2, 0.009, fill=WOOD_DARK, clip=True))
    for j in joints:
        shapes.append(line([(j, y0), (j, y0 + T)], WOOD_GRAIN, 0.01, clip=True))
    shapes += bands(x0, y0, L, T, 0.018)
    return sprite(shapes)


STAIR_POINTS = [(-0.45, -0.4), (0.45, -0.4), (0.45, 0.4), (0.225, 0.4), (0.225, 0.2), (0.0, 0.2), (0.0, 0.0),
                (-0.225, 0.0), (-0.225, -0.2), (-0.45, -0.2)]


def wooden_stair():
    shapes = [poly(STAIR_POINTS, fill=WOOD, stroke=OUTLINE)]
    # Risers and treads: each step a lighter tread on top and a riser board in front.
    steps = [(-0.45, -0.2), (-0.225, 0.0), (0.0, 0.2), (0.225, 0.4)]
    for i, (sx, top) in enumerate(steps):
        shapes.append(rect(sx, top - 0.2, 0.225, 0.2, fill=WOOD_LIGHT if i % 2 == 0 else "#b97c4c", clip=True))
        shapes.append(rect(sx, top - 0.035, 0.26, 0.035, fill="#d9a274", clip=True))
        shapes.append(line([(sx, top - 0.035), (sx + 0.26, top - 0.035)], WOOD_GRAIN, 0.008, clip=True))
        shapes.append(line([(sx + 0.02, top - 0.11), (sx + 0.2, top - 0.105)], WOOD_GRAIN, 0.006, clip=True, opacity=0.45))
        shapes.append(line([(sx, top - 0.2), (sx, top)], WOOD_GRAIN, 0.01, clip=True))
    # The stringer: the board under the steps, darker, with its grain.
    shapes.append(poly([(-0.45, -0.4), (0.45, -0.4), (0.45, 0.2), (0.225, 0.2), (-0.45, -0.2)], fill=WOOD, clip=True))
    for k in range(3):
        y = -0.36 + k * 0.06
        shapes.append(line([(-0.42, y + 0.02), (0.42, y + 0.3)], WOOD_GRAIN, 0.007, clip=True, opacity=0.45))
    for cx, cy in ((-0.3, -0.3), (0.0, -0.2), (0.3, -0.1), (0.35, 0.1)):
        shapes.append(circle(cx, cy, 0.011, fill=WOOD_DARK, clip=True))
    shapes.append(poly([(-0.45, -0.4), (-0.45, -0.2), (-0.43, -0.22), (-0.43, -0.38), (0.43, -0.38), (0.45, -0.4)],
                       fill="#ffffff", opacity=0.15, clip=True))
    shapes.append(poly([(0.45, -0.4), (0.45, 0.4), (0.43, 0.38), (0.43, -0.38), (-0.43, -0.38), (-0.45, -0.4)],
                       fill="#000000", opacity=0.2, clip=True))
    return sprite(shapes)


CHAIR_PARTS = {
    # name: (x, y, w, h)
    "back": (-0.21, -0.43, 0.06, 0.86),
    "front": (0.15, -0.43, 0.055, 0.4),
    "seat": (-0.22, -0.08, 0.45, 0.06),
    "stretcher": (-0.16, -0.31, 0.32, 0.03),
}


def wood_chair():
    shapes = []
    x, y, w, h = CHAIR_PARTS["stretcher"]
    shapes.append(rect(x, y, w, h, fill=WOOD_GRAIN, stroke=OUTLINE, sw=0.016))
    for part in ("back", "front"):
        x, y, w, h = CHAIR_PARTS[part]
        shapes.append(rect(x, y, w, h, fill=WOOD, stroke=OUTLINE, radius=0.012))
        shapes.append(line([(x + w * 0.45, y + 0.03), (x + w * 0.5, y + h - 0.03)], WOOD_GRAIN, 0.006, clip=True, opacity=0.5))
        shapes += bands(x, y, w, h, 0.014)
    # The top of the back post, rounded.
    shapes.append(circle(-0.18, 0.43, 0.036, fill=WOOD, stroke=OUTLINE))
    shapes.append(circle(-0.19, 0.44, 0.016, fill="#ffffff", opacity=0.25, clip=True))
    x, y, w, h = CHAIR_PARTS["seat"]
    shapes.append(rect(x, y, w, h, fill=WOOD_LIGHT, stroke=OUTLINE, radius=0.01))
    shapes.append(line([(x + 0.02, y + h * 0.5), (x + w - 0.02, y + h * 0.45)], WOOD_GRAIN, 0.006, clip=True, opacity=0.5))
    shapes += bands(x, y, w, h, 0.016)
    return sprite(shapes)


def wheel_wood():
    R = 0.3
    shapes = []
    # Spokes first, the rim over them.
    for i in range(8):
        a = math.pi * 2 * i / 8 + math.pi / 8
        c, s = math.cos(a), math.sin(a)
        p0 = (c * 0.05, s * 0.05)
        p1 = (c * 0.25, s * 0.25)
        nx, ny = -s * 0.022, c * 0.022
        shapes.append(poly([(p0[0] + nx, p0[1] + ny), (p1[0] + nx * 1.2, p1[1] + ny * 1.2), (p1[0] - nx * 1.2, p1[1] - ny * 1.2),
                            (p0[0] - nx, p0[1] - ny)], fill=WOOD_LIGHT, stroke=OUTLINE, sw=0.016))
        shapes.append(line([(p0[0] + nx * 0.3, p0[1] + ny * 0.3), (p1[0] + nx * 0.3, p1[1] + ny * 0.3)], WOOD_GRAIN, 0.005,
                           clip=True, opacity=0.5))
    # Wooden felloe inside an iron tyre.
    shapes.append(poly(ring_polygon(0, 0, 0.285, 0.235), fill=WOOD))
    for i in range(6):
        a = 2 * math.pi * i / 6
        shapes.append(line([(math.cos(a) * 0.235, math.sin(a) * 0.235), (math.cos(a) * 0.285, math.sin(a) * 0.285)],
                           WOOD_GRAIN, 0.008, clip=True))
    shapes.append(poly([(-0.3, 0.3), (0.3, 0.3), (-0.3, -0.3)], fill="#ffffff", opacity=0.16, clip=True))
    shapes.append(poly([(0.3, -0.3), (0.3, 0.3), (-0.3, -0.3)], fill="#000000", opacity=0.14, clip=True))
    shapes.append(poly(ring_polygon(0, 0, R, 0.283), fill=IRON))
    shapes.append(circle(0, 0, R, stroke=OUTLINE))
    shapes.append(circle(0, 0, 0.235, stroke=OUTLINE, sw=0.016))
    # Hub.
    shapes.append(circle(0, 0, 0.065, fill=WOOD, stroke=OUTLINE))
    shapes.append(circle(0, 0, 0.03, fill=IRON, stroke=OUTLINE, sw=0.012))
    shapes.append(circle(-0.02, 0.022, 0.02, fill="#ffffff", opacity=0.25, clip=True))
    return sprite(shapes)


# ------------------------------------------------------------------ metal

def rivets(points, r=0.014):
    out = []
    for x, y in points:
        out.append(circle(x, y, r, fill=METAL_LIGHT, stroke=OUTLINE, sw=0.008))
        out.append(circle(x - r * 0.3, y + r * 0.3, r * 0.45, fill=METAL_HI, opacity=0.9, clip=True))
    return out


def steel_plate(w, h):
    x0, y0 = -w / 2, -h / 2
    horizontal = w > h
    g = grad(METAL_LIGHT, METAL, (0, y0 + h), (0, y0)) if horizontal else grad(METAL_LIGHT, METAL, (x0, 0), (x0 + w, 0))
    shapes = [rect(x0, y0, w, h, stroke=OUTLINE, radius=0.012, gradient=g)]
    # Brushed lines along the plate.
    for k in range(4):
        t = 0.2 + 0.2 * k
        if horizontal:
            y = y0 + h * t
            shapes.append(line([(x0, y), (x0 + w, y)], METAL_DARK, 0.004, clip=True, opacity=0.25))
        else:
            x = x0 + w * t
            shapes.append(line([(x, y0), (x, y0 + h)], METAL_DARK, 0.004, clip=True, opacity=0.25))
    # The sharp highlight.
    if horizontal:
        shapes.append(rect(x0, y0 + h - 0.03, w, 0.012, fill=METAL_HI, opacity=0.9, clip=True))
    else:
        shapes.append(rect(x0 + 0.018, y0, 0.012, h, fill=METAL_HI, opacity=0.9, clip=True))
    shapes += bands(x0, y0, w, h, 0.018, hi=0.25, sh=0.2)
    length = max(w, h)
    n = int(length / 0.28)
    marks = []
    for i in range(n + 1):
        t = -length / 2 + 0.06 + i * (length - 0.12) / n
        if horizontal:
            marks += [(t, y0 + 0.04), (t, y0 + h - 0.04)]
        else:
            marks += [(x0 + 0.04, t), (x0 + w - 0.04, t)]
    shapes += rivets(marks, 0.012)
    return sprite(shapes)


def structural_steel():
    L, H = 2.0, 0.3
    x0, y0 = -L / 2, -H / 2
    F = 0.055  # flange thickness
    shapes = [rect(x0, y0, L, H, fill="#6f7b8f", stroke=OUTLINE)]
    # Web: darker, set back between the flanges, with lightening holes.
    shapes.append(rect(x0, y0 + F, L, H - 2 * F, gradient=grad("#5d687a", "#4b5566"), clip=True))
    holes = 6
    for i in range(holes):
        cx = x0 + L * (i + 0.5) / holes
        shapes.append(rect(cx - 0.09, -0.05, 0.18, 0.1, fill="#2f3542", radius=0.045, clip=True))
        shapes.append(rect(cx - 0.09, 0.02, 0.18, 0.03, fill="#000000", opacity=0.3, clip=True))
    # Flanges: lit on top, with the sharp edge highlight.
    for fy, tone in ((y0 + H - F, METAL_LIGHT), (y0, METAL)):
        shapes.append(rect(x0, fy, L, F, fill=tone, clip=True))
        shapes.append(line([(x0, fy), (x0 + L, fy)], OUTLINE, 0.01, clip=True, opacity=0.8))
        shapes.append(line([(x0, fy + F), (x0 + L, fy + F)], OUTLINE, 0.01, clip=True, opacity=0.8))
    shapes.append(rect(x0, y0 + H - 0.022, L, 0.01, fill=METAL_HI, opacity=0.95, clip=True))
    shapes.append(rect(x0, y0 + F - 0.02, L, 0.01, fill=METAL_HI, opacity=0.45, clip=True))
    # End plates with bolts.
    for ex in (x0, x0 + L - 0.05):
        shapes.append(rect(ex, y0, 0.05, H, fill=METAL, clip=True))
        shapes.append(line([(ex if ex > 0 else ex + 0.05, y0), (ex if ex > 0 else ex + 0.05, y0 + H)], OUTLINE, 0.01, clip=True))
    shapes += bands(x0, y0, L, H, 0.016, hi=0.2, sh=0.2)
    shapes += rivets([(x0 + 0.025, -0.07), (x0 + 0.025, 0.07), (x0 + L - 0.025, -0.07), (x0 + L - 0.025, 0.07)], 0.011)
    return sprite(shapes)


IRON1TON_BODY = [(-0.36, -0.32), (0.36, -0.32), (0.24, 0.2), (-0.24, 0.2)]


def iron_1ton():
    shapes = []
    # Handle ring, drawn first so the body covers its foot.
    shapes.append(poly(ring_polygon(0, 0.26, 0.15, 0.085), gradient=grad("#6b7280", IRON_DARK)))
    shapes.append(circle(0, 0.26, 0.15, stroke=OUTLINE))
    shapes.append(circle(0, 0.26, 0.085, stroke=OUTLINE))
    shapes.append(line([(-0.11, 0.33), (-0.04, 0.38)], METAL_HI, 0.014, opacity=0.7))
    shapes.append(poly(IRON1TON_BODY, stroke=OUTLINE, gradient=grad("#5b6270", IRON_DARK)))
    shapes.append(poly([(-0.36, -0.32), (-0.24, 0.2), (0.24, 0.2), (0.22, 0.17), (-0.21, 0.17), (-0.32, -0.3)],
                       fill="#ffffff", opacity=0.22, clip=True))
    shapes.append(poly([(0.36, -0.32), (0.24, 0.2), (0.21, 0.17), (0.32, -0.29), (-0.32, -0.29), (-0.36, -0.32)],
                       fill="#000000", opacity=0.3, clip=True))
    shapes.append(rect(-0.36, -0.32, 0.72, 0.05, fill="#000000", opacity=0.25, clip=True))
    shapes.append(line([(-0.2, 0.185), (0.2, 0.185)], METAL_HI, 0.008, clip=True, opacity=0.8))
    # "1T" embossed on the face.
    one = [(-0.13, -0.17), (-0.05, -0.17), (-0.05, -0.14), (-0.075, -0.14), (-0.075, 0.08), (-0.1, 0.08),
           (-0.14, 0.04), (-0.125, 0.02), (-0.105, 0.035), (-0.105, -0.14), (-0.13, -0.14)]
    tee = [(0.0, 0.08), (0.15, 0.08), (0.15, 0.045), (0.09, 0.045), (0.09, -0.17), (0.06, -0.17), (0.06, 0.045), (0.0, 0.045)]
    for glyph in (one, tee):
        shapes.append(poly([(x + 0.008, y - 0.008) for x, y in glyph], fill="#1f232b", opacity=0.8, clip=True))
        shapes.append(poly(glyph, fill="#c8ced6", clip=True))
    return sprite(shapes)


IRON_BLOCK = [(-0.19, -0.225), (0.19, -0.225), (0.225, -0.19), (0.225, 0.19), (0.19, 0.225), (-0.19, 0.225),
              (-0.225, 0.19), (-0.225, -0.19)]


def iron_block():
    shapes = [poly(IRON_BLOCK, stroke=OUTLINE, gradient=grad("#6b7280", "#3f4552", (-0.2, 0.2), (0.2, -0.2)))]
    # Raised face plate.
    shapes.append(rect(-0.15, -0.15, 0.3, 0.3, fill="#5a606d", stroke="#2f3440", sw=0.01, clip=True))
    shapes.append(poly([(-0.15, 0.15), (0.15, 0.15), (0.13, 0.13), (-0.13, 0.13), (-0.13, -0.13), (-0.15, -0.15)],
                       fill="#ffffff", opacity=0.22, clip=True))
    shapes.append(poly([(0.15, 0.15), (0.15, -0.15), (-0.15, -0.15), (-0.13, -0.13), (0.13, -0.13), (0.13, 0.13)],
                       fill="#000000", opacity=0.28, clip=True))
    # Sharp highlight across the upper-left chamfer.
    shapes.append(line([(-0.215, 0.17), (-0.17, 0.215)], METAL_HI, 0.012, clip=True, opacity=0.9))
    shapes.append(line([(-0.2, 0.213), (0.17, 0.213)], METAL_HI, 0.008, clip=True, opacity=0.6))
    shapes += rivets([(-0.185, -0.185), (0.185, -0.185), (-0.185, 0.185), (0.185, 0.185)], 0.016)
    return sprite(shapes)


def iron_barrel():
    w, h = 0.44, 0.6
    x0, y0 = -w / 2, -h / 2
    shapes = [rect(x0, y0, w, h, stroke=OUTLINE, radius=0.06,
                   gradient=grad(METAL_LIGHT, "#5f6b7f", (x0, 0), (x0 + w, 0)))]
    for yc in (-0.2, 0.2):
        shapes.append(rect(x0, yc - 0.022, w, 0.044, gradient=grad("#a3aebb", "#56617a", (x0, 0), (x0 + w, 0)), clip=True))
        shapes.append(line([(x0, yc - 0.022), (x0 + w, yc - 0.022)], OUTLINE, 0.01, clip=True, opacity=0.7))
        shapes.append(line([(x0, yc + 0.022), (x0 + w, yc + 0.022)], METAL_HI, 0.008, clip=True, opacity=0.7))
    for yc in (-0.265, 0.265):
        shapes.append(line([(x0, yc), (x0 + w, yc)], OUTLINE, 0.01, clip=True, opacity=0.6))
    shapes.append(rect(x0 + 0.07, y0, 0.045, h, fill=METAL_HI, opacity=0.85, clip=True))
    shapes.append(rect(x0 + 0.13, y0, 0.014, h, fill=METAL_HI, opacity=0.5, clip=True))
    shapes.append(rect(x0 + w - 0.09, y0, 0.09, h, fill=OUTLINE, opacity=0.18, clip=True))
    # A hazard band and the bung on top.
    shapes.append(rect(x0, -0.065, w, 0.13, fill="#f4a261", opacity=0.92, clip=True))
    for i in range(5):
        bx = x0 + 0.02 + i * 0.1
        shapes.append(poly([(bx, -0.065), (bx + 0.045, -0.065), (bx + 0.09, 0.065), (bx + 0.045, 0.065)], fill=OUTLINE, opacity=0.55, clip=True))
    shapes.append(line([(x0, -0.065), (x0 + w, -0.065)], OUTLINE, 0.008, clip=True, opacity=0.6))
    shapes.append(line([(x0, 0.065), (x0 + w, 0.065)], OUTLINE, 0.008, clip=True, opacity=0.6))
    shapes.append(rect(x0 + w - 0.09, -0.065, 0.09, 0.13, fill=OUTLINE, opacity=0.12, clip=True))
    shapes.append(rect(0.06, y0 + h - 0.04, 0.07, 0.028, fill=METAL, stroke=OUTLINE, sw=0.01, clip=True))
    return sprite(shapes)


def wheel_metal():
    R = 0.3
    shapes = [circle(0, 0, R, stroke=OUTLINE, gradient=grad(METAL_LIGHT, "#66728a", (-0.2, 0.2), (0.2, -0.2)))]
    shapes.append(poly(ring_polygon(0, 0, R, 0.255), fill="#5d687a", clip=True))
    shapes.append(circle(0, 0, 0.255, stroke=OUTLINE, sw=0.012))
    # Lightening holes in the disc.
    for i in range(5):
        a = 2 * math.pi * i / 5 + math.pi / 2
        cx, cy = math.cos(a) * 0.16, math.sin(a) * 0.16
        shapes.append(circle(cx, cy, 0.05, fill="#2f3542", stroke=OUTLINE, sw=0.01, clip=True))
        shapes.append(circle(cx + 0.012, cy - 0.012, 0.032, fill="#000000", opacity=0.25, clip=True))
    shapes.append(circle(0, 0, 0.075, fill=METAL_LIGHT, stroke=OUTLINE, sw=0.014, clip=True))
    for i in range(5):
        a = 2 * math.pi * i / 5
        shapes.append(circle(math.cos(a) * 0.045, math.sin(a) * 0.045, 0.011, fill=METAL_DARK, clip=True))
    shapes.append(circle(0, 0, 0.02, fill=METAL_HI, clip=True))
    # The sharp highlight on the upper-left of the rim.
    arc = [(math.cos(a) * 0.28, math.sin(a) * 0.28) for a in [math.radians(d) for d in range(105, 170, 8)]]
    shapes.append(line(arc, METAL_HI, 0.014, clip=True, opacity=0.9))
    return sprite(shapes)


# ------------------------------------------------------------------ glass, stone, grass, tree

def glass_pane():
    w, h = 0.1, 1.2
    x0, y0 = -w / 2, -h / 2
    shapes = [rect(x0, y0, w, h, fill=GLASS_FILL, stroke=OUTLINE)]
    shapes.append(rect(x0 + 0.012, y0 + 0.012, w - 0.024, h - 0.024, stroke=GLASS_EDGE, sw=0.01, clip=True, opacity=0.95))
    for y, size in ((0.38, 0.16), (0.16, 0.06), (-0.3, 0.12)):
        shapes.append(poly([(x0, y), (x0 + w, y + 0.08), (x0 + w, y + 0.08 + size), (x0, y + size)], fill="#ffffff", opacity=0.45, clip=True))
    shapes.append(rect(x0 + w - 0.022, y0, 0.01, h, fill="#5fa8d3", opacity=0.35, clip=True))
    return sprite(shapes)


def stone_wall():
    w, h = 0.45, 1.2
    x0, y0 = -w / 2, -h / 2
    rng = random.Random(77)
    shapes = [rect(x0, y0, w, h, fill=STONE_MORTAR, stroke=OUTLINE)]
    y = y0 + 0.012
    while y < y0 + h - 0.03:
        rh = min(rng.uniform(0.11, 0.17), y0 + h - 0.012 - y)
        x = x0 + 0.012 - rng.uniform(0, 0.08)
        while x < x0 + w - 0.03:
            rw = rng.uniform(0.13, 0.22)
            sx0, sx1 = max(x, x0 - 0.02), min(x + rw, x0 + w + 0.02)
            if sx1 - sx0 > 0.04:
                j = lambda: rng.uniform(-0.008, 0.008)
                c = 0.025
                stone = [(sx0 + c + j(), y + j()), (sx1 - c + j(), y + j()), (sx1 + j(), y + c + j()), (sx1 + j(), y + rh - c + j()),
                         (sx1 - c + j(), y + rh + j()), (sx0 + c + j(), y + rh + j()), (sx0 + j(), y + rh - c + j()), (sx0 + j(), y + c + j())]
                tone = STONES[rng.randrange(len(STONES))]
                shapes.append(poly(stone, fill=tone, stroke="#4a4843", sw=0.008, clip=True))
                shapes.append(poly([(sx0 + c, y + rh - 0.008), (sx1 - c, y + rh - 0.008), (sx1 - c - 0.02, y + rh - 0.026),
                                    (sx0 + 0.02, y + rh - 0.026), (sx0 + 0.012, y + c)], fill="#ffffff", opacity=0.2, clip=True))
                shapes.append(poly([(sx1 - 0.008, y + rh - c), (sx1 - 0.008, y + c), (sx1 - c, y + 0.008), (sx0 + c, y + 0.008),
                                    (sx0 + c + 0.01, y + 0.022), (sx1 - 0.024, y + 0.026)], fill="#000000", opacity=0.18, clip=True))
            x += rw + 0.012
        y += rh + 0.012
    shapes += bands(x0, y0, w, h, 0.02, hi=0.15, sh=0.18)
    return sprite(shapes)


def grass_block():
    w, h = 0.8, 0.25
    x0, y0 = -w / 2, -h / 2
    rng = random.Random(5)
    shapes = []
    # Blades over the top edge, drawn first so the sod's outline crosses their feet.
    blades = []
    x = x0 + 0.015
    while x < x0 + w - 0.02:
        bw = rng.uniform(0.025, 0.04)
        tall = rng.uniform(0.04, 0.085)
        lean = rng.uniform(-0.02, 0.025)
        blades.append(poly([(x, y0 + h - 0.02), (x + bw, y0 + h - 0.02), (x + bw * 0.5 + lean, y0 + h + tall)],
                           fill=GRASS if rng.random() < 0.6 else GRASS_LIGHT, stroke=GRASS_DARK, sw=0.008))
        x += bw * rng.uniform(0.7, 1.1)
    shapes += blades
    shapes.append(rect(x0, y0, w, h, fill=SOIL, stroke=OUTLINE, radius=0.02))
    # Soil: darker specks and pebbles.
    for _ in range(18):
        px, py = rng.uniform(x0 + 0.02, x0 + w - 0.02), rng.uniform(y0 + 0.02, y0 + h - 0.1)
        shapes.append(ellipse(px, py, rng.uniform(0.008, 0.018), rng.uniform(0.006, 0.012), rot=rng.uniform(0, 180),
                              fill=SOIL_DARK if rng.random() < 0.7 else "#a98467", clip=True))
    # The turf: a wavy green top layer.
    top = [(x0, y0 + h), (x0 + w, y0 + h)]
    wave = []
    n = 16
    for i in range(n + 1):
        t = i / n
        wave.append((x0 + w - w * t, y0 + h - 0.075 - 0.012 * math.sin(t * 9.3)))
    shapes.append(poly(top + wave, fill=GRASS, clip=True))
    shapes.append(line(list(reversed(wave)), GRASS_DARK, 0.01, clip=True))
    shapes.append(rect(x0, y0 + h - 0.022, w, 0.014, fill=GRASS_LIGHT, opacity=0.8, clip=True))
    shapes += bands(x0, y0, w, h, 0.02, hi=0.14, sh=0.2)
    return sprite(shapes)


TREE_TRUNK = [(-0.17, -0.85), (0.17, -0.85), (0.09, -0.75), (0.07, -0.2), (0.06, 0.2), (-0.06, 0.2), (-0.07, -0.2),
              (-0.09, -0.75)]
# The leaf clusters of the crown: (x, y, size).
TREE_LEAVES = [(-0.28, 0.22, 1.0), (0.3, 0.24, 1.0), (-0.02, 0.2, 0.95), (-0.36, 0.48, 0.95), (0.36, 0.5, 0.95),
               (-0.14, 0.42, 1.1), (0.16, 0.44, 1.1), (-0.17, 0.72, 1.0), (0.18, 0.72, 1.0), (0.0, 0.88, 0.95)]


def tree():
    shapes = []
    # Branches reach into the crown; bare when every cluster has been shot away.
    branches = [[(0.0, 0.05), (-0.12, 0.3), (-0.3, 0.48)], [(0.0, 0.1), (0.14, 0.34), (0.34, 0.48)],
                [(0.0, 0.15), (-0.05, 0.5), (-0.16, 0.72)], [(0.0, 0.15), (0.06, 0.52), (0.17, 0.72)],
                [(0.0, 0.2), (0.01, 0.6), (0.0, 0.86)], [(-0.12, 0.3), (-0.3, 0.24)], [(0.14, 0.34), (0.3, 0.26)]]
    for b in branches:
        shapes.append(line(b, OUTLINE, 0.05))
    for b in branches:
        shapes.append(line(b, "#7a5230", 0.03))
    shapes.append(poly(TREE_TRUNK, fill="#7a5230", stroke=OUTLINE))
    for k in range(4):
        x = -0.045 + k * 0.03
        shapes.append(line([(x, -0.8), (x + 0.01, -0.4), (x * 0.8, 0.15)], "#5a3a20", 0.008, clip=True, opacity=0.7))
    shapes.append(poly([(-0.17, -0.85), (-0.09, -0.75), (-0.07, -0.2), (-0.06, 0.2), (-0.03, 0.2), (-0.04, -0.2), (-0.055, -0.75), (-0.12, -0.85)],
                       fill="#ffffff", opacity=0.18, clip=True))
    shapes.append(poly([(0.17, -0.85), (0.09, -0.75), (0.07, -0.2), (0.06, 0.2), (0.03, 0.2), (0.035, -0.2), (0.05, -0.75), (0.1, -0.85)],
                       fill="#000000", opacity=0.25, clip=True))
    shapes.append(ellipse(0.0, -0.45, 0.025, 0.04, fill="#4a2f1a", clip=True))
    return sprite(shapes, bounds=[-0.58, -0.88, 0.58, 1.12])


def leaf_cluster(seed):
    rng = random.Random(seed)
    shapes = [circle(0, 0, 0.2, fill=GRASS, stroke=OUTLINE)]
    shapes.append(circle(0.05, -0.06, 0.14, fill=GRASS_DARK, opacity=0.7, clip=True))
    for _ in range(7):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.03, 0.14)
        shapes.append(ellipse(math.cos(a) * d, math.sin(a) * d, 0.05, 0.026, rot=rng.uniform(0, 180), fill=GRASS_LIGHT,
                              stroke=GRASS_DARK, sw=0.006, clip=True, opacity=0.9))
    shapes.append(circle(-0.07, 0.07, 0.08, fill="#ffffff", opacity=0.16, clip=True))
    shapes.append(circle(-0.08, 0.09, 0.035, fill="#a7c957", opacity=0.55, clip=True))
    return sprite(shapes)


def flame():
    # A teardrop: a round foot and a curved tip, white (the particles give it its colour).
    outline = [(0.0, 0.17)]
    for k in range(1, 8):
        t = k / 8
        outline.append((0.058 * math.sin(t * math.pi * 0.5) ** 0.8, 0.17 - 0.17 * t))
    outline += [(0.058 * math.cos(math.radians(d)), 0.058 * math.sin(math.radians(d))) for d in range(0, -181, -15)]
    for k in range(7, 0, -1):
        t = k / 8
        outline.append((-0.058 * math.sin(t * math.pi * 0.5) ** 0.8, 0.17 - 0.17 * t))
    return sprite([poly(outline, fill="#ffffff")])


def smoke_puff():
    return sprite([circle(0, 0, 0.08, fill="#ffffff"), circle(0.04, 0.03, 0.05, fill="#ffffff"),
                   circle(-0.045, 0.02, 0.05, fill="#ffffff")])


# ------------------------------------------------------------------ liquid icons

def icon_water():
    shapes = []
    # Teardrop: a point on top and a round bottom.
    body = [(0.0, 0.3), (0.163, 0.056)] + [(0.18 * math.cos(math.radians(d)), -0.02 + 0.18 * math.sin(math.radians(d)))
                                           for d in range(15, -196, -10)] + [(-0.163, 0.056)]
    shapes.append(poly(body, stroke=OUTLINE, gradient=grad("#8ecae6", "#1d6fd8")))
    shapes.append(poly([(-0.21, -0.04), (-0.12, -0.01), (-0.03, -0.05), (0.06, -0.01), (0.15, -0.05), (0.21, -0.02), (0.21, -0.3), (-0.21, -0.3)],
                       fill="#1d5fb8", opacity=0.55, clip=True))
    shapes.append(line([(-0.21, -0.04), (-0.12, -0.01), (-0.03, -0.05), (0.06, -0.01), (0.15, -0.05), (0.21, -0.02)], "#d8f3ff", 0.014, clip=True))
    shapes.append(ellipse(-0.07, 0.05, 0.03, 0.07, rot=-25, fill="#ffffff", opacity=0.7, clip=True))
    # An up arrow: the level rises.
    shapes.append(poly([(0.2, 0.1), (0.28, 0.2), (0.24, 0.2), (0.24, 0.3), (0.16, 0.3), (0.16, 0.2), (0.12, 0.2)], fill="#f1faee", stroke=OUTLINE, sw=0.014))
    return sprite(shapes, bounds=[-0.3, -0.3, 0.3, 0.32])


def icon_acid():
    shapes = []
    # A round-bottomed flask of green acid with bubbles rising out of the neck.
    outline_pts = [(-0.05, 0.22), (-0.07, 0.245), (0.07, 0.245), (0.05, 0.22), (0.05, 0.1)]
    for d in range(65, -246, -10):
        a = math.radians(d)
        outline_pts.append((0.2 * math.cos(a), -0.08 + 0.2 * math.sin(a)))
    outline_pts.append((-0.05, 0.1))
    shapes.append(poly(outline_pts, fill="#d8f3ff", stroke=OUTLINE))
    shapes.append(poly([(-0.25, -0.04), (-0.1, 0.0), (0.05, -0.05), (0.25, -0.01), (0.25, -0.3), (-0.25, -0.3)],
                       gradient=grad("#a7e34a", "#4c9a1c"), clip=True))
    shapes.append(line([(-0.25, -0.04), (-0.1, 0.0), (0.05, -0.05), (0.25, -0.01)], "#d9f99d", 0.012, clip=True))
    for cx, cy, r in ((-0.08, -0.12, 0.03), (0.07, -0.18, 0.022), (0.02, -0.08, 0.016)):
        shapes.append(circle(cx, cy, r, fill="#e6ffb3", opacity=0.8, clip=True))
    shapes.append(ellipse(-0.11, -0.03, 0.025, 0.06, rot=-35, fill="#ffffff", opacity=0.55, clip=True))
    shapes.append(poly(outline_pts, stroke=OUTLINE))
    for cx, cy, r in ((0.0, 0.28, 0.028), (0.06, 0.34, 0.018), (-0.05, 0.33, 0.014)):
        shapes.append(circle(cx, cy, r, fill="#a7e34a", stroke=OUTLINE, sw=0.01))
    return sprite(shapes, bounds=[-0.3, -0.3, 0.3, 0.38])


def icon_lava():
    shapes = []
    # A volcano with lava pouring down its flank.
    mountain = [(-0.28, -0.26), (0.28, -0.26), (0.1, 0.14), (0.05, 0.12), (-0.05, 0.14), (-0.1, 0.12)]
    shapes.append(poly(mountain, fill="#6d4c41", stroke=OUTLINE))
    shapes.append(poly([(-0.28, -0.26), (-0.1, 0.12), (-0.05, 0.14), (-0.08, 0.02), (-0.2, -0.26)], fill="#ffffff", opacity=0.12, clip=True))
    shapes.append(poly([(0.28, -0.26), (0.1, 0.14), (0.06, 0.0), (0.16, -0.26)], fill="#000000", opacity=0.22, clip=True))
    flow = [(-0.07, 0.13), (0.07, 0.13), (0.05, 0.02), (0.12, -0.1), (0.1, -0.26), (0.0, -0.26), (0.03, -0.12), (-0.04, 0.0)]
    shapes.append(poly(flow, stroke=OUTLINE, sw=0.014, gradient=grad("#ffd166", "#d62828")))
    shapes.append(poly([(-0.28, -0.26), (0.28, -0.26), (0.28, -0.3), (-0.28, -0.3)], fill="#d62828"))
    # Glowing blobs thrown out of the crater.
    for cx, cy, r in ((0.0, 0.22, 0.04), (-0.09, 0.28, 0.025), (0.1, 0.3, 0.022)):
        shapes.append(circle(cx, cy, r, stroke=OUTLINE, sw=0.012, gradient=grad("#ffd166", "#f77f00")))
    return sprite(shapes, bounds=[-0.3, -0.32, 0.3, 0.35])


# ------------------------------------------------------------------ liquid bodies

# One unit wide and one tall, from the basin floor (y = 0) up: a pool stretches it to the
# basin's width and its level.
LIQUIDS = {
    "Water": ("#5aa9ff99", "#1d4e89b3"),  # blue at about 60 %
    "Acid": ("#a7e34ad9", "#3d8b1fe6"),
    "Lava": ("#ffb703", "#d62828"),
}


def liquid(name):
    top, bottom = LIQUIDS[name]
    return sprite([rect(-0.5, 0, 1, 1, gradient=grad(top, bottom, (0, 1), (0, 0)))], bounds=[-0.5, 0, 0.5, 1])


# ------------------------------------------------------------------ writing the pictures

WALLS = {
    # item: (w, h, seed, bricks in the chunk container)
    "Wall": (0.3, 1.5, 11),
    "WallHorz": (1.5, 0.3, 12),
    "BrickCube": (0.45, 0.45, 13),
}


def write_pictures():
    for name, (w, h, seed) in WALLS.items():
        write_json("Sprites/Items/%s.sprite.json" % name, brick_wall(w, h, seed, 0))
        for look in (1, 2, 3):
            write_json("Sprites/Materials/%sDamage%d.sprite.json" % (name, look), brick_wall(w, h, seed, look))
    for i in range(3):
        spr, _ = brick_chunk(100 + i)
        write_json("Sprites/Materials/BrickChunk%d.sprite.json" % (i + 1), spr)
    write_json("Sprites/Items/Wood.sprite.json", wood_box())
    write_json("Sprites/Materials/Plank.sprite.json", plank(0.5, 0.08, 1)[0])
    write_json("Sprites/Materials/PlankBroken.sprite.json", plank(0.36, 0.08, 2, broken_end=True)[0])
    write_json("Sprites/Items/WoodenFloor.sprite.json", wooden_floor())
    write_json("Sprites/Items/WoodenStair.sprite.json", wooden_stair())
    write_json("Sprites/Items/WoodChair.sprite.json", wood_chair())
    write_json("Sprites/Items/WoodWheel.sprite.json", wheel_wood())
    write_json("Sprites/Items/Steel.sprite.json", steel_plate(0.16, 1.4))
    write_json("Sprites/Items/SteelHorz.sprite.json", steel_plate(1.4, 0.16))
    write_json("Sprites/Items/StructuralSteel.sprite.json", structural_steel())
    write_json("Sprites/Items/Iron1ton.sprite.json", iron_1ton())
    write_json("Sprites/Items/IronBlock.sprite.json", iron_block())
    write_json("Sprites/Items/IronBarrel.sprite.json", iron_barrel())
    write_json("Sprites/Items/MetalWheel.sprite.json", wheel_metal())
    write_json("Sprites/Items/Glass.sprite.json", glass_pane())
    write_json("Sprites/Items/StoneWall.sprite.json", stone_wall())
    write_json("Sprites/Items/Grass.sprite.json", grass_block())
    write_json("Sprites/Items/Tree.sprite.json", tree())
    for i in range(3):
        write_json("Sprites/Materials/LeafCluster%d.sprite.json" % (i + 1), leaf_cluster(40 + i))
    write_json("Sprites/Materials/Flame.sprite.json", flame())
    write_json("Sprites/Materials/SmokePuff.sprite.json", smoke_puff())
    for name in LIQUIDS:
        write_json("Sprites/Materials/Liquid%s.sprite.json" % name, liquid(name))
    write_json("Sprites/Items/LevelWater.sprite.json", icon_water())
    write_json("Sprites/Items/LevelAcid.sprite.json", icon_acid())
    write_json("Sprites/Items/LevelLava.sprite.json", icon_lava())


# ------------------------------------------------------------------ templates

def vec(x, y):
    return {"x": r3(x), "y": r3(y)}


def colour(hexstr, a=1.0):
    h = hexstr.lstrip("#")
    return {"r": round(int(h[0:2], 16) / 255, 3), "g": round(int(h[2:4], 16) / 255, 3), "b": round(int(h[4:6], 16) / 255, 3), "a": a}


def sprite_renderer(path, order=0, layer="Objects"):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayerName": layer}
    if order:
        c["sortingOrder"] = order
    return c


def body(mass, **kw):
    c = {"type": "Rigidbody2D", "mass": mass}
    c.update(kw)
    return c


def box_collider(w, h, ox=0.0, oy=0.0):
    c = {"type": "BoxCollider2D", "size": vec(w, h)}
    if ox or oy:
        c["offset"] = vec(ox, oy)
    return c


def polygon_collider(points):
    return {"type": "PolygonCollider2D", "points": [vec(x, y) for x, y in points]}


def circle_collider(r, ox=0.0, oy=0.0):
    c = {"type": "CircleCollider2D", "radius": r3(r)}
    if ox or oy:
        c["offset"] = vec(ox, oy)
    return c


def spark(kind):
    return {"type": "MaterialTypeSpark", "TypeOfMaterial": kind}


def fire(position, radius, height):
    """The looping fire of a burning box or tree: flames rising from a base of the given
    half-width, and a little smoke over them. Hidden until the object burns."""
    def flame_layer(order, rate, size, lifetime, keys):
        return {
            "type": "ParticleSystem", "sortingLayerName": "Effects", "sortingOrder": order,
            "duration": 1, "looping": True, "playOnEnable": True, "maxParticles": 150, "simulationSpace": "World",
            "rateOverTime": round(rate * radius / 0.22), "shape": "Cone", "radius": r3(radius), "coneAngle": 10,
            "startLifetime": round(lifetime * height, 2), "startSpeed": {"min": 0.45, "max": 0.85},
            "startSize": {"min": size[0], "max": size[1]}, "startSizeYMultiplier": 1.25,
            "startColor": colour("#ffffff"), "gravityModifier": -0.04, "sprite": "Sprites/Materials/Flame",
            "colorOverLifetime": {"keys": keys},
            "sizeOverLifetime": {"keys": [{"time": 0, "value": 0.7}, {"time": 0.3, "value": 1}, {"time": 1, "value": 0.3}]},
        }
    flames = flame_layer(8, 34, (0.17, 0.28), 0.5, [
        {"time": 0, "color": colour("#f77f00", 0.0)},
        {"time": 0.12, "color": colour("#f77f00", 0.9)},
        {"time": 0.6, "color": colour("#e85d04", 0.8)},
        {"time": 1, "color": colour("#9d0208", 0)}])
    core = flame_layer(9, 26, (0.1, 0.17), 0.32, [
        {"time": 0, "color": colour("#ffe8a3", 0.0)},
        {"time": 0.15, "color": colour("#ffd166", 0.95)},
        {"time": 1, "color": colour("#f48c06", 0)}])
    smoke = {
        "type": "ParticleSystem", "sortingLayerName": "Effects", "sortingOrder": 7,
        "duration": 1, "looping": True, "playOnEnable": True, "maxParticles": 60, "simulationSpace": "World",
        "rateOverTime": round(10 * radius / 0.22), "shape": "Cone", "radius": r3(radius * 0.7), "coneAngle": 15,
        "startLifetime": 1.1, "startSpeed": {"min": 0.5, "max": 0.8}, "startSize": {"min": 0.1, "max": 0.16},
        "startColor": colour("#6c757d", 0.45), "gravityModifier": -0.03, "sprite": "Sprites/Materials/SmokePuff",
        "colorOverLifetime": {"keys": [{"time": 0, "color": colour("#adb5bd", 0)}, {"time": 0.25, "color": colour("#6c757d", 0.4)},
                                       {"time": 1, "color": colour("#343a40", 0)}]},
        "sizeOverLifetime": {"keys": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.8}]},
    }
    return {"name": "Fire", "active": False, "position": vec(*position), "children": [
        {"name": "Flames", "rotation": 90, "components": [flames]},
        {"name": "Core", "rotation": 90, "position": vec(0, -0.02), "components": [core]},
        {"name": "Smoke", "rotation": 90, "position": vec(0, height * 0.35), "components": [smoke]},
    ]}


def piece(name, sprite_path, points, mass, position, rotation=0, scale=1.0):
    g = {"name": name, "layer": "Object", "position": vec(*position),
         "components": [sprite_renderer(sprite_path), body(mass, linearDrag=0.2, angularDrag=0.5),
                        polygon_collider(points)]}
    if rotation:
        g["rotation"] = rotation
    if scale != 1.0:
        g["scale"] = vec(scale, scale)
    return g


def item(name, components, children=None):
    t = {"name": name, "layer": "Weapon", "components": components}
    if children:
        t["children"] = children
    return t


BRICK_CHUNK_MASS = 10
PLANK_MASS = 0.5


def wall_template(name, mass, w, h):
    chunks = [brick_chunk(100 + i)[1] for i in range(3)]
    cols, rows = (2, 8) if h > w * 2 else ((8, 2) if w > h * 2 else (3, 3))
    scale = 1.2 if cols * rows == 16 else 1.0
    pieces = []
    k = 0
    for r in range(rows):
        for c in range(cols):
            x = -w / 2 + w * (c + 0.5) / cols
            y = -h / 2 + h * (r + 0.5) / rows
            pieces.append(piece("Chunk%d" % (k + 1), "Sprites/Materials/BrickChunk%d" % (k % 3 + 1), chunks[k % 3],
                                BRICK_CHUNK_MASS, (x, y), rotation=(k * 37) % 30 - 15, scale=scale))
            k += 1
    looks = ["Sprites/Items/%s" % name] + ["Sprites/Materials/%sDamage%d" % (name, i) for i in (1, 2, 3)]
    return item(name, [
        sprite_renderer("Sprites/Items/%s" % name),
        body(mass),
        box_collider(w, h),
        {"type": "BrickwallController", "objectID": name, "spriteState": looks, "percentHealthChangeState": [0, 0.25, 0.5, 0.75]},
        spark("Brick"),
    ], [{"name": "Pieces", "active": False, "layer": "Object", "children": pieces}])


def wood_box_template():
    _, long_pts = plank(0.5, 0.08, 1)
    _, short_pts = plank(0.36, 0.08, 2, broken_end=True)
    pieces = [
        piece("PlankTop", "Sprites/Materials/Plank", long_pts, PLANK_MASS, (0, 0.205)),
        piece("PlankBottom", "Sprites/Materials/Plank", long_pts, PLANK_MASS, (0, -0.205)),
        piece("PlankLeft", "Sprites/Materials/PlankBroken", short_pts, PLANK_MASS, (-0.205, 0), rotation=90),
        piece("PlankRight", "Sprites/Materials/PlankBroken", short_pts, PLANK_MASS, (0.205, 0), rotation=-90),
        piece("Brace", "Sprites/Materials/PlankBroken", short_pts, PLANK_MASS, (0, 0), rotation=45),
    ]
    return item("Wood", [
        sprite_renderer("Sprites/Items/Wood"),
        body(3),
        box_collider(0.5, 0.5),
        {"type": "WoodBoxController", "objectID": "Wood"},
        spark("Wood"),
    ], [{"name": "Pieces", "active": False, "layer": "Object", "children": pieces}, fire((0, -0.08), 0.22, 1.5)])


def tree_template():
    leaves = []
    for i, (x, y, size) in enumerate(TREE_LEAVES):
        leaf = {"name": "Leaf%d" % (i + 1), "position": vec(x, y),
                "components": [sprite_renderer("Sprites/Materials/LeafCluster%d" % (i % 3 + 1), order=1 + i % 3)]}
        if size != 1.0:
            leaf["scale"] = vec(size, size)
        leaves.append(leaf)
    return item("Tree", [
        sprite_renderer("Sprites/Items/Tree"),
        body(8),
        polygon_collider(TREE_TRUNK),
        circle_collider(0.42, 0, 0.52),
        {"type": "TreeController", "objectID": "Tree"},
        spark("Folliage"),
    ], [{"name": "Leaves", "children": leaves}, fire((0, 0.12), 0.35, 1.6)])


def material(name, mass, colliders, kind, fixed=0, controller=None, sprite_kind=None):
    ctrl = controller or {"type": "BaseMaterialObject", "objectID": name, "materialType": kind}
    if fixed and not controller:
        ctrl["fixedMass"] = fixed
    return item(name, [sprite_renderer("Sprites/Items/%s" % name), body(mass)] + colliders + [ctrl, spark(sprite_kind)])


BARREL = [(-0.22, -0.25), (-0.17, -0.3), (0.17, -0.3), (0.22, -0.25), (0.22, 0.25), (0.17, 0.3), (-0.17, 0.3), (-0.22, 0.25)]
IRON1TON_MASS = 100


def write_templates():
    for name, (w, h, _seed) in WALLS.items():
        mass = {"Wall": 12, "WallHorz": 12, "BrickCube": 6}[name]
        write_json("Items/Materials/%s.json" % name, wall_template(name, mass, w, h), compact_shapes=False)
    write_json("Items/Materials/Wood.json", wood_box_template(), compact_shapes=False)
    write_json("Items/Materials/Tree.json", tree_template(), compact_shapes=False)
    write_json("Items/Materials/Glass.json", item("Glass", [
        sprite_renderer("Sprites/Items/Glass"), body(2), box_collider(0.1, 1.2),
        {"type": "GlassObjectController", "objectID": "Glass"}, spark("Glass")]), compact_shapes=False)
    steel = {"type": "SteelObjectController"}
    for name, mass, size in (("Steel", 10, (0.16, 1.4)), ("SteelHorz", 10, (1.4, 0.16)), ("StructuralSteel", 14, (2.0, 0.3))):
        ctrl = dict(steel, objectID=name)
        write_json("Items/Materials/%s.json" % name, material(name, mass, [box_collider(*size)], "Metal", controller=ctrl,
                                                             sprite_kind="Metall"), compact_shapes=False)
    metal = [
        ("Iron1ton", 60, [polygon_collider(IRON1TON_BODY), circle_collider(0.15, 0, 0.26)], IRON1TON_MASS),
        ("IronBlock", 20, [polygon_collider(IRON_BLOCK)], 0),
        ("IronBarrel", 6, [polygon_collider(BARREL)], 0),
        ("MetalWheel", 4, [circle_collider(0.3)], 0),
    ]
    for name, mass, cols, fixed in metal:
        write_json("Items/Materials/%s.json" % name, material(name, mass, cols, "Metal", fixed, sprite_kind="Metall"),
                   compact_shapes=False)
    chair = [box_collider(w, h, x + w / 2, y + h / 2) for (x, y, w, h) in CHAIR_PARTS.values()]
    wood = [
        ("WoodenFloor", 4, [box_collider(1.6, 0.1)]),
        ("WoodenStair", 5, [polygon_collider(STAIR_POINTS)]),
        ("WoodChair", 2, chair),
        ("WoodWheel", 2, [circle_collider(0.3)]),
    ]
    for name, mass, cols in wood:
        write_json("Items/Materials/%s.json" % name, material(name, mass, cols, "Wood", sprite_kind="Wood"), compact_shapes=False)
    write_json("Items/Materials/StoneWall.json", material("StoneWall", 18, [box_collider(0.45, 1.2)], "Concrete", sprite_kind="Rock"),
               compact_shapes=False)
    write_json("Items/Materials/Grass.json", material("Grass", 1, [box_collider(0.8, 0.25)], "Concrete", sprite_kind="Dirt"),
               compact_shapes=False)


# The pools a map lays into its basin ("extends" one of these with its own position, at the
# basin floor, and x scale, the basin's width). The liquid body's y scale is the level.
POOLS = {
    # liquid: (controller, tag, collision layer, sorting order)
    "Water": ("WaterPoolController", "Water", "Water", -6),
    "Acid": ("AcidPoolController", "Acid", "Object", -5),
    "Lava": ("LavaPoolController", "Lava", "Object", -4),
}


def pool_template(name):
    controller, tag, layer, order = POOLS[name]
    return {"name": "%sPool" % name, "layer": layer, "children": [
        {"name": "Liquid", "layer": layer,
         "components": [sprite_renderer("Sprites/Materials/Liquid%s" % name, order=order, layer="Background")]},
        {"name": "Pool", "layer": layer, "tag": tag,
         "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": vec(1, 1), "offset": vec(0, 0.5)},
                        {"type": controller}],
         "children": [{"name": "SurfacePoint", "position": vec(0, 1)}]},
    ]}


def write_pools():
    for name in POOLS:
        write_json("Liquids/%sPool.json" % name, pool_template(name), compact_shapes=False)


if __name__ == "__main__":
    write_pictures()
    write_templates()
    write_pools()
