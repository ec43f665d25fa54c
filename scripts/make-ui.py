#!/usr/bin/env python3
"""Builds the gameplay screen: the "UI/UIGameplay" template with its corner groups, tabs,
panels, toast line and mini-bar container, the ten templates the screen copies (item buttons,
group menus, action bars, rows and buttons), their animations, and the icons they show (tab
icons and frame-button icons, white line pictures on the coloured discs of the buttons). The
human control screen that the Controll action opens is scripts/make-controllhuman.py's.

    python3 scripts/make-ui.py            # writes under resources/

House style: rounded panels, flat buttons, white line icons on coloured discs, DejaVu Sans
text; every touch target at least 54 canvas units (the tabs) and mostly 60 or more, laid out
for a canvas 1100 units wide and 508 (19.5:9) to 825 (4:3) high. The output is deterministic,
so running it again changes nothing.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

OUTLINE = "#2b2d42"
PANEL = "#1d3557"
BUTTON = "#457b9d"
BUTTON_DARK = "#3d5a80"
ACCENT = "#f4a261"
DANGER = "#e63946"
TEXT = "#f1faee"
WHITE = "#ffffff"

# Tab colours, one per category, so the tabs read apart at a glance.
CATEGORIES = ["Living", "Stabbing", "FireArm", "Explosive", "Material", "Power", "Tool", "Chemical", "Vehicle",
              "Clothes", "Mechanics"]
RIGHT = ["Power", "Tool"]
TAB_COLOURS = {
    "Living": "#e63946", "Stabbing": "#8d99ae", "FireArm": "#5d687a", "Explosive": "#d9813f",
    "Material": "#a0673a", "Power": "#7b2cbf", "Tool": "#2a9d8f", "Chemical": "#52b788",
    "Vehicle": "#3d5a80", "Clothes": "#c06c84", "Mechanics": "#6c757d",
}
TAB_LABELS = {
    "Living": "Living things", "Stabbing": "Blades", "FireArm": "Firearms", "Explosive": "Explosives",
    "Material": "Materials", "Power": "Powers", "Tool": "Tools", "Chemical": "Chemicals", "Vehicle": "Vehicles",
    "Clothes": "Clothes", "Mechanics": "Mechanics",
}


def hexrgba(h, a=None):
    h = h.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    alpha = int(h[6:8], 16) / 255.0 if len(h) == 8 else 1.0
    if a is not None:
        alpha = a
    return {"r": round(r, 4), "g": round(g, 4), "b": round(b, 4), "a": round(alpha, 4)}


def write_json(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1) + "\n"
    old = None
    if os.path.exists(path):
        with open(path) as f:
            old = f.read()
    if old != text:
        tmp = path + ".tmp"
        with open(tmp, "w") as f:
            f.write(text)
        os.replace(tmp, path)


# ------------------------------------------------------------------------------ icons
S = 0.64      # icon box (64 px)
LW = 0.045    # line width of the white icons


def r4(v):
    return round(v, 4)


def P(points):
    return [[r4(x), r4(y)] for x, y in points]


def line(points, width=LW, colour=WHITE, closed=False):
    pts = list(points)
    if closed:
        pts = pts + [pts[0]]
    return {"type": "line", "points": P(pts), "width": width, "stroke": colour}


def poly(points, fill=WHITE, stroke=None, sw=None):
    s = {"type": "polygon", "points": P(points), "fill": fill}
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = sw or 0.02
    return s


def circle(cx, cy, r, fill=None, stroke=None, sw=LW):
    s = {"type": "circle", "cx": r4(cx), "cy": r4(cy), "r": r4(r)}
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = sw
    return s


def rrect(x, y, w, h, radius, fill=None, stroke=None, sw=LW, opacity=None):
    s = {"type": "roundRect", "x": r4(x), "y": r4(y), "w": r4(w), "h": r4(h), "radius": r4(radius)}
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = sw
    if opacity is not None:
        s["opacity"] = opacity
    return s


def arc(cx, cy, r, a0, a1, n=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def icon(shapes, bounds=(0, 0, S, S)):
    return {"ppu": 100, "bounds": list(bounds), "shapes": shapes}


def gear(cx, cy, r_out, r_in, teeth, hole):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [poly(pts), circle(cx, cy, hole, fill=BUTTON_DARK)]


def tab_icons():
    c = S / 2
    icons = {}
    # A little tomato person: round head, body, arms and legs.
    icons["Living"] = [circle(c, 0.46, 0.085, fill=WHITE), line([(c, 0.37), (c, 0.21)]),
                       line([(0.19, 0.31), (c, 0.34), (0.45, 0.31)]),
                       line([(0.22, 0.08), (c, 0.21), (0.42, 0.08)])]
    # A knife, point up-right.
    icons["Stabbing"] = [poly([(0.14, 0.2), (0.44, 0.5), (0.52, 0.54), (0.48, 0.46), (0.2, 0.14)]),
                         line([(0.1, 0.1), (0.2, 0.2)], width=0.07), line([(0.12, 0.26), (0.26, 0.12)])]
    # A pistol seen from the side.
    icons["FireArm"] = [poly([(0.08, 0.4), (0.56, 0.4), (0.56, 0.5), (0.08, 0.5)]),
                        poly([(0.14, 0.4), (0.3, 0.4), (0.26, 0.12), (0.12, 0.12)]),
                        line([(0.3, 0.36), (0.36, 0.28), (0.28, 0.28)], width=0.03)]
    # A round bomb with a burning fuse.
    icons["Explosive"] = [circle(0.28, 0.26, 0.16, fill=WHITE), rrect(0.33, 0.38, 0.1, 0.08, 0.02, fill=WHITE),
                          line([(0.4, 0.46), (0.46, 0.52), (0.5, 0.5)], width=0.03),
                          poly([(0.52, 0.6), (0.55, 0.53), (0.6, 0.55), (0.56, 0.5), (0.6, 0.45), (0.54, 0.47),
                                (0.5, 0.42), (0.5, 0.48), (0.45, 0.52), (0.5, 0.53)], fill=ACCENT)]
    # Three courses of bricks.
    icons["Material"] = [rrect(0.1, 0.14, 0.44, 0.36, 0.03, stroke=WHITE),
                         line([(0.1, 0.26), (0.54, 0.26)], width=0.035), line([(0.1, 0.38), (0.54, 0.38)], width=0.035),
                         line([(0.32, 0.14), (0.32, 0.26)], width=0.035), line([(0.21, 0.26), (0.21, 0.38)], width=0.035),
                         line([(0.43, 0.26), (0.43, 0.38)], width=0.035), line([(0.32, 0.38), (0.32, 0.5)], width=0.035)]
    # A lightning bolt.
    icons["Power"] = [poly([(0.36, 0.58), (0.16, 0.3), (0.3, 0.3), (0.24, 0.06), (0.48, 0.36), (0.34, 0.36),
                            (0.44, 0.58)])]
    # A spanner.
    icons["Tool"] = [line([(0.16, 0.14), (0.4, 0.38)], width=0.08),
                     circle(0.44, 0.42, 0.11, fill=WHITE),
                     poly([(0.44, 0.42), (0.6, 0.5), (0.52, 0.6)], fill=TAB_COLOURS["Tool"]),
                     circle(0.16, 0.14, 0.04, fill=WHITE)]
    # A conical flask with a bubbling liquid.
    icons["Chemical"] = [line([(0.26, 0.56), (0.26, 0.38), (0.12, 0.1), (0.52, 0.1), (0.38, 0.38), (0.38, 0.56)]),
                         line([(0.22, 0.56), (0.42, 0.56)]),
                         poly([(0.17, 0.2), (0.47, 0.2), (0.51, 0.12), (0.13, 0.12)]),
                         circle(0.3, 0.28, 0.025, fill=WHITE), circle(0.36, 0.34, 0.018, fill=WHITE)]
    # A car with two wheels.
    icons["Vehicle"] = [poly([(0.06, 0.2), (0.06, 0.32), (0.18, 0.34), (0.26, 0.46), (0.44, 0.46), (0.52, 0.34),
                              (0.58, 0.32), (0.58, 0.2)]),
                        poly([(0.28, 0.42), (0.23, 0.35), (0.31, 0.35), (0.31, 0.42)], fill=TAB_COLOURS["Vehicle"]),
                        poly([(0.35, 0.42), (0.35, 0.35), (0.46, 0.35), (0.42, 0.42)], fill=TAB_COLOURS["Vehicle"]),
                        circle(0.18, 0.19, 0.075, fill=WHITE, stroke=TAB_COLOURS["Vehicle"], sw=0.03),
                        circle(0.46, 0.19, 0.075, fill=WHITE, stroke=TAB_COLOURS["Vehicle"], sw=0.03)]
    # A T-shirt.
    icons["Clothes"] = [poly([(0.22, 0.54), (0.08, 0.44), (0.14, 0.32), (0.2, 0.36), (0.2, 0.1), (0.44, 0.1),
                              (0.44, 0.36), (0.5, 0.32), (0.56, 0.44), (0.42, 0.54), (0.38, 0.48), (0.26, 0.48)])]
    # A cog wheel.
    icons["Mechanics"] = gear(c, c, 0.25, 0.19, 8, 0.07)
    return icons


def frame_icons():
    c = S / 2
    icons = {}
    icons["Delete"] = [line([(0.12, 0.48), (0.52, 0.48)]), line([(0.26, 0.48), (0.28, 0.55), (0.36, 0.55), (0.38, 0.48)]),
                       line([(0.17, 0.44), (0.2, 0.09), (0.44, 0.09), (0.47, 0.44)]),
                       line([(0.26, 0.38), (0.27, 0.15)], width=0.035), line([(0.38, 0.38), (0.37, 0.15)], width=0.035)]
    undo = arc(0.34, 0.28, 0.18, 150, -90)
    icons["Undo"] = [line(undo + [(0.22, 0.1)]),
                     poly([(0.08, 0.44), (0.22, 0.48), (0.14, 0.3)])]
    # A broom sweeping: clears the map.
    icons["Clear"] = [line([(0.5, 0.58), (0.3, 0.3)], width=0.05),
                      poly([(0.22, 0.36), (0.38, 0.24), (0.3, 0.06), (0.08, 0.18)]),
                      line([(0.18, 0.12), (0.26, 0.25)], width=0.025, colour=BUTTON_DARK),
                      line([(0.26, 0.08), (0.32, 0.2)], width=0.025, colour=BUTTON_DARK)]
    icons["Help"] = [line(arc(c, 0.4, 0.12, 170, -60) + [(c, 0.24), (c, 0.2)], width=0.06),
                     circle(c, 0.1, 0.04, fill=WHITE)]
    eye_top = arc(c, 0.12, 0.3, 152, 28)
    eye_bottom = arc(c, 0.52, 0.3, -28, -152)
    icons["Eye"] = [line(eye_top + eye_bottom[1:], closed=False), circle(c, c, 0.09, fill=WHITE)]
    icons["EyeOff"] = icons["Eye"] + [line([(0.12, 0.1), (0.52, 0.54)], width=0.05)]
    icons["Pause"] = [rrect(0.17, 0.12, 0.1, 0.4, 0.02, fill=WHITE), rrect(0.37, 0.12, 0.1, 0.4, 0.02, fill=WHITE)]
    icons["Play"] = [poly([(0.22, 0.12), (0.22, 0.52), (0.52, 0.32)])]
    # A snail: slow motion.
    shell = [(0.34 + (0.17 - 0.012 * i) * math.cos(math.radians(-30 * i)),
              0.3 + (0.17 - 0.012 * i) * math.sin(math.radians(-30 * i))) for i in range(13)]
    icons["SlowMotion"] = [line(shell, width=0.04), line([(0.06, 0.12), (0.56, 0.12)], width=0.05),
                           line([(0.1, 0.12), (0.12, 0.3), (0.08, 0.4)], width=0.035),
                           circle(0.08, 0.42, 0.025, fill=WHITE)]
    # Two arrows facing apart across a dashed mirror line.
    icons["Flip"] = [poly([(0.28, 0.12), (0.28, 0.52), (0.06, 0.32)]), poly([(0.36, 0.12), (0.36, 0.52), (0.58, 0.32)],
                                                                            fill=ACCENT),
                     line([(c, 0.04), (c, 0.12)], width=0.02), line([(c, 0.2), (c, 0.28)], width=0.02),
                     line([(c, 0.36), (c, 0.44)], width=0.02), line([(c, 0.52), (c, 0.6)], width=0.02)]
    icons["ArrowUp"] = [line([(0.14, 0.22), (c, 0.44), (0.5, 0.22)], width=0.07)]
    icons["Tools"] = tab_icons()["Tool"]
    return icons


def lock_icon():
    # A padlock on a dark disc, readable on top of any item picture.
    return icon([circle(0.16, 0.16, 0.15, fill=OUTLINE),
                 line(arc(0.16, 0.19, 0.055, 180, 0), width=0.03, colour=ACCENT),
                 rrect(0.075, 0.07, 0.17, 0.12, 0.02, fill=ACCENT), circle(0.16, 0.13, 0.018, fill=OUTLINE)],
                bounds=(0, 0, 0.32, 0.32))


def write_icons():
    for name, shapes in tab_icons().items():
        write_json("UI/Gameplay/Icons/Tab%s.sprite.json" % name, icon(shapes))
    for name, shapes in frame_icons().items():
        write_json("UI/Gameplay/Icons/%s.sprite.json" % name, icon(shapes))
    write_json("UI/Gameplay/Icons/Lock.sprite.json", lock_icon())


# ------------------------------------------------------------------------------ template nodes
def V(x, y):
    return {"x": x, "y": y}


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": V(*amin), "anchorMax": V(*amax), "pivot": V(*pivot),
            "anchoredPosition": V(*pos), "sizeDelta": V(*size)}


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def image(sprite=None, colour=WHITE, alpha=None, raycast=False, sliced=False, aspect=False):
    c = {"type": "Image", "color": hexrgba(colour, alpha), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if aspect:
        c["preserveAspect"] = True
    return c


def text(value, size=20, bold=False, align="MiddleCenter", colour=TEXT):
    return {"type": "Text", "color": hexrgba(colour), "raycastTarget": False, "text": value, "fontSize": size,
            "fontStyle": "Bold" if bold else "Normal", "alignment": align, "wordWrap": False}


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def icon_path(name):
    return "UI/Gameplay/Icons/" + name


def disc_button(name, icon_name, colour=BUTTON, size=60, pos=(0, 0), amin=(0, 0), pivot=(0, 0), extra=None,
                children=None):
    kids = [node("Icon", [stretch(size * 0.17), image(icon_path(icon_name), aspect=True)])]
    kids += children or []
    comps = [rect(amin, amin, pivot, pos, (size, size)), image("UI/Kit/Disc", colour, raycast=True), {"type": "Button"}]
    comps += extra or []
    return node(name, comps, kids)


def state_button(name, on_icon, off_icon, pos, amin, pivot, colour=BUTTON):
    """A disc button with two state children: StateOn (all shown / running) and StateOff."""
    return node(name, [rect(amin, amin, pivot, pos, (60, 60)), image("UI/Kit/Disc", colour, raycast=True),
                       {"type": "Button"}],
                [node("StateOn", [stretch(10), image(icon_path(on_icon), aspect=True)]),
                 node("StateOff", [stretch(10), image(icon_path(off_icon), aspect=True)], active=False)])


def badge(size=16):
    return node("NewBadge", [rect((1, 1), (1, 1), (1, 1), (2, 2), (size, size)), image("UI/Kit/Disc", DANGER)],
                [node("Dot", [stretch(size * 0.32), image("UI/Kit/Disc", WHITE)])], active=False)


# ------------------------------------------------------------------------------ the ten templates
ITEM = 76
GAP = 7
MENU_W = 3 * ITEM + 2 * GAP + 2 * 10  # three buttons a row, 10 units of margin each side


def item_button(name, colour):
    return node(name, [rect((0, 1), (0, 1), (0, 1), (0, 0), (ITEM, ITEM)),
                       image("UI/Kit/Panel", colour, raycast=True, sliced=True), {"type": "Button"},
                       {"type": "ItemUIEventController", "idItem": "None"}],
                [node("Icon", [stretch(8), image(None, aspect=True)]),
                 node("Chosen", [stretch(-2), image("UI/Kit/PanelOutline", ACCENT, sliced=True)], active=False),
                 node("Lock", [rect((1, 1), (1, 1), (1, 1), (-2, -2), (28, 28)), image(icon_path("Lock"), aspect=True)],
                      active=False),
                 node("NewBadge", [rect((0, 1), (0, 1), (0, 1), (-4, 4), (40, 18)), image("UI/Kit/Pill", DANGER,
                                                                                       sliced=True)],
                      [node("Text", [stretch(), text("NEW", 11, bold=True)])], active=False)])


def group_menu(name):
    """One category's list: a label over a vertical scroll list; Content holds the buttons three a
    row, and its parent List is the scrolled rectangle whose height the screen sets."""
    return node(name, [stretch(), image("UI/Kit/Panel", PANEL, 0.9, raycast=True, sliced=True)], [
        node("Label", [rect((0, 1), (1, 1), (0.5, 1), (0, -4), (-20, 32)), text("Category", 19, bold=True)]),
        node("Scroll", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -19), (0, -46)),
                        {"type": "ScrollView", "content": "@Scroll/Viewport/List", "viewport": "@Scroll/Viewport",
                         "horizontal": False, "vertical": True}], [
            node("Viewport", [stretch(), {"type": "RectMask2D"}], [
                node("List", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 400))], [
                    node("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 380)),
                                     {"type": "GridLayoutGroup", "cellSize": V(ITEM, ITEM), "spacing": V(GAP, GAP),
                                      "constraint": "FixedColumnCount", "constraintCount": 3,
                                      "padding": {"left": 10, "right": 10, "top": 4, "bottom": 4}}])])])])])


def write_templates():
    write_json("UI/Gameplay/ItemButton.json", item_button("ItemButton", BUTTON))
    write_json("UI/Gameplay/ItemToolButton.json", item_button("ItemToolButton", BUTTON_DARK))
    write_json("UI/Gameplay/MenuItem.json", group_menu("MenuItem"))
    write_json("UI/Gameplay/MenuTool.json", group_menu("MenuTool"))
    # A plain row of item buttons, three a row.
    write_json("UI/Gameplay/GroupItem.json",
               node("GroupItem", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, ITEM)),
                                  {"type": "HorizontalLayoutGroup", "spacing": GAP}]))
    # The action bars and their buttons come from make-actions.py.


# ------------------------------------------------------------------------------ animations
def clip(path, length, tracks, loop=False):
    write_json("Animations/UI/Gameplay/%s.anim.json" % path, {"length": length, "loop": loop, "tracks": tracks})


def write_animations():
    # The toast fades in, stays, fades out (the canvas group's alpha).
    clip("ToastShow", 2.6, [{"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1},
                                                          {"time": 2.2, "value": 1}, {"time": 2.6, "value": 0}]}])
    clip("ToastIdle", 0.1, [{"property": "alpha", "keys": [{"time": 0, "value": 0}]}])
    write_json("Animations/UI/Gameplay/Toast.controller.json", {"defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "Animations/UI/Gameplay/ToastIdle"},
        {"name": "Show", "clip": "Animations/UI/Gameplay/ToastShow"}]})
    # The mini bars rise from below the screen into view, and sink back out of it.
    def sides(y0, y1):
        return [{"path": "Side0", "property": "anchoredPosition.y", "keys": [{"time": 0, "value": y0},
                                                                              {"time": 0.18, "value": y1}]},
                {"path": "Side1", "property": "anchoredPosition.y", "keys": [{"time": 0, "value": y0},
                                                                              {"time": 0.18, "value": y1}]}]
    clip("MiniShow", 0.18, sides(-700, 0))
    clip("MiniHide", 0.18, sides(0, -700))
    write_json("Animations/UI/Gameplay/MiniAction.controller.json", {"defaultState": "Hide", "states": [
        {"name": "Hide", "clip": "Animations/UI/Gameplay/MiniHide"},
        {"name": "Show", "clip": "Animations/UI/Gameplay/MiniShow"}]})


# ------------------------------------------------------------------------------ the screen
def tab(category, pos, amin, pivot):
    return node("tab_" + category, [rect(amin, amin, pivot, pos, (54, 54)),
                                     image("UI/Kit/Disc", TAB_COLOURS[category], raycast=True), {"type": "Button"}],
                [node("Selected", [stretch(-5), image("UI/Kit/Ring", ACCENT)], active=False),
                 node("Icon", [stretch(8), image(icon_path("Tab" + category), aspect=True)]),
                 badge(16)])


def slider(path, name, lo, hi, value, whole=False, label_name=None, label_text=""):
    kids = [node("Track", [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (0, 14)),
                           image("UI/Kit/Pill", OUTLINE, raycast=True, sliced=True)]),
            node("FillArea", [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (-14, 14))], [
                node("Fill", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (14, 0)),
                              image("UI/Kit/Pill", ACCENT, sliced=True)])]),
            node("HandleArea", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-36, 0))], [
                node("Handle", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (0, 0), (36, 36)),
                                image("UI/Kit/Disc", TEXT, raycast=True)])])]
    if label_name:
        kids.append(node(label_name, [rect((1, 0.5), (1, 0.5), (0, 0.5), (12, 0), (70, 36)),
                                      text(label_text, 20, bold=True, align="MiddleLeft")]))
    return node(name, [rect((0, 0.5), (0, 0.5), (0, 0.5), (20, -14), (250, 40)),
                       {"type": "Slider", "minValue": lo, "maxValue": hi, "wholeNumbers": whole, "value": value,
                        "fillRect": "@%s/%s/FillArea/Fill" % (path, name),
                        "handleRect": "@%s/%s/HandleArea/Handle" % (path, name),
                        "targetGraphic": "@%s/%s/HandleArea/Handle" % (path, name)}], kids)


PANEL_POS = (90, -8)
PANEL_SIZE = (380, 92)


def panel(name, title, children, extra=None):
    comps = [rect((0.5, 1), (0.5, 1), (0.5, 1), PANEL_POS, PANEL_SIZE),
             image("UI/Kit/Panel", PANEL, 0.9, raycast=True, sliced=True)] + (extra or [])
    kids = [node("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -4), (-24, 26)), text(title, 17, bold=True,
                                                                                    align="MiddleLeft")])] + children
    return node(name, comps, kids, active=False)


def team_panel():
    teams = [("Red", "#ff0000"), ("Green", "#00c000"), ("Yellow", "#ffd400")]
    buttons = []
    for i, (team, colour) in enumerate(teams):
        buttons.append(node("bt_Team" + team, [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-90 + 90 * i, 0), (64, 64)),
                                               image("UI/Kit/Disc", colour, raycast=True), {"type": "Button"}],
                            [node("Selected", [stretch(-6), image("UI/Kit/Ring", TEXT)], active=False)]))
    # Only the three team buttons are children: child i stands for the team of value i.
    return node("panelSetTeam", [rect((0.5, 1), (0.5, 1), (0.5, 1), PANEL_POS, (300, 84)),
                                 image("UI/Kit/Panel", PANEL, 0.9, raycast=True, sliced=True)], buttons, active=False)


def screen():
    left_tabs = [c for c in CATEGORIES if c not in RIGHT]
    tabs = [tab(c, (0, -56 * i), (0, 1), (0, 1)) for i, c in enumerate(left_tabs)]
    bottom_left = [
        disc_button("bt_ShowHideMenuItem", "ArrowUp", BUTTON_DARK, pos=(0, 0), children=[]),
        disc_button("bt_Delete", "Delete", DANGER, pos=(66, 0)),
        disc_button("bt_Undo", "Undo", BUTTON, pos=(132, 0)),
        disc_button("bt_Clear", "Clear", BUTTON, pos=(198, 0)),
        disc_button("bt_Help", "Help", BUTTON, pos=(264, 0)),
    ]
    # The arrow child that turns with the item menu's slide.
    bottom_left[0]["children"][0]["name"] = "Arrow"
    right_tabs = [tab("Power", (-66, 0), (1, 0), (1, 0)), tab("Tool", (0, 0), (1, 0), (1, 0)),
                  disc_button("bt_ShowHideMenuTool", "Tools", BUTTON_DARK, size=44, pos=(-132, 5), amin=(1, 0),
                              pivot=(1, 0))]
    top_right = [
        disc_button("bt_Setting", "", BUTTON, pos=(0, 0), amin=(1, 1), pivot=(1, 1)),
        state_button("bt_ShowHideAll", "Eye", "EyeOff", (-66, 0), (1, 1), (1, 1)),
        state_button("bt_PauseResume", "Pause", "Play", (-132, 0), (1, 1), (1, 1)),
        node("bt_slowMotion", [rect((1, 1), (1, 1), (1, 1), (-198, 0), (60, 60)),
                               image("UI/Kit/Disc", BUTTON, raycast=True), {"type": "Button"}],
             [node("Icon", [stretch(10), image(icon_path("SlowMotion"), aspect=True)])]),
    ]
    top_right[0]["children"][0]["components"][1]["sprite"] = "UI/Kit/IconSettings"
    menu_item = node("rectContainMenuItem", [rect((0, 0), (0, 1), (0, 1), (66, -2), (MENU_W, -74))], [
        disc_button("bt_flip", "Flip", ACCENT, size=44, pos=(-6, -4), amin=(1, 1), pivot=(1, 1))])
    menu_action = node("rectContainMenuAction", [rect((0, 0), (0, 1), (0, 1), (66, -2), (MENU_W, -74))], [
        # Beside the bar: a close button for the menu (moved further out in the ring layout).
        disc_button("bt_CloseMenuAction", "EyeOff", BUTTON_DARK, size=44, pos=(350, -4), amin=(0, 1), pivot=(1, 1)),
        # Drawn over the bars: the title line of the shown category.
        node("ActionTitle", [rect((0, 1), (1, 1), (0.5, 0), (0, 2), (0, 0))])], active=False)
    menu_tool = node("rectContainMenuTool", [rect((1, 0), (1, 0), (1, 0), (-6, 66), (MENU_W, 262))])

    gravity = panel("panelChangeGravity", "Gravity", [
        slider("panelChangeGravity", "sliderGravity", 0, 2, 1, label_name="txt_Gravity", label_text="100%")])
    range_attack = panel("panelChangeRangeAttack", "Attack range", [
        slider("panelChangeRangeAttack", "sliderRangeAttack", 3, 8, 3), node(
            "txt_radiusAttack", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-16, -14), (70, 36)),
                                 text("3", 20, bold=True, align="MiddleLeft")])])
    # The pivot and scale handles over the selection (scripts/make-handles.py).
    resize = {"name": "panelResizeObject", "active": False, "extends": "UI/Gameplay/PanelResizeObject"}
    liquid = panel("panelChangeLevelLiquid", "Liquid level", [
        slider("panelChangeLevelLiquid", "sliderChangeLevelLiquid", 0, 1, 0)])
    toast = node("animatorToastText", [rect((0.5, 1), (0.5, 1), (0.5, 1), (90, -110), (460, 44)),
                                       image("UI/Kit/Pill", PANEL, 0.92, sliced=True),
                                       {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                                       {"type": "Animator", "controller": "Animations/UI/Gameplay/Toast",
                                        "updateMode": "UnscaledTime"}],
                 [node("txt_contentToast", [stretch(8), text("", 20, bold=True)])], active=False)
    mini = node("rectContainMiniAction", [stretch(), {"type": "Animator",
                                                      "controller": "Animations/UI/Gameplay/MiniAction",
                                                      "updateMode": "UnscaledTime"}], [
        node("Side0", [rect((0, 0.5), (0, 0.5), (0, 0.5), (MENU_W + 80, -700), (76, 330))]),
        node("Side1", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-MENU_W - 20, -700), (76, 330))])])
    children = [
        node("goContainTabItem", [rect((0, 1), (0, 1), (0, 1), (6, -4), (54, 56 * len(left_tabs)))], tabs),
        menu_item, menu_action, menu_tool,
        node("goBottomLeft", [rect((0, 0), (0, 0), (0, 0), (66, 6), (324, 60))], bottom_left),
        node("goBottomRight", [rect((1, 0), (1, 0), (1, 0), (-6, 6), (176, 54))], right_tabs),
        node("goTopRight", [rect((1, 1), (1, 1), (1, 1), (-6, -6), (258, 60))], top_right),
        gravity, range_attack, resize, team_panel(), liquid, mini, toast,
    ]
    return node("UIGameplay", [stretch(), {"type": "UIGameplay"}], children)


def main():
    write_icons()
    write_templates()
    write_animations()
    write_json("UI/UIGameplay.json", screen())


if __name__ == "__main__":
    main()
