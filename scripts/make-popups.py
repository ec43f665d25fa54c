#!/usr/bin/env python3
"""Builds the tutorial screen and the three popups of gameplay: the templates
resources/UI/UITutorial.json, PopupSettingGameplay.json, PopupRate.json and PopupUnlockItem.json,
the page-dot template resources/UI/Tutorial/Dot.json, the twelve page pictures and the other
vector sprites under resources/UI/Tutorial and resources/UI/Popups, and the opening and closing
animations under resources/Animations/UI. Run from the repository root after changing them:

    python3 scripts/make-popups.py

The output is the same on every run (no randomness, fixed rounding).

Pictures follow the art guide: flat shapes with one dark outline, light from the upper left
(a highlight band up-left, a shade band down-right), the interface palette for panels and
buttons. A page picture is a small scene, 4.8 x 3 units at 100 px per unit, that shows its
gesture: a finger (a round fingertip with touch rings), arrows for movement, the mascot, boxes,
guns and the other items drawn in the catalogue's colours.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "resources")

OUTLINE = "#2b2d42"
SKY_TOP, SKY_LOW = "#8ecae6", "#d8f3ff"
GRASS, SOIL = "#6a994e", "#7f5539"
METAL, METAL_LIGHT, METAL_HI = "#8d99ae", "#b8c2cc", "#edf2f4"
WOOD, WOOD_LIGHT, GRAIN = "#a0673a", "#c68b59", "#7a4a26"
TOMATO, TOMATO_LIGHT = "#e63946", "#ff6b6b"
PANEL, BUTTON, ACCENT, DANGER, TEXT = "#1d3557", "#457b9d", "#f4a261", "#e63946", "#f1faee"
SKIN, SKIN_SHADE = "#ffd6a5", "#e9b97f"
W, H = 4.8, 3.0          # page picture size in units
GROUND_Y = 0.55          # top of the ground strip in a page picture


def rnd(v):
    v = round(float(v), 3)
    return 0.0 if v == 0 else v


def color01(hexcode, alpha=1.0):
    h = hexcode.lstrip("#")
    return {"r": rnd(int(h[0:2], 16) / 255), "g": rnd(int(h[2:4], 16) / 255), "b": rnd(int(h[4:6], 16) / 255),
            "a": rnd(alpha)}


def write(path, data):
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ------------------------------------------------------------------ vector shapes

def rect(x, y, w, h, fill, radius=0.0, stroke=OUTLINE, sw=0.02, **kw):
    s = {"type": "roundRect" if radius else "rect", "x": rnd(x), "y": rnd(y), "w": rnd(w), "h": rnd(h), "fill": fill}
    if radius:
        s["radius"] = rnd(radius)
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = rnd(sw)
    s.update(kw)
    return s


def circle(cx, cy, r, fill, stroke=OUTLINE, sw=0.02, **kw):
    s = {"type": "circle", "cx": rnd(cx), "cy": rnd(cy), "r": rnd(r), "fill": fill}
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = rnd(sw)
    s.update(kw)
    return s


def ring(cx, cy, r, stroke, width=0.03, **kw):
    pts = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        pts.append([rnd(cx + r * math.cos(a)), rnd(cy + r * math.sin(a))])
    s = {"type": "line", "points": pts, "closed": True, "width": rnd(width), "stroke": stroke}
    s.update(kw)
    return s


def poly(points, fill, stroke=OUTLINE, sw=0.02, **kw):
    s = {"type": "polygon", "points": [[rnd(x), rnd(y)] for x, y in points], "fill": fill}
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = rnd(sw)
    s.update(kw)
    return s


def line(points, width, stroke, **kw):
    s = {"type": "line", "points": [[rnd(x), rnd(y)] for x, y in points], "width": rnd(width), "stroke": stroke}
    s.update(kw)
    return s


def sprite(w, h, shapes):
    return {"ppu": 100, "bounds": [0, 0, rnd(w), rnd(h)], "shapes": shapes}


# ------------------------------------------------------------------ scene pieces

def backdrop():
    return [
        rect(0.02, 0.02, W - 0.04, H - 0.04, SKY_LOW, radius=0.12, sw=0.03,
             gradient={"start": [0, H], "end": [0, 0], "from": SKY_TOP, "to": SKY_LOW}),
        rect(0.02, 0.02, W - 0.04, GROUND_Y - 0.02, SOIL, radius=0.1, stroke=None),
        rect(0.02, GROUND_Y - 0.12, W - 0.04, 0.12, GRASS, stroke=None),
        line([(0.03, GROUND_Y), (W - 0.03, GROUND_Y)], 0.02, OUTLINE),
    ]


def tomato(x, y, s=1.0, flip=False):
    """The mascot standing with its feet at (x, y); s scales it (1 = 1.1 units tall)."""
    d = -1 if flip else 1
    body = [
        rect(x - 0.16 * s, y, 0.12 * s, 0.32 * s, TOMATO, radius=0.05 * s),
        rect(x + 0.04 * s, y, 0.12 * s, 0.32 * s, TOMATO, radius=0.05 * s),
        rect(x - 0.2 * s, y + 0.28 * s, 0.4 * s, 0.42 * s, TOMATO, radius=0.1 * s),
        rect(x - 0.16 * s, y + 0.58 * s, 0.12 * s, 0.08 * s, TOMATO_LIGHT, radius=0.03 * s, stroke=None),
        rect(x - 0.3 * s, y + 0.34 * s, 0.1 * s, 0.32 * s, TOMATO, radius=0.05 * s),
        rect(x + 0.2 * s, y + 0.34 * s, 0.1 * s, 0.32 * s, TOMATO, radius=0.05 * s),
        circle(x, y + 0.87 * s, 0.2 * s, TOMATO),
        circle(x - 0.07 * s, y + 0.94 * s, 0.07 * s, TOMATO_LIGHT, stroke=None),
        poly([(x - 0.05 * s, y + 1.06 * s), (x + 0.05 * s, y + 1.06 * s), (x, y + 1.12 * s)], GRASS, sw=0.015),
        circle(x + d * 0.08 * s, y + 0.9 * s, 0.035 * s, "#ffffff", sw=0.012),
        circle(x + d * 0.09 * s, y + 0.9 * s, 0.016 * s, OUTLINE, stroke=None),
    ]
    return body


def box(x, y, size=0.5):
    """A wooden box standing at (x, y) (lower-left corner)."""
    return [
        rect(x, y, size, size, WOOD, radius=0.03),
        rect(x + 0.04, y + size - 0.1, size - 0.08, 0.05, WOOD_LIGHT, stroke=None),
        line([(x + 0.06, y + 0.06), (x + size - 0.06, y + size - 0.06)], 0.03, GRAIN),
        line([(x + 0.06, y + size - 0.06), (x + size - 0.06, y + 0.06)], 0.03, GRAIN),
    ]


def gun(x, y, s=1.0):
    """A pistol pointing right with its grip's foot at (x, y)."""
    return [
        poly([(x, y), (x + 0.1 * s, y), (x + 0.15 * s, y + 0.2 * s), (x + 0.05 * s, y + 0.2 * s)], METAL),
        rect(x - 0.02 * s, y + 0.18 * s, 0.42 * s, 0.12 * s, METAL, radius=0.02 * s),
        rect(x, y + 0.26 * s, 0.36 * s, 0.03 * s, METAL_HI, stroke=None),
    ]


