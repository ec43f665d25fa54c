"""Drawing and template helpers shared by the interface scripts (make-actions.py,
make-controllhuman.py): the house palette, vector-sprite shapes with the one dark outline,
writers that leave an unchanged file alone, and the pieces of a screen template.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

OUTLINE = "#2b2d42"
PANEL = "#1d3557"
BUTTON = "#457b9d"
ACCENT = "#f4a261"
DANGER = "#e63946"
TEXT = "#f1faee"
GROUND = "#6a994e"
METAL = "#8d99ae"
WHITE = "#ffffff"

# Icons are drawn in a box of 1 x 1 around the centre and rasterised at 128 px.
ICON_PPU = 128
GLYPH = 0.075  # line width of the white glyphs


def r3(v):
    return round(v, 4)


def pts(points):
    return [[r3(x), r3(y)] for x, y in points]


def paint(s, fill=None, stroke=None, sw=None, opacity=None, clip=False):
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = r3(sw if sw is not None else 0.02)
    if opacity is not None:
        s["opacity"] = opacity
    if clip:
        s["clip"] = True
    return s


def circle(cx, cy, r, **kw):
    return paint({"type": "circle", "cx": r3(cx), "cy": r3(cy), "r": r3(r)}, **kw)


def rect(x, y, w, h, radius=None, **kw):
    s = {"type": "roundRect" if radius else "rect", "x": r3(x), "y": r3(y), "w": r3(w), "h": r3(h)}
    if radius:
        s["radius"] = r3(radius)
    return paint(s, **kw)


def poly(points, **kw):
    return paint({"type": "polygon", "points": pts(points)}, **kw)


def line(points, width=GLYPH, stroke=WHITE, closed=False, opacity=None):
    s = {"type": "line", "points": pts(points), "width": r3(width), "stroke": stroke}
    if opacity is not None:
        s["opacity"] = opacity
    if closed:
        s["closed"] = True
    return s


def arc(cx, cy, r, start, end, n=24):
    """Points of an arc, angles in degrees counter-clockwise from +x."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / n)),
             cy + r * math.sin(math.radians(start + (end - start) * i / n))) for i in range(n + 1)]


def ring_polygon(cx, cy, r_out, r_in, n=64):
    outer = [(cx + r_out * math.cos(2 * math.pi * i / n), cy + r_out * math.sin(2 * math.pi * i / n)) for i in range(n + 1)]
    inner = [(cx + r_in * math.cos(-2 * math.pi * i / n), cy + r_in * math.sin(-2 * math.pi * i / n)) for i in range(n + 1)]
    return outer + inner


def sprite(shapes, bounds, ppu=100):
    return {"ppu": ppu, "bounds": [r3(b) for b in bounds], "shapes": shapes}


def write_text(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, path)

def write_sprite(rel, data):
    lines = ["{"]
    for k, v in data.items():
        if k != "shapes":
            lines.append("  %s: %s," % (json.dumps(k), json.dumps(v)))
    lines.append('  "shapes": [')
    lines.append(",\n".join("    " + json.dumps(s) for s in data["shapes"]))
    lines.append("  ]")
    lines.append("}")
    write_text(rel + ".sprite.json", "\n".join(lines) + "\n")


def write_template(rel, data):
    write_text(rel + ".json", json.dumps(data, indent=1) + "\n")


def vec(x, y):
    return {"x": x, "y": y}


def colour(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return {"r": round(int(h[0:2], 16) / 255, 4), "g": round(int(h[2:4], 16) / 255, 4),
            "b": round(int(h[4:6], 16) / 255, 4), "a": alpha}


def rt(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": vec(*amin), "anchorMax": vec(*amax), "pivot": vec(*pivot),
            "anchoredPosition": vec(*pos), "sizeDelta": vec(*size)}


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n
