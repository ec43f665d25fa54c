#!/usr/bin/env python3
"""Builds the pivot and scale handles that the gameplay screen shows over the objects being
resized: the pictures (the bar shaft, the grip at each end of a bar, the pivot disc in the
middle) and the template "UI/Gameplay/PanelResizeObject", which the screen's panelResizeObject
extends.

    python3 scripts/make-handles.py            # writes under resources/

The widget is anchored at the lower-left corner of the gameplay screen and centred on its own
point, where the handles' component places it each frame. Its two bars cross at the centre:
rectPivotX along x, rectPivotY turned a quarter turn; a bar's width is the scale shown (160
canvas units stand for scale 1) and its grips stay at its two ends. Every bar is 64 units
tall, so the whole length of a bar can be pressed. House style: white shapes with one dark
outline, tinted by the image colour (x warm, y cool). Nothing here is random, so running it
again changes nothing.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
ART = "UI/Gameplay/Handles/"

OUTLINE = "#2b2d42"
WHITE = "#ffffff"
ACCENT = "#f4a261"   # the x bar
COOL = "#48cae4"     # the y bar
PIVOT = "#f1faee"

BAR_WIDTH = 160      # the width that stands for scale 1
BAR_HEIGHT = 64      # the pressable height of a bar
SHAFT = 10
GRIP = 40
CENTRE = 44


def r3(v):
    return round(v, 4)


def write_text(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, path)


def write_sprite(rel, shapes, bounds, ppu=100):
    lines = ["{", '  "ppu": %d,' % ppu, '  "bounds": %s,' % json.dumps([r3(b) for b in bounds]), '  "shapes": [']
    lines.append(",\n".join("    " + json.dumps(s) for s in shapes))
    lines += ["  ]", "}"]
    write_text(rel + ".sprite.json", "\n".join(lines) + "\n")


def circle(cx, cy, r, fill=None, stroke=None, sw=0.03):
    s = {"type": "circle", "cx": r3(cx), "cy": r3(cy), "r": r3(r)}
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = r3(sw)
    return s


def poly(points, fill):
    return {"type": "polygon", "points": [[r3(x), r3(y)] for x, y in points], "fill": fill}


def round_rect(x, y, w, h, radius, fill=None, stroke=None, sw=0.03):
    s = {"type": "roundRect", "x": r3(x), "y": r3(y), "w": r3(w), "h": r3(h), "radius": r3(radius)}
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = r3(sw)
    return s


def arrow_head(tip_x, direction, half=0.16, length=0.16):
    """A filled triangle pointing along x (direction +1 or -1) with its tip at tip_x."""
    base = tip_x - direction * length
    return [(tip_x, 0), (base, half), (base, -half)]


def write_pictures():
    # The shaft: a plain rounded band, stretched along the bar.
    write_sprite(ART + "Shaft", [
        round_rect(-0.5, -0.1, 1.0, 0.2, 0.1, fill=WHITE),
        round_rect(-0.5, -0.1, 1.0, 0.2, 0.1, stroke=OUTLINE, sw=0.03),
    ], [-0.5, -0.1, 0.5, 0.1])
    # A grip: a disc with a two-way arrow along the bar, so it reads as "drag in or out".
    write_sprite(ART + "Grip", [
        circle(0, 0, 0.46, fill=WHITE),
        circle(0, 0, 0.46, stroke=OUTLINE, sw=0.04),
        poly(arrow_head(0.34, 1), OUTLINE),
        poly(arrow_head(-0.34, -1), OUTLINE),
        round_rect(-0.2, -0.045, 0.4, 0.09, 0.045, fill=OUTLINE),
    ], [-0.5, -0.5, 0.5, 0.5])
    # The pivot: a ring round a dot, where the bars cross.
    ring_out = [(0.46 * math.cos(2 * math.pi * i / 64), 0.46 * math.sin(2 * math.pi * i / 64)) for i in range(65)]
    ring_in = [(0.3 * math.cos(-2 * math.pi * i / 64), 0.3 * math.sin(-2 * math.pi * i / 64)) for i in range(65)]
    write_sprite(ART + "Pivot", [
        poly(ring_out + ring_in, WHITE),
        circle(0, 0, 0.46, stroke=OUTLINE, sw=0.04),
        circle(0, 0, 0.3, stroke=OUTLINE, sw=0.04),
        circle(0, 0, 0.12, fill=OUTLINE),
    ], [-0.5, -0.5, 0.5, 0.5])


def V(x, y):
    return {"x": x, "y": y}


def hexrgba(h, a=1.0):
    h = h.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    return {"r": round(r, 4), "g": round(g, 4), "b": round(b, 4), "a": a}


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": V(*amin), "anchorMax": V(*amax), "pivot": V(*pivot),
            "anchoredPosition": V(*pos), "sizeDelta": V(*size)}


def image(sprite, colour, alpha=1.0, raycast=False):
    c = {"type": "Image", "color": hexrgba(colour, alpha), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def bar(name, colour, rotation):
    centre = ((0.5, 0.5), (0.5, 0.5), (0.5, 0.5))
    n = {"name": name}
    if rotation:
        n["rotation"] = rotation
    # The bar itself is an invisible hit area as long as the bar and 64 units tall; the grips,
    # which stand out past its ends, can be pressed too.
    n["components"] = [rect(*centre, (0, 0), (BAR_WIDTH, BAR_HEIGHT)), image(None, WHITE, 0.0, raycast=True)]
    n["children"] = [
        {"name": "Shaft", "components": [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (-GRIP, SHAFT)),
                                         image(ART + "Shaft", colour)]},
        {"name": "GripMin", "components": [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (0, 0), (GRIP, GRIP)),
                                           image(ART + "Grip", colour, raycast=True)]},
        {"name": "GripMax", "components": [rect((1, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (GRIP, GRIP)),
                                           image(ART + "Grip", colour, raycast=True)]},
    ]
    return n


def widget():
    return {
        "name": "panelResizeObject",
        "active": False,
        "components": [
            # The lower-left corner of the gameplay screen, centred on the widget's own point.
            rect((0, 0), (0, 0), (0.5, 0.5), (0, 0), (CENTRE, CENTRE)),
            {"type": "PivotScaleEventController"},
        ],
        # The pivot disc is drawn last, over the crossing of the bars.
        "children": [bar("rectPivotX", ACCENT, 0), bar("rectPivotY", COOL, 90),
                     {"name": "Pivot", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                                      image(ART + "Pivot", PIVOT, raycast=True)]}],
    }


def write_templates():
    write_text("UI/Gameplay/PanelResizeObject.json", json.dumps(widget(), indent=1) + "\n")


if __name__ == "__main__":
    write_pictures()
    write_templates()