def finger(x, y, rings=1):
    """A fingertip pressing at (x, y), coming in from the lower right."""
    shapes = [ring(x, y, 0.12 + 0.07 * i, "#ffffff", 0.025, opacity=0.85 - 0.25 * i) for i in range(rings)]
    shapes += [
        poly([(x + 0.02, y - 0.06), (x + 0.12, y - 0.02), (x + 0.42, y - 0.36), (x + 0.3, y - 0.46)], SKIN),
        circle(x + 0.05, y - 0.02, 0.07, SKIN),
        circle(x + 0.03, y, 0.03, "#fff3e0", stroke=None),
    ]
    return shapes


def arrow(points, color=ACCENT):
    """A thick arrow along the points, its head at the last point."""
    (x0, y0), (x1, y1) = points[-2], points[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    head = 0.16
    left = (x1 - head * math.cos(a) + 0.09 * math.sin(a), y1 - head * math.sin(a) - 0.09 * math.cos(a))
    right = (x1 - head * math.cos(a) - 0.09 * math.sin(a), y1 - head * math.sin(a) + 0.09 * math.cos(a))
    stem = list(points[:-1]) + [((left[0] + right[0]) / 2, (left[1] + right[1]) / 2)]
    return [line(stem, 0.07, OUTLINE), line(stem, 0.045, color), poly([(x1, y1), left, right], color, sw=0.015)]


def dashed(points, color="#ffffff", dash=0.12):
    out = []
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        length = math.hypot(xb - xa, yb - ya)
        n = max(1, int(length / dash))
        for i in range(0, n, 2):
            t0, t1 = i / n, min(1.0, (i + 1) / n)
            out.append(line([(xa + (xb - xa) * t0, ya + (yb - ya) * t0), (xa + (xb - xa) * t1, ya + (yb - ya) * t1)],
                            0.03, color))
    return out


def disc_button(x, y, r=0.14, fill=BUTTON, glyph=None, lit=False):
    shapes = [circle(x, y, r, fill)]
    if lit:
        shapes.insert(0, circle(x, y, r + 0.05, ACCENT, stroke=None))
    if glyph == "play":
        shapes.append(poly([(x - 0.04, y - 0.06), (x - 0.04, y + 0.06), (x + 0.06, y)], "#ffffff", stroke=None))
    elif glyph == "pin":
        shapes += [circle(x, y + 0.03, 0.04, "#ffffff", stroke=None), line([(x, y), (x, y - 0.07)], 0.02, "#ffffff")]
    elif glyph == "hand":
        shapes += [rect(x - 0.05, y - 0.06, 0.1, 0.09, "#ffffff", radius=0.03, stroke=None),
                   line([(x - 0.03, y + 0.02), (x - 0.03, y + 0.07)], 0.02, "#ffffff"),
                   line([(x + 0.01, y + 0.02), (x + 0.01, y + 0.08)], 0.02, "#ffffff")]
    elif glyph == "target":
        shapes += [ring(x, y, 0.06, "#ffffff", 0.02), circle(x, y, 0.02, "#ffffff", stroke=None)]
    elif glyph == "resize":
        shapes += arrow([(x - 0.06, y - 0.06), (x + 0.07, y + 0.07)], "#ffffff")
    return shapes


def action_bar(x, y, glyphs, lit=-1):
    """A rounded bar of action discs, its left end at (x, y) (centre line)."""
    n = len(glyphs)
    shapes = [rect(x, y - 0.2, 0.14 + 0.36 * n, 0.4, PANEL, radius=0.12, opacity=0.95)]
    for i, g in enumerate(glyphs):
        shapes += disc_button(x + 0.25 + 0.36 * i, y, glyph=g, lit=i == lit)
    return shapes


def catalogue(x=0.1):
    """The item list on the left edge with three item tiles."""
    shapes = [rect(x, 0.7, 0.6, 2.15, PANEL, radius=0.1, opacity=0.95)]
    for i, y in enumerate((2.3, 1.65, 1.0)):
        shapes.append(rect(x + 0.08, y, 0.44, 0.44, BUTTON, radius=0.07, sw=0.015))
    shapes += box(x + 0.15, 2.37, 0.3)
    shapes += gun(x + 0.13, 1.72, 0.7)
    shapes += [circle(x + 0.3, 1.22, 0.13, TOMATO, sw=0.015)]
    return shapes


def syringe(x, y):
    return [
        rect(x, y, 0.5, 0.14, "#e0fbfc", radius=0.03, opacity=0.9),
        rect(x + 0.04, y + 0.03, 0.3, 0.08, "#8ac926", stroke=None),
        rect(x - 0.1, y + 0.02, 0.1, 0.1, METAL, sw=0.015),
        line([(x + 0.5, y + 0.07), (x + 0.72, y + 0.07)], 0.02, METAL),
    ]


def vest(x, y):
    return [
        poly([(x, y), (x + 0.5, y), (x + 0.52, y + 0.42), (x + 0.38, y + 0.52), (x + 0.25, y + 0.4),
              (x + 0.12, y + 0.52), (x - 0.02, y + 0.42)], "#52796f"),
        rect(x + 0.08, y + 0.08, 0.34, 0.08, "#354f52", stroke=None),
        rect(x + 0.06, y + 0.3, 0.1, 0.08, "#84a98c", stroke=None),
    ]


def yondu_arrow(x, y, length=0.8):
    return [
        rect(x, y - 0.025, length, 0.05, TOMATO, radius=0.02, sw=0.015),
        poly([(x + length, y + 0.08), (x + length + 0.18, y), (x + length, y - 0.08)], METAL_LIGHT),
        poly([(x, y), (x - 0.1, y + 0.08), (x + 0.06, y)], ACCENT, sw=0.015),
        poly([(x, y), (x - 0.1, y - 0.08), (x + 0.06, y)], ACCENT, sw=0.015),
    ]


def lightning(x, y, k=1.0):
    """A lightning bolt with its tip at (x, y), k x 1 unit tall."""
    pts = [(0.12, 1.0), (0.34, 1.0), (0.22, 0.62), (0.36, 0.62), (0.06, 0.0), (0.16, 0.46), (0.02, 0.46)]
    return [poly([(x + px * k, y + py * k) for px, py in pts], "#ffd166", sw=0.02 * max(k, 0.6))]


# ------------------------------------------------------------------ the twelve pages

def page_drop_item():
    s = backdrop() + catalogue()
    s += [rect(0.18, 2.31, 0.44, 0.44, ACCENT, radius=0.07, stroke=None, opacity=0.45)]
    s += box(2.5, GROUND_Y + 0.9, 0.5)
    s += dashed([(2.75, GROUND_Y + 0.85), (2.75, GROUND_Y + 0.1)])
    s += finger(2.75, GROUND_Y + 1.15, rings=2)
    return s


def page_hold_and_use_mini_bar():
    s = backdrop()
    s += gun(1.9, GROUND_Y + 1.1, 1.4)
    s += finger(2.0, GROUND_Y + 1.35, rings=1)
    s += action_bar(1.45, GROUND_Y + 2.0, ["play", "target", "pin"], lit=0)
    return s


def page_show_menu_action():
    s = backdrop() + tomato(2.4, GROUND_Y)
    s += finger(2.4, GROUND_Y + 0.5, rings=3)
    s += action_bar(1.5, GROUND_Y + 1.75, ["play", "target", "hand", "pin", "resize"], lit=-1)
    return s


def page_human_hold_weapon():
    s = backdrop() + tomato(2.0, GROUND_Y)
    s += gun(2.28, GROUND_Y + 0.42, 1.1)
    s += finger(1.9, GROUND_Y + 0.7, rings=2)
    s += action_bar(2.9, GROUND_Y + 1.9, ["play", "pin"], lit=0)
    return s


def page_multil_select():
    s = backdrop() + box(1.4, GROUND_Y, 0.45) + box(2.4, GROUND_Y, 0.45) + gun(1.95, GROUND_Y + 0.05, 0.9)
    s += [rect(1.2, GROUND_Y - 0.05, 1.9, 1.05, "#ffffff", stroke=None, opacity=0.15)]
    s += dashed([(1.2, GROUND_Y + 1.0), (3.1, GROUND_Y + 1.0), (3.1, GROUND_Y - 0.05), (1.2, GROUND_Y - 0.05),
                 (1.2, GROUND_Y + 1.0)])
    s += finger(3.1, GROUND_Y - 0.05 + 0.02)
    s += arrow([(1.35, GROUND_Y + 1.2), (2.9, GROUND_Y + 1.2)])
    return s


def page_human_auto_attack():
    s = backdrop() + tomato(1.2, GROUND_Y) + tomato(3.5, GROUND_Y, flip=True)
    s += gun(1.48, GROUND_Y + 0.42, 1.1)
    s += [ring(1.2, GROUND_Y + 0.5, 1.25, "#ffffff", 0.025, opacity=0.8)]
    s += dashed([(2.0, GROUND_Y + 0.66), (3.2, GROUND_Y + 0.66)], "#ffd166")
    s += action_bar(0.3, H - 0.32, ["target", "play"], lit=0)
    return s


def page_use_connect_tool():
    s = backdrop() + box(1.0, GROUND_Y, 0.5) + box(3.2, GROUND_Y + 1.2, 0.5)
    s += [line([(1.25, GROUND_Y + 0.5), (1.9, GROUND_Y + 1.25), (2.7, GROUND_Y + 1.5), (3.45, GROUND_Y + 1.45)],
               0.05, "#bc6c25")]
    s += [circle(1.25, GROUND_Y + 0.5, 0.05, METAL_LIGHT), circle(3.45, GROUND_Y + 1.45, 0.05, METAL_LIGHT)]
    s += finger(3.45, GROUND_Y + 1.45, rings=1)
    return s


def page_resize_object():
    s = backdrop() + box(0.9, GROUND_Y, 0.35) + box(2.6, GROUND_Y, 1.1)
    s += arrow([(1.45, GROUND_Y + 0.35), (2.45, GROUND_Y + 0.95)])
    s += action_bar(0.5, H - 0.32, ["pin", "resize"], lit=1)
    return s


def page_use_power():
    s = backdrop()
    s += [rect(0.1, H - 0.55, 1.0, 0.45, PANEL, radius=0.1, opacity=0.95)]
    s += lightning(0.44, H - 0.5, 0.36)
    s += lightning(2.38, GROUND_Y)
    s += [circle(2.45, GROUND_Y + 0.02, 0.18, "#ffd166", stroke=None, opacity=0.5)]
    s += finger(2.75, GROUND_Y + 1.6, rings=2)
    return s


def page_active_syringe():
    s = backdrop() + tomato(3.6, GROUND_Y, flip=True)
    s += syringe(1.0, GROUND_Y + 1.3)
    s += dashed([(1.8, GROUND_Y + 1.37), (2.6, GROUND_Y + 1.2), (3.3, GROUND_Y + 0.75)], "#8ac926")
    s += action_bar(0.4, H - 0.32, ["play", "pin"], lit=0)
    return s


def page_wear_clothes():
    s = backdrop() + tomato(3.2, GROUND_Y, flip=True)
    s += vest(1.1, GROUND_Y + 0.9)
    s += finger(1.35, GROUND_Y + 1.1)
    s += arrow([(1.8, GROUND_Y + 1.1), (2.85, GROUND_Y + 0.75)])
    return s


def page_use_yondu_arrow():
    s = backdrop() + tomato(0.9, GROUND_Y) + tomato(3.9, GROUND_Y, flip=True)
    s += yondu_arrow(1.6, GROUND_Y + 0.75, 0.7)
    s += dashed([(2.55, GROUND_Y + 0.75), (3.3, GROUND_Y + 0.8), (3.65, GROUND_Y + 0.7)], TOMATO_LIGHT)
    s += action_bar(0.3, H - 0.32, ["play", "hand"], lit=0)
    return s


PAGES = [
    ("DropItem", page_drop_item),
    ("HoldAndUseMiniBar", page_hold_and_use_mini_bar),
    ("ShowMenuAction", page_show_menu_action),
    ("HumanHoldWeapon", page_human_hold_weapon),
    ("MultilSelect", page_multil_select),
    ("HumanAutoAttack", page_human_auto_attack),
    ("UseConnectTool", page_use_connect_tool),
    ("ResizeObject", page_resize_object),
    ("UsePower", page_use_power),
    ("ActiveSyringe", page_active_syringe),
    ("WearClothes", page_wear_clothes),
    ("UseYonduArrow", page_use_yondu_arrow),
]


# ------------------------------------------------------------------ template nodes

def rt(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": {"x": amin[0], "y": amin[1]}, "anchorMax": {"x": amax[0], "y": amax[1]},
            "pivot": {"x": pivot[0], "y": pivot[1]}, "anchoredPosition": {"x": rnd(pos[0]), "y": rnd(pos[1])},
            "sizeDelta": {"x": rnd(size[0]), "y": rnd(size[1])}}


def centred(pos, size):
    return rt((0.5, 0.5), (0.5, 0.5), pos, size)


def stretch(inset=0):
    return rt((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=("#ffffff", 1.0), raycast=False, sliced=False, aspect=False):
    c = {"type": "Image", "color": color01(*color), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if aspect:
        c["preserveAspect"] = True
    return c


def text(value, size, color=TEXT, bold=False, align="MiddleCenter", wrap=True, alpha=1.0):
    c = {"type": "Text", "color": color01(color, alpha), "raycastTarget": False, "text": value, "fontSize": size,
         "alignment": align, "wordWrap": wrap}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def label(name, value, size, pos, box, bold=True, align="MiddleCenter"):
    return [node(name + "Shadow", [centred((pos[0] + 2, pos[1] - 2), box), text(value, size, "#000000", bold, align, alpha=0.25)]),
            node(name, [centred(pos, box), text(value, size, TEXT, bold, align)])]


def button(name, pos, size, fill, caption=None, icon=None, anchor=(0.5, 0.5)):
    """A flat button: a coloured pill with a white line icon and/or a caption."""
    kids = []
    if icon and caption:
        kids.append(node("Icon", [rt((0, 0.5), (0, 0.5), (14 + size[1] * 0.3, 0), (size[1] * 0.6, size[1] * 0.6)),
                                  image(icon, aspect=True)]))
        kids.append(node("Label", [rt((0, 0), (1, 1), (size[1] * 0.3, 0), (-size[1] * 0.6 - 20, 0)),
                                   text(caption, 28, TEXT, True, "MiddleCenter", False)]))
    elif icon:
        kids.append(node("Icon", [centred((0, 0), (size[1] * 0.55, size[1] * 0.55)), image(icon, aspect=True)]))
    elif caption:
        kids.append(node("Label", [stretch(), text(caption, 28, TEXT, True, "MiddleCenter", False)]))
    return node(name, [rt(anchor, anchor, pos, size), image("UI/Kit/Pill", (fill, 1.0), raycast=True, sliced=True),
                       {"type": "Button"}], kids)


def disc(name, pos, diameter, fill, icon, anchor=(0.5, 0.5)):
    return node(name, [rt(anchor, anchor, pos, (diameter, diameter)), image("UI/Kit/Disc", (fill, 1.0), raycast=True, aspect=True),
                       {"type": "Button"}],
                [node("Icon", [centred((0, 0), (diameter * 0.5, diameter * 0.5)), image(icon, aspect=True)])])


def dim(raycast=True):
    return node("Dim", [stretch(), image(None, ("#000000", 0.55), raycast=raycast)])


def panel(name, size, children, pos=(0, 0)):
    return node(name, [centred(pos, size), image("UI/Kit/Panel", (PANEL, 0.97), raycast=True, sliced=True)], children)


def shadowed_panel(name, size, children, pos=(0, 0)):
    return [node("Shadow", [centred((pos[0] + 6, pos[1] - 8), (size[0] + 24, size[1] + 24)),
                            image("UI/Kit/Shadow", ("#000000", 0.45), sliced=True)]),
            panel(name, size, children, pos)]


def animator(controller):
    return {"type": "Animator", "controller": controller, "updateMode": "UnscaledTime"}


# ------------------------------------------------------------------ animations

def open_close_animations(prefix, with_despawn):
    """Opening: the panel grows from 85 % and the dim fades in; closing: the reverse."""
    length = 0.18
    opened = {"length": length, "loop": False, "tracks": [
        {"path": "Window", "property": "scale", "keys": [{"time": 0, "value": [0.85, 0.85]}, {"time": length, "value": [1, 1]}]},
        {"path": "Dim", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": length, "value": 0.55}]},
    ]}
    closed = {"length": length, "loop": False, "tracks": [
        {"path": "Window", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": length, "value": [0.85, 0.85]}]},
        {"path": "Dim", "property": "alpha", "keys": [{"time": 0, "value": 0.55}, {"time": length, "value": 0}]},
    ]}
    if with_despawn:
        closed["events"] = [{"time": length, "name": "Despawn"}]
    write(f"Animations/UI/{prefix}Open.anim.json", opened)
    write(f"Animations/UI/{prefix}Close.anim.json", closed)
    write(f"Animations/UI/{prefix}.controller.json", {
        "defaultState": "Open",
        "states": [{"name": "Open", "clip": f"Animations/UI/{prefix}Open"},
                   {"name": "Close", "clip": f"Animations/UI/{prefix}Close"}],
    })


# ------------------------------------------------------------------ the screens

PAGE_BOX = (672, 420)   # a page picture on the canvas (4.8 x 3 units at 140 canvas units each)


def tutorial():
    pages = []
    for i, (kind, _) in enumerate(PAGES):
        pages.append(node(f"Page{i + 1:02d}", [centred((0, 0), PAGE_BOX), image(f"UI/Tutorial/Page{kind}", aspect=True),
                                               {"type": "ItemUITutorialType", "tutType": kind}], active=i == 0))
    window = node("Window", [centred((0, 0), (880, 548))], [
        *shadowed_panel("Panel", (880, 548), []),
        *label("Title", "HOW TO PLAY", 30, (0, 244), (600, 44)),
        node("Viewport", [centred((0, 10), PAGE_BOX), {"type": "RectMask2D"}], [
            node("ContentTut", [centred((0, 0), PAGE_BOX)], pages),
        ]),
        node("txt_Description", [centred((0, -236), (720, 44)), text("", 24, TEXT, True)]),
        disc("bt_Prev", (-384, 10), 76, BUTTON, "UI/Tutorial/ArrowLeft"),
        disc("bt_Next", (384, 10), 76, BUTTON, "UI/Tutorial/ArrowRight"),
        node("ContainDots", [centred((0, -176), (600, 24)),
                             {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
                              "childControlWidth": False, "childControlHeight": False}]),
        disc("bt_Close", (412, 246), 68, DANGER, "UI/Kit/IconClose"),
    ])
    return node("UITutorial", [stretch(), {"type": "UITutorial"}, animator("Animations/UI/Tutorial")], [dim(), window])


def dot():
    return node("Dot", [centred((0, 0), (18, 18)), image("UI/Tutorial/Dot", (TEXT, 0.5), aspect=True)], [
        node("On", [stretch(), image("UI/Tutorial/Dot", (ACCENT, 1.0), aspect=True)], active=False)])


def popup_setting_gameplay():
    window = node("Window", [centred((0, 0), (560, 400))], [
        *shadowed_panel("Panel", (560, 400), []),
        node("Badge", [centred((0, 200), (96, 96)), image("UI/Kit/Disc", (BUTTON, 1.0), aspect=True)],
             [node("Icon", [centred((0, 0), (52, 52)), image("UI/Kit/IconSettings", aspect=True)])]),
        *label("Title", "PAUSED", 40, (0, 105), (480, 60)),
        node("Hint", [centred((0, 52), (480, 40)), text("Time stands still until you go on", 22, TEXT, False, alpha=0.85)]),
        button("bt_Resume", (0, -40), (340, 84), "#2a9d8f", "RESUME", "UI/Kit/IconPlay"),
        button("bt_Home", (0, -140), (340, 84), ACCENT, "HOME", "UI/Popups/IconHome"),
    ])
    return node("PopupSettingGameplay", [stretch(), {"type": "PopupSettingGameplay"}], [dim(), window])


def popup_rate():
    stars = [node(f"Star{i + 1}", [centred((-120 + 60 * i, 40), (54, 54)), image("UI/Kit/IconStar", (ACCENT, 1.0), aspect=True)])
             for i in range(5)]
    window = node("Window", [centred((0, 0), (600, 420))], [
        *shadowed_panel("Panel", (600, 420), []),
        node("Mascot", [centred((0, 215), (120, 120)), image("UI/Home/TomatoMan", aspect=True)]),
        *label("Title", "ENJOYING TUMBLEWICK?", 32, (0, 120), (540, 56)),
        *stars,
        node("Message", [centred((0, -30), (520, 60)), text("A rating helps other players find the sandbox", 22, TEXT, alpha=0.9)]),
        button("bt_Rate", (0, -130), (320, 84), ACCENT, "RATE NOW", "UI/Kit/IconStar"),
        disc("bt_Close", (278, 188), 68, DANGER, "UI/Kit/IconClose"),
    ])
    return node("PopupRate", [stretch(), {"type": "PopupRate"}], [dim(), window])


def popup_unlock_item():
    window = node("Window", [centred((0, 0), (600, 420))], [
        *shadowed_panel("Panel", (600, 420), []),
        node("Badge", [centred((0, 210), (104, 104)), image("UI/Kit/Disc", (ACCENT, 1.0), aspect=True)],
             [node("Icon", [centred((0, 2), (60, 60)), image("UI/Popups/IconLock", aspect=True)])]),
        *label("Title", "LOCKED ITEM", 36, (0, 110), (520, 56)),
        node("txt_Content", [centred((0, 20), (520, 110)), text("", 26, TEXT, True)]),
        button("bt_WatchAd", (0, -120), (360, 84), "#2a9d8f", "WATCH VIDEO", "UI/Popups/IconVideo"),
        disc("bt_Close", (278, 188), 68, DANGER, "UI/Kit/IconClose"),
    ])
    return node("PopupUnlockItem", [stretch(), {"type": "PopupUnlockItem"}], [dim(), window])


# ------------------------------------------------------------------ small sprites

def small_sprites():
    write("UI/Tutorial/Dot.sprite.json", sprite(0.2, 0.2, [circle(0.1, 0.1, 0.085, "#ffffff", sw=0.015)]))
    write("UI/Tutorial/ArrowRight.sprite.json", sprite(0.6, 0.6, [
        line([(0.2, 0.1), (0.42, 0.3), (0.2, 0.5)], 0.09, "#ffffff")]))
    write("UI/Tutorial/ArrowLeft.sprite.json", sprite(0.6, 0.6, [
        line([(0.4, 0.1), (0.18, 0.3), (0.4, 0.5)], 0.09, "#ffffff")]))
    write("UI/Popups/IconHome.sprite.json", sprite(0.6, 0.6, [
        line([(0.08, 0.3), (0.3, 0.52), (0.52, 0.3)], 0.06, "#ffffff"),
        line([(0.14, 0.3), (0.14, 0.08), (0.46, 0.08), (0.46, 0.3)], 0.06, "#ffffff"),
        rect(0.25, 0.08, 0.1, 0.14, "#ffffff", stroke=None),
    ]))
    write("UI/Popups/IconLock.sprite.json", sprite(0.6, 0.6, [
        line([(0.18, 0.3), (0.18, 0.4), (0.22, 0.49), (0.3, 0.52), (0.38, 0.49), (0.42, 0.4), (0.42, 0.3)], 0.06, "#ffffff"),
        rect(0.1, 0.06, 0.4, 0.26, "#ffffff", radius=0.05, stroke=None),
        circle(0.3, 0.19, 0.04, ACCENT, stroke=None),
    ]))
    write("UI/Popups/IconVideo.sprite.json", sprite(0.6, 0.6, [
        rect(0.04, 0.14, 0.36, 0.32, "#ffffff", radius=0.05, stroke=None),
        poly([(0.42, 0.3), (0.56, 0.42), (0.56, 0.18)], "#ffffff", stroke=None),
    ]))


def main():
    for kind, draw in PAGES:
        write(f"UI/Tutorial/Page{kind}.sprite.json", sprite(W, H, draw()))
    small_sprites()
    open_close_animations("Tutorial", with_despawn=True)
    write("UI/Tutorial/Dot.json", dot())
    write("UI/UITutorial.json", tutorial())
    write("UI/PopupSettingGameplay.json", popup_setting_gameplay())
    write("UI/PopupRate.json", popup_rate())
    write("UI/PopupUnlockItem.json", popup_unlock_item())


if __name__ == "__main__":
    main()
