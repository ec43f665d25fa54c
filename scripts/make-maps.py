#!/usr/bin/env python3
"""Builds the five gameplay maps: the templates resources/Maps/map1..map5.json and their vector
sprites under resources/Sprites/Maps. Run from the repository root after changing a map:

    python3 scripts/make-maps.py

Every map shares one frame: the playfield runs from x = -22.5 to 22.5 with a tall rise at each
end, the solid ground goes down to y = -5 and the ground surface at the origin is at y = -1.5, all of it
raised by LIFT in the template, so that the opening view (the home screen leaves the camera at
size 1.3 on the origin) shows the ground under the middle of the screen.
The collider outline and the painted ground edge come from the same surface samples, so what
you see is what things land on. Large pictures are cut into tiles of at most 16 units, and the sky and the deep soil are narrow
strips stretched by their objects' scale.

Everything a map draws sits on the "Background" sorting layer (see the orders below), so items,
humans and effects on the later layers always draw in front of it. The colliders are on the
"Ground" layer with the "Ground" tag, on static bodies.
"""
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "resources")

X0, X1 = -22.5, 22.5       # playfield ends (the outer faces of the end rises)
BOTTOM = -5.0              # bottom of the solid ground
TOP = 8.0                  # height of the end rises (the top of the map's bounds)
LIFT = 0.6                 # the whole map is drawn and built this much higher: ground at -0.9
OUTLINE = "#2b2d42"

# Sorting orders inside the "Background" sorting layer, back to front.
SKY, STARS, SUN, CLOUD_FAR, FAR, CLOUD_NEAR, MID, PROPS, GROUND, LEDGE, FRONT = (
    -100, -97, -95, -92, -80, -75, -60, -20, 0, 2, 10)


def rnd(v):
    v = round(float(v), 3)
    return 0.0 if v == 0 else v


def pt(x, y):
    return [rnd(x), rnd(y)]


# ------------------------------------------------------------------ shapes

def poly(points, fill=None, **kw):
    s = {"type": "polygon", "points": [pt(x, y) for x, y in points]}
    if fill:
        s["fill"] = fill
    s.update(kw)
    return s


def line(points, width, stroke, **kw):
    s = {"type": "line", "points": [pt(x, y) for x, y in points], "width": rnd(width), "stroke": stroke}
    s.update(kw)
    return s


def circle(cx, cy, r, fill, **kw):
    s = {"type": "circle", "cx": rnd(cx), "cy": rnd(cy), "r": rnd(r), "fill": fill}
    s.update(kw)
    return s


def ellipse(cx, cy, rx, ry, fill, **kw):
    s = {"type": "ellipse", "cx": rnd(cx), "cy": rnd(cy), "rx": rnd(rx), "ry": rnd(ry), "fill": fill}
    s.update(kw)
    return s


def rect(x, y, w, h, fill, **kw):
    s = {"type": "rect", "x": rnd(x), "y": rnd(y), "w": rnd(w), "h": rnd(h), "fill": fill}
    s.update(kw)
    return s


def rrect(x, y, w, h, r, fill, **kw):
    s = {"type": "roundRect", "x": rnd(x), "y": rnd(y), "w": rnd(w), "h": rnd(h), "radius": rnd(r), "fill": fill}
    s.update(kw)
    return s


def grad(frm, to, start=None, end=None):
    g = {"from": frm, "to": to}
    if start is not None:
        g["start"] = pt(*start)
        g["end"] = pt(*end)
    return g


def blobs(centres, sides=7, rot=0.0):
    """Many small roundish blobs as one polygon: each blob is reached along a zero-width bridge
    from the first point and left along the same bridge, so the bridges cover nothing. One
    shape instead of dozens keeps large tiles quick to paint."""
    if not centres:
        return []
    out = []
    ax, ay = centres[0][0], centres[0][1]
    for (cx, cy, rx, ry) in centres:
        ring = [(cx + rx * math.cos(rot + 2 * math.pi * k / sides), cy + ry * math.sin(rot + 2 * math.pi * k / sides))
                for k in range(sides)]
        out.append((ax, ay))
        out.extend(ring)
        out.append(ring[0])
        out.append((ax, ay))
    return out


def outlined(parts, w=0.022, color=OUTLINE):
    """Outline-first silhouette: each part dilated by w in the outline colour, then the fills, so
    overlapping parts share one clean outer outline. parts are shape dicts of rect, roundRect,
    circle or ellipse (polygons keep their own stroke)."""
    back = []
    for p in parts:
        q = dict(p)
        q.pop("gradient", None)
        q.pop("stroke", None)
        q.pop("strokeWidth", None)
        q["fill"] = color
        t = p["type"]
        if t in ("rect", "roundRect"):
            q["x"], q["y"] = rnd(p["x"] - w), rnd(p["y"] - w)
            q["w"], q["h"] = rnd(p["w"] + 2 * w), rnd(p["h"] + 2 * w)
            if t == "roundRect":
                q["radius"] = rnd(p["radius"] + w)
        elif t == "circle":
            q["r"] = rnd(p["r"] + w)
        elif t == "ellipse":
            q["rx"], q["ry"] = rnd(p["rx"] + w), rnd(p["ry"] + w)
        else:
            continue
        back.append(q)
    return back + parts


def sprite(shapes, bounds=None, ppu=100):
    d = {"ppu": ppu}
    if bounds is not None:
        d["bounds"] = [rnd(b) for b in bounds]
    d["shapes"] = shapes
    return d


# ------------------------------------------------------------------ terrain

def sample_profile(keys, step=0.2):
    """keys: [(x, y, kind)], kind shapes the run to the next key: "s" eases (a smooth hill or
    dip), "l" is straight. Returns the surface points from left to right."""
    pts = []
    for i in range(len(keys) - 1):
        x0, y0, kind = keys[i]
        x1, y1, _ = keys[i + 1]
        n = 1 if kind == "l" else max(2, int(math.ceil((x1 - x0) / step)))
        for k in range(n):
            t = k / n
            if kind == "s":
                t = 0.5 - 0.5 * math.cos(math.pi * t)
            pts.append((x0 + (x1 - x0) * (k / n), y0 + (y1 - y0) * t))
    pts.append((keys[-1][0], keys[-1][1]))
    out = []
    for p in pts:
        if out and abs(p[0] - out[-1][0]) < 1e-6 and abs(p[1] - out[-1][1]) < 1e-6:
            continue
        out.append((round(p[0], 4), round(p[1], 4)))
    return out


def simplify(pts, tol=0.004):
    """Drops points that lie on the line through their neighbours (within tol)."""
    out = [pts[0]]
    for i in range(1, len(pts) - 1):
        a, b, c = out[-1], pts[i], pts[i + 1]
        cross = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        length = math.hypot(c[0] - a[0], c[1] - a[1])
        if length > 0 and abs(cross) / length < tol:
            continue
        out.append(b)
    out.append(pts[-1])
    return out


def convex_pieces(surface, bottom):
    """Cuts the ground under a surface (left to right) into convex pieces with a flat bottom,
    each at most 8 vertices. A piece grows along the surface while its top keeps turning
    downwards (each slope no steeper upwards than the one before)."""
    pieces = []
    i = 0
    n = len(surface)
    while i < n - 1:
        j = i + 1
        while j + 1 < n and (j + 1 - i + 1) + 2 <= 8:
            ax, ay = surface[j - 1]
            bx, by = surface[j]
            cx, cy = surface[j + 1]
            s0 = (by - ay) / (bx - ax) if bx != ax else math.copysign(1e9, by - ay)
            s1 = (cy - by) / (cx - bx) if cx != bx else math.copysign(1e9, cy - by)
            if s1 > s0 + 1e-9:
                break
            j += 1
        top = surface[i:j + 1]
        # A vertical drop at either end would stand on the bottom corner: keep it as the edge.
        outline = [(top[0][0], bottom)] + [(top[-1][0], bottom)] + list(reversed(top))
        pieces.append([pt(x, y) for x, y in outline])
        i = j
    return pieces


def height_at(surface, x):
    for (ax, ay), (bx, by) in zip(surface, surface[1:]):
        if ax <= x <= bx and bx > ax:
            return ay + (by - ay) * (x - ax) / (bx - ax)
    return surface[-1][1] if x > surface[-1][0] else surface[0][1]


def clip_run(surface, xa, xb):
    """The surface between xa and xb, with exact end points."""
    out = [(xa, height_at(surface, xa))]
    for x, y in surface:
        if xa < x < xb:
            out.append((x, y))
    out.append((xb, height_at(surface, xb)))
    return out


def offset_down(run, depth, wobble=0.0, period=0.9, phase=0.0):
    """The run lowered by depth, with an optional gentle wave (for the lower edge of a band)."""
    out = []
    for x, y in run:
        out.append((x, y - depth - wobble * (0.5 + 0.5 * math.sin(phase + x * 2 * math.pi / period))))
    return out


def resample(run, step=0.1):
    out = []
    for (ax, ay), (bx, by) in zip(run, run[1:]):
        n = max(1, int(math.ceil(math.hypot(bx - ax, by - ay) / step)))
        for k in range(n):
            t = k / n
            out.append((ax + (bx - ax) * t, ay + (by - ay) * t))
    out.append(run[-1])
    return out


def steep_runs(run, min_slope=1.6):
    """Maximal stretches of the run steeper than min_slope: (points, rising)."""
    runs, cur, rising = [], [], None
    for a, b in zip(run, run[1:]):
        dx = b[0] - a[0]
        s = (b[1] - a[1]) / dx if dx > 0 else math.copysign(1e9, b[1] - a[1])
        if abs(s) >= min_slope:
            r = s > 0
            if cur and r == rising:
                cur.append(b)
            else:
                if len(cur) > 1:
                    runs.append((cur, rising))
                cur, rising = [a, b], r
        else:
            if len(cur) > 1:
                runs.append((cur, rising))
            cur, rising = [], None
    if len(cur) > 1:
        runs.append((cur, rising))
    return runs


class Style:
    """How a map paints its ground."""
    defaults = dict(strata_flat=False, strata_bands=None, joints=None, band_bottom_line=None)

    def __init__(self, **kw):
        self.__dict__.update(self.defaults)
        self.__dict__.update(kw)


DEEP_TOP = -3.0   # the deep soil strip starts here: below the lowest ground surface of any map


def polys_poly(polys):
    """Many small polygons as one, joined by zero-width bridges from the first point."""
    if not polys:
        return []
    ax, ay = polys[0][0]
    out = []
    for pts in polys:
        out += [(ax, ay)] + list(pts) + [pts[0], (ax, ay)]
    return out


def ground_tile(surface, xa, xb, st, seed):
    """One tile of painted ground between xa and xb: the soil body, a band in the ground colour
    under a clear top edge, a highlight along the edge, strata and pebbles in the soil, rock faces
    on the steep parts, and the dark outline on the surface. The tile reaches down to just below
    its deepest stratum; a flat strip of deep soil (deep_soil) carries on below it."""
    rng = random.Random(seed)
    run = clip_run(surface, xa, xb)
    top = max(y for _, y in run)
    xs = [x for x, _ in resample([(xa, 0), (xb, 0)], 0.25)]
    deepest = max(st.strata) if st.strata else 1.0
    if st.strata_flat:
        bottom = min(DEEP_TOP, -1.5 - deepest - 0.2)
    else:
        bottom = min(DEEP_TOP, min(smoothed(surface, x) for x in xs) - deepest - 0.2)
    bottom = math.floor(bottom * 100) / 100.0
    shapes = [poly(run + [(xb, bottom), (xa, bottom)], st.soil)]
    # Strata: lines under a smoothed copy of the surface (or level ones), with bands between.
    strata = []
    for k, depth in enumerate(st.strata):
        if st.strata_flat:
            strata.append([(x, -1.5 - depth) for x in xs])
        else:
            strata.append([(x, smoothed(surface, x) - depth + 0.05 * math.sin(x * 1.7 + k * 2.1)) for x in xs])
    for k, color in enumerate(st.strata_bands or []):
        if k + 1 < len(strata) and color:
            shapes.append(poly(strata[k] + list(reversed(strata[k + 1])), color, clip=True))
    for pts in strata:
        shapes.append(line(pts, 0.014, st.strata_color, opacity=0.55, clip=True))
    # Pebbles in the soil, as one shape.
    pebbles = []
    for _ in range(int((xb - xa) * st.pebble_density)):
        x = rng.uniform(xa + 0.05, xb - 0.05)
        h = height_at(surface, x)
        if h - st.band - 0.15 < bottom + 0.1:
            continue
        y = rng.uniform(bottom + 0.1, h - st.band - 0.15)
        r = rng.uniform(0.025, 0.06)
        pebbles.append((x, y, r, r * rng.uniform(0.55, 0.75)))
    if pebbles:
        shapes.append(poly(blobs(pebbles, 8), st.pebble, clip=True))
        shapes.append(poly(blobs([(x - r * 0.25, y + ry * 0.3, r * 0.45, ry * 0.35) for x, y, r, ry in pebbles], 6),
                           "#ffffff", opacity=0.16, clip=True))
    # Rock faces where the surface is steep, with their cracks as one shape.
    cracks = []
    for pts, rising in steep_runs(run):
        if abs(pts[-1][1] - pts[0][1]) < 0.35:
            continue
        sign = 1 if rising else -1
        face = resample(pts, 0.2)
        inner = []
        for x, y in reversed(face):
            w = st.face_width * (0.75 + 0.25 * math.sin(y * 3.1 + x))
            inner.append((x + sign * w, y))
        shapes.append(poly(face + inner, st.face, clip=True))
        ylo, yhi = min(p[1] for p in face), max(p[1] for p in face)
        y = ylo + 0.35
        while y < yhi - 0.2:
            x = height_inverse(face, y)
            if x is not None:
                dx = sign * st.face_width * rng.uniform(0.35, 0.7)
                cracks.append([(x, y + 0.008), (x + dx * 0.5, y - 0.052), (x + dx, y + 0.02), (x + dx * 0.5, y - 0.068),
                               (x, y - 0.008)])
            y += rng.uniform(0.45, 0.8)
    if cracks:
        shapes.append(poly(polys_poly(cracks), st.face_crack, opacity=0.75, clip=True))
    # The band in the ground colour with a wavy lower edge, and its highlight.
    fine = resample(run, 0.1) if st.band_wave else run
    lower = offset_down(fine, st.band, st.band_wave, 0.7, 0.0)
    shapes.append(poly(run + list(reversed(lower)), st.band_bottom, clip=True))
    upper = offset_down(fine, st.band * 0.62, st.band_wave * 0.6, 0.7, 1.3)
    shapes.append(poly(run + list(reversed(upper)), st.band_top, clip=True))
    if st.band_bottom_line:
        shapes.append(line(lower, 0.012, st.band_bottom_line, opacity=0.55, clip=True))
    if st.joints:
        # Paving joints across the band.
        joints = []
        x = math.ceil(xa / st.joints) * st.joints
        while x < xb - 0.01:
            h = height_at(surface, x)
            if abs(height_at(surface, x + 0.02) - h) < 0.005:
                joints.append((x - 0.008, h - st.band, 0.016, st.band))
            x += st.joints
        if joints:
            shapes.append(poly(rects_poly(joints), st.band_bottom_line, opacity=0.8, clip=True))
    hl = offset_down(run, st.band * 0.28, 0.0)
    shapes.append(poly(run + list(reversed(hl)), st.highlight, opacity=st.highlight_opacity, clip=True))
    # The clear top edge: a dark outline on the surface.
    shapes.append(line(run, 0.026, OUTLINE))
    return sprite(shapes, [xa, bottom, xb, math.ceil((top + 0.05) * 100) / 100.0])


def deep_soil(st):
    """The soil below the tiles: a narrow strip stretched under the whole map, flat in the soil
    colour to y = -4.5 and darkening below."""
    return sprite([rect(0, 0, 0.02, 1.0, st.soil_deep), rect(0, 1.0, 0.02, 1.0, "#000000",
                                                                gradient=grad(st.soil, st.soil_deep, (0, 2.0), (0, 1.0))),
                   rect(0, 2.0, 0.02, 1.5, st.soil)], [0, 0, 0.02, 3.5])


_SMOOTH = {}


def smoothed(surface, x):
    """The surface averaged over 4 units around x (and kept below y = 0.5): the lie of the
    strata, which follow the land loosely."""
    key = id(surface)
    if key not in _SMOOTH:
        grid = {}
        for i in range(int((X0 - 3) * 4), int((X1 + 3) * 4) + 1):
            grid[i] = min(height_at(surface, i * 0.25), 0.5)
        _SMOOTH[key] = grid
    grid = _SMOOTH[key]
    i = int(round(x * 4))
    return sum(grid.get(i + d, grid.get(i, 0)) for d in range(-8, 9)) / 17.0


def height_inverse(run, y):
    for (ax, ay), (bx, by) in zip(run, run[1:]):
        if (ay - y) * (by - y) <= 0 and ay != by:
            return ax + (bx - ax) * (y - ay) / (by - ay)
    return None


def shape_top(s):
    t = s["type"]
    if t in ("polygon", "line"):
        pad = s.get("width", s.get("strokeWidth", 0)) * 0.5
        return max(p[1] for p in s["points"]) + pad
    if t == "circle":
        return s["cy"] + s["r"]
    if t == "ellipse":
        return s["cy"] + max(s["rx"], s["ry"])
    return s["y"] + s["h"]


def backdrop_tile(profile_fn, xa, xb, ylo, fill, extra=None, step=0.2):
    """A flat silhouette tile: the profile from xa to xb closed down to ylo, with whatever the
    extra function stands on it. The canvas spans exactly xa to xb, so tiles meet without a seam."""
    pts = []
    x = xa
    while x < xb - 1e-6:
        pts.append((x, profile_fn(x)))
        x += step
    pts.append((xb, profile_fn(xb)))
    shapes = [poly(pts + [(xb, ylo), (xa, ylo)], fill)]
    if extra:
        shapes.extend(extra(xa, xb, pts))
    top = max(shape_top(s) for s in shapes)
    return sprite(shapes, [xa, ylo, xb, math.ceil((top + 0.02) * 100) / 100.0])


def waves(*terms):
    """A sum of sines: terms are (amplitude, period, phase); plus a constant term (c,)."""
    def f(x):
        v = 0.0
        for t in terms:
            if len(t) == 1:
                v += t[0]
            else:
                v += t[0] * math.sin(2 * math.pi * x / t[1] + t[2])
        return v
    return f


# ------------------------------------------------------------------ templates

def sr(path, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayerName": "Background", "sortingOrder": order}
    if color:
        c["color"] = color
    return c


def obj(name, position=None, scale=None, components=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if position is not None:
        o["position"] = {"x": rnd(position[0]), "y": rnd(position[1])}
    if scale is not None:
        o["scale"] = {"x": rnd(scale[0]), "y": rnd(scale[1])}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def vec(x, y):
    return {"x": rnd(x), "y": rnd(y)}


def tint(r, g, b, a=1.0):
    return {"r": rnd(r), "g": rnd(g), "b": rnd(b), "a": rnd(a)}


class MapBuilder:
    def __init__(self, number, keys, style):
        self.n = number
        self.folder = "Sprites/Maps/Map%d" % number
        self.surface = sample_profile(keys)
        self.style = style
        self.sprites = {}      # resource path -> sprite dict
        self.backdrop = []     # child objects
        self.scenery = []
        self.front = []
        self.scenery_ground = []
        self.ledges = []       # (name, outline, sprite path)

    def add_sprite(self, name, data, folder=None):
        path = (folder or self.folder) + "/" + name
        self.sprites[path] = data
        return path

    def place(self, group, name, path, x, y, order, sx=1.0, sy=None, color=None):
        if group is self.scenery and not name.startswith("Firefly"):
            # On a slope a prop sinks to the lower side of its foot, so no edge hangs in the air
            # (the ground is drawn in front of it).
            hw = 0.3 * abs(sx)
            lo = min(self.on_ground(x - hw), self.on_ground(x + hw))
            y = min(y, y - (self.on_ground(x) - lo))
            if self.on_ground(x - hw) - lo > 0.3 or self.on_ground(x + hw) - lo > 0.3:
                print("  map%d: %s at x = %.2f stands on a steep slope" % (self.n, name, x))
        group.append(obj(name, (x, y), (sx, sx if sy is None else sy), [sr(path, order, color)]))

    def on_ground(self, x):
        return height_at(self.surface, x)

    def floor_under(self, xa, xb, *fns):
        """Just below the lowest of the given outlines between xa and xb (the ground's surface
        when none is given): how far down a backdrop tile must reach to leave no gap."""
        fns = fns or (self.on_ground,)
        low = min(f(xa + (xb - xa) * k / 400.0) for f in fns for k in range(401))
        return math.floor((low - 0.08) * 100) / 100.0

    def sky(self, top, bottom):
        # A narrow gradient strip stretched over the whole view by its scale: flat bottom colour
        # below the horizon, the gradient up to y = 7, flat top colour above.
        data = sprite([rect(0, 0, 0.02, 0.5, bottom), rect(0, 0.5, 0.02, 1.5, "#000000",
                                                            gradient=grad(top, bottom, (0, 2.0), (0, 0.5))),
                       rect(0, 2.0, 0.02, 1.0, top)], [0, 0, 0.02, 3.0])
        path = self.add_sprite("Sky", data)
        self.backdrop.append(obj("Sky", (-40, -5), (4000, 6), [sr(path, SKY)]))

    def tiles(self, name, group, order, tile_fn, cuts):
        for k, (xa, xb) in enumerate(zip(cuts, cuts[1:])):
            path = self.add_sprite("%s%d" % (name, k + 1), tile_fn(xa, xb, k))
            group.append(obj("%s%d" % (name, k + 1), (0, 0), None, [sr(path, order)]))

    def ground(self, cuts):
        # Deep soil: the strip is 3.5 units tall, stretched to cover y = -6.5 .. -3 (under the tiles).
        path = self.add_sprite("DeepSoil", deep_soil(self.style))
        self.scenery_ground.append(obj("DeepSoil", (-26, -6.5), (2600, 1.0), [sr(path, GROUND - 1)]))
        self.tiles("Ground", self.scenery_ground, GROUND, lambda a, b, k: ground_tile(self.surface, a, b, self.style,
                                                                                     self.n * 100 + k), cuts)

    def ledge(self, name, outline, shapes):
        path = self.add_sprite(name, sprite(shapes))
        self.ledges.append((name, outline, path))

    def liquid_pools(self):
        """The water, acid and lava pools laid into the basin (the deepest dip): each liquid
        body stands on the basin floor, as wide as the basin at its rim (the lower of the
        highest ground within 4 units either side); the ground drawn in front hides the body
        over the slopes. Their templates are in resources/Liquids."""
        step = 0.05
        samples = [(X0 + k * step, self.on_ground(X0 + k * step)) for k in range(int(round((X1 - X0) / step)) + 1)]
        reach = int(round(4 / step))
        best = None
        for i, (x, y) in enumerate(samples):
            left = [yy for _, yy in samples[max(0, i - reach):i]]
            right = [yy for _, yy in samples[i + 1:i + 1 + reach]]
            if not left or not right:
                continue
            depth = min(max(left), max(right)) - y
            if best is None or depth > best[0] + 1e-9:
                best = (depth, x, y, min(max(left), max(right)))
        _, x, floor, rim = best
        lo = hi = x
        while self.on_ground(lo - 0.01) < rim:
            lo -= 0.01
        while self.on_ground(hi + 0.01) < rim:
            hi += 0.01
        return [obj("%sPool" % kind, ((lo + hi) / 2, floor), (hi - lo, 1), extends="Liquids/%sPool" % kind)
                for kind in ("Water", "Acid", "Lava")]

    def build(self):
        pieces = convex_pieces(simplify(self.surface), BOTTOM)
        colliders = [{"type": "Rigidbody2D", "bodyType": "Static"}]
        colliders += [{"type": "PolygonCollider2D", "points": [vec(x, y) for x, y in p]} for p in pieces]
        terrain = obj("Terrain", None, None, colliders, layer="Ground", tag="Ground")
        ledge_objs = []
        for name, outline, path in self.ledges:
            ledge_objs.append(obj(name, None, None, [
                {"type": "Rigidbody2D", "bodyType": "Static"},
                {"type": "PolygonCollider2D", "points": [vec(x, y) for x, y in outline]},
                sr(path, LEDGE)], layer="Ground", tag="Ground"))
        root = obj("map%d" % self.n, children=[
            obj("Backdrop", children=self.backdrop),
            obj("Scenery", children=self.scenery),
            terrain,
        ] + ledge_objs + [
            obj("Liquids", children=self.liquid_pools()),
            obj("GroundArt", children=self.scenery_ground),
            obj("Front", children=self.front),
        ])
        for child in root["children"]:
            child["position"] = vec(0, LIFT)
        return root


def write_json(rel, data, compact_points=True):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1, separators=(",", ": "))
    if compact_points:
        # Keep point lists on one line each: the files stay readable and diffs stay small.
        import re
        text = re.sub(r"\[\s*(-?[0-9.e-]+),\s*(-?[0-9.e-]+)\s*\]", r"[\1, \2]", text)
        text = re.sub(r'\{\s*"x": ([^,\s]+),\s*"y": ([^\s}]+)\s*\}', r'{"x": \1, "y": \2}', text)
        text = re.sub(r'\{\s*"r": ([^,\s]+),\s*"g": ([^,\s]+),\s*"b": ([^,\s]+),\s*"a": ([^\s}]+)\s*\}',
                      r'{"r": \1, "g": \2, "b": \3, "a": \4}', text)
        text = re.sub(r"\[\n\s*((?:\[[^\[\]]*\],?\s*)+)\n\s*\]",
                      lambda m: "[" + " ".join(s.strip() for s in m.group(1).split("\n")) + "]", text)
    with open(path + ".tmp", "w") as f:
        f.write(text + "\n")
    os.replace(path + ".tmp", path)


# ------------------------------------------------------------------ props (shared by maps)

COMMON = "Sprites/Maps/Common"


def toon_circles(circles, base, light, shade):
    """Round masses (canopies, bushes, snowballs) with one outline around them all, a shade
    band on the lower right of each and a highlight on the upper left of the top one."""
    parts = [circle(cx, cy, r, shade) for cx, cy, r in circles]
    shapes = outlined(parts)
    shapes = shapes[:len(circles)]  # the outline backs
    for cx, cy, r in circles:
        shapes.append(circle(cx, cy, r, shade))
        shapes.append(circle(cx - 0.12 * r, cy + 0.1 * r, r * 0.86, base))
    cx, cy, r = max(circles, key=lambda c: c[1] + c[2] - 0.3 * c[0])
    shapes.append(ellipse(cx - 0.35 * r, cy + 0.35 * r, r * 0.38, r * 0.22, light, opacity=0.55, rotation=30))
    return shapes


def tree_sprite(leaf, leaf_light, leaf_shade, bark="#8a5a36", bark_shade="#6b4226"):
    trunk = [rrect(-0.075, -0.1, 0.15, 1.25, 0.04, bark)]
    shapes = outlined(trunk) + [rect(0.02, -0.1, 0.055, 1.2, bark_shade, clip=True)]
    shapes.append(line([(-0.02, 0.7), (-0.26, 1.0)], 0.06, bark))
    shapes += toon_circles([(-0.36, 1.18, 0.36), (0.38, 1.2, 0.38), (0.0, 1.48, 0.48), (-0.12, 1.05, 0.34),
                            (0.16, 1.02, 0.32)], leaf, leaf_light, leaf_shade)
    return sprite(shapes)


def bush_sprite(leaf, leaf_light, leaf_shade):
    return sprite(toon_circles([(-0.3, 0.17, 0.2), (0.3, 0.16, 0.19), (0.0, 0.26, 0.27)], leaf, leaf_light, leaf_shade))


def flowers_sprite(colors):
    shapes = []
    spots = [(-0.22, 0.2), (-0.08, 0.28), (0.06, 0.18), (0.2, 0.25)]
    for (x, y) in spots:
        shapes.append(line([(x * 0.6, 0.0), (x, y)], 0.018, "#4f7a3a"))
    for k, (x, y) in enumerate(spots):
        c = colors[k % len(colors)]
        shapes += outlined([circle(x, y, 0.045, c)], 0.015)
        shapes.append(circle(x, y, 0.016, "#ffd166"))
    return sprite(shapes)


def fence_sprite():
    wood, dark = "#c68b59", "#a0673a"
    parts = []
    for x in (-0.75, 0.0, 0.75):
        parts.append(rrect(x - 0.055, -0.08, 0.11, 0.66, 0.02, wood))
    rails = [rect(-0.85, 0.14, 1.7, 0.08, wood), rect(-0.85, 0.36, 1.7, 0.08, wood)]
    shapes = outlined(rails, 0.018)
    for r in rails:
        shapes.append(dict(r, fill=dark, y=rnd(r["y"]), h=0.03))
    shapes += outlined(parts, 0.018)
    for p in parts:
        shapes.append(rect(p["x"] + 0.07, p["y"], 0.04, p["h"], dark, opacity=0.6))
    return sprite(shapes)


def rock_sprite(fill, light, shade, snow=None):
    body = [(-0.42, 0.0), (-0.36, 0.2), (-0.18, 0.34), (0.08, 0.38), (0.3, 0.28), (0.44, 0.06), (0.4, -0.04),
            (-0.4, -0.04)]
    shapes = [poly(body, fill, stroke=OUTLINE, strokeWidth=0.022)]
    shapes.append(poly([(0.1, 0.38), (0.3, 0.28), (0.44, 0.06), (0.4, -0.04), (0.0, -0.04), (0.18, 0.12)], shade,
                       clip=True))
    shapes.append(poly([(-0.36, 0.2), (-0.18, 0.34), (0.02, 0.37), (-0.2, 0.24), (-0.3, 0.08)], light, clip=True,
                       opacity=0.8))
    if snow:
        shapes.append(poly([(-0.38, 0.16), (-0.18, 0.34), (0.08, 0.38), (0.3, 0.28), (0.38, 0.16), (0.2, 0.22),
                            (0.0, 0.26), (-0.2, 0.2)], snow, clip=True))
    return sprite(shapes)


def moon_sprite():
    # A crescent: the outer disc minus a disc shifted up and to the right.
    R, cx2, cy2, R2 = 0.34, 0.15, 0.09, 0.3
    pts = []
    for k in range(0, 241):
        a = 2 * math.pi * k / 240
        x, y = R * math.cos(a), R * math.sin(a)
        if math.hypot(x - cx2, y - cy2) >= R2:
            pts.append((a, x, y))
    # The outer arc left of the cut, then the inner arc back.
    # Find the gap in the angles to start the arc after it.
    angles = [a for a, _, _ in pts]
    gaps = [(angles[(i + 1) % len(angles)] - angles[i]) % (2 * math.pi) for i in range(len(angles))]
    start = (gaps.index(max(gaps)) + 1) % len(pts)
    outer = [(x, y) for _, x, y in pts[start:] + pts[:start]]
    a0 = math.atan2(outer[-1][1] - cy2, outer[-1][0] - cx2)
    a1 = math.atan2(outer[0][1] - cy2, outer[0][0] - cx2)
    if a1 > a0:
        a1 -= 2 * math.pi
    inner = [(cx2 + R2 * math.cos(a0 + (a1 - a0) * k / 60), cy2 + R2 * math.sin(a0 + (a1 - a0) * k / 60))
             for k in range(1, 60)]
    shapes = [circle(0, 0, 0.4 + 0.06 * k, "#f1faee", opacity=0.025) for k in range(8, 0, -1)]
    shapes.append(poly(outer + inner, "#f1faee"))
    shapes.append(circle(-0.16, -0.1, 0.05, "#cfd8dc", opacity=0.8, clip=True))
    shapes.append(circle(-0.22, 0.09, 0.03, "#cfd8dc", opacity=0.8, clip=True))
    shapes.append(circle(-0.05, -0.25, 0.035, "#cfd8dc", opacity=0.8, clip=True))
    return sprite(shapes)


def star_sprite(r):
    pts = []
    for k in range(8):
        a = math.pi / 2 + k * math.pi / 4
        rr = r if k % 2 == 0 else r * 0.32
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    return sprite([circle(0, 0, r * 0.9, "#ffffff", opacity=0.12), poly(pts, "#fdfcdc")])


def glow_sprite(color):
    return sprite([circle(0, 0, 0.09, color, opacity=0.15), circle(0, 0, 0.05, color, opacity=0.35),
                   circle(0, 0, 0.022, "#fffbd6")])


def scatter_tufts(b, rng, xs, path, order, color=None, step=(0.9, 1.8), scale=(0.8, 1.25), avoid=()):
    x = xs[0]
    k = 0
    while x < xs[1]:
        x += rng.uniform(*step)
        if any(a <= x <= c for a, c in avoid):
            continue
        h0, h1 = b.on_ground(x - 0.15), b.on_ground(x + 0.15)
        if abs(h1 - h0) > 0.18:
            continue
        s = rng.uniform(*scale) * (1 if rng.random() < 0.5 else -1)
        k += 1
        b.place(b.front, "Tuft%d" % k, path, x, min(h0, h1) + 0.005, order, s, abs(s), color)


def clouds(b, spots, order_far=CLOUD_FAR, color=None):
    # A few more high up, for a camera panned to the top of the map.
    rng = random.Random(b.n * 31)
    spots = list(spots) + [(rng.uniform(-21, -8), rng.uniform(6.8, 7.8), rng.uniform(0.9, 1.4)),
                           (rng.uniform(-7, 6), rng.uniform(6.8, 7.8), rng.uniform(0.9, 1.4)),
                           (rng.uniform(7, 21), rng.uniform(6.8, 7.8), rng.uniform(0.9, 1.4))]
    for k, (x, y, s) in enumerate(spots):
        b.place(b.backdrop, "Cloud%d" % (k + 1), "Sprites/Scenery/Cloud", x, y, order_far if s < 1.3 else CLOUD_NEAR,
                s, s * 0.9, color)


def tiles_x(xa, xb, n):
    return [rnd(xa + (xb - xa) * k / n) for k in range(n + 1)]


# The end tiles reach 1.5 units past the playfield, for a camera that follows something out.
GROUND_CUTS = [-24.0, -19.5, -9.5, 0.5, 10.5, 19.5, 24.0]
BACK_CUTS = tiles_x(-24, 24, 3)


# ------------------------------------------------------------------ map 1: the meadow by day

def meadow_style(night=False):
    if not night:
        return Style(soil="#86593a", soil_deep="#5e3d26", band=0.17, band_wave=0.05, band_top="#7fb15a",
                     band_bottom="#5a8442", band_bottom_line="#3f5e2e", highlight="#a7c957", highlight_opacity=0.6,
                     strata=[0.8, 1.6], strata_color="#6b4530", pebble="#6b4530", pebble_density=2.2,
                     face="#8c7a66", face_crack="#5e5040", face_width=0.45)
    return Style(soil="#2c3833", soil_deep="#1a221f", band=0.17, band_wave=0.05, band_top="#4f7d57",
                 band_bottom="#3a5f42", band_bottom_line="#263c2b", highlight="#6f9a6a", highlight_opacity=0.45,
                 strata=[0.8, 1.6], strata_color="#222c28", pebble="#37443e", pebble_density=2.0,
                 face="#3f4a4f", face_crack="#2a3236", face_width=0.45)


def map1():
    keys = [(-22.5, TOP, "l"), (-21.7, TOP, "s"), (-20.3, 0.1, "l"), (-16.2, 0.1, "s"), (-15.3, -1.5, "s"),
            (-13.0, -0.65, "s"), (-10.2, -1.5, "l"), (6.0, -1.5, "s"), (7.6, -2.75, "l"), (9.4, -2.75, "s"),
            (11.0, -1.5, "l"), (12.0, -1.5, "s"), (15.4, 0.6, "l"), (19.9, 0.6, "s"), (21.7, TOP, "l"),
            (X1, TOP, "l")]
    b = MapBuilder(1, keys, meadow_style())
    b.sky("#8ecae6", "#d8f3ff")
    b.place(b.backdrop, "Sun", "Sprites/Scenery/Sun", 3.3, 1.55, SUN, 1.15)
    clouds(b, [(-3.2, 1.75, 1.2), (0.9, 2.15, 0.9), (-11.0, 3.0, 1.6), (-16.5, 4.6, 1.1), (8.0, 3.4, 1.5),
               (13.5, 1.9, 1.0), (17.5, 4.8, 1.4), (-7.0, 4.1, 1.0), (4.0, 4.4, 1.2), (11.0, 6.0, 0.9),
               (-1.5, 3.6, 0.8), (-19.5, 2.6, 1.0), (19.5, 3.0, 0.9), (-13.5, 6.0, 1.2), (-5.0, 6.3, 1.4), (6.0, 6.4, 1.0)])
    far = waves((-0.15,), (0.5, 13.0, 0.4), (0.28, 5.3, 1.1), (0.12, 2.1, 0.3))
    mid = waves((-0.95,), (0.32, 9.0, 2.0), (0.16, 3.7, 0.0))

    def far_trees(xa, xb, pts):
        # Small round trees standing on the far ridge, in clumps.
        rng = random.Random(int(xa * 10) + 7)
        crowns, trunks = [], []
        x = xa + rng.uniform(0.3, 1.2)
        while x < xb - 0.3:
            for _ in range(rng.randint(1, 3)):
                h, s = far(x) - 0.03, rng.uniform(0.5, 0.75)
                trunks.append((x, h + 0.1 * s, 0.03, 0.13 * s))
                crowns.append((x, h + 0.36 * s, 0.2 * s, 0.22 * s))
                x += rng.uniform(0.25, 0.45)
            x += rng.uniform(1.2, 3.2)
        return [poly(blobs(trunks, 4, math.pi / 4), "#9fb48c"), poly(blobs(crowns, 14), "#a3c98f")]

    def mid_trees(xa, xb, pts):
        rng = random.Random(int(xa * 10) + 11)
        crowns, trunks = [], []
        x = xa + rng.uniform(0.5, 1.5)
        while x < xb - 0.4:
            h = mid(x) - 0.05
            s = rng.uniform(0.8, 1.2)
            trunks.append((x, h + 0.15 * s, 0.035, 0.2 * s))
            crowns.append((x, h + 0.42 * s, 0.22 * s, 0.24 * s))
            crowns.append((x + 0.13 * s, h + 0.33 * s, 0.15 * s, 0.15 * s))
            x += rng.uniform(1.2, 3.5)
        return [poly(blobs(trunks, 4, math.pi / 4), "#8a8f6a"), poly(blobs(crowns, 14), "#7faf66")]

    b.tiles("Far", b.backdrop, FAR, lambda a, c, k: backdrop_tile(far, a, c, b.floor_under(a, c, far, mid), "#b7d7a8",
                                                                   far_trees), BACK_CUTS)
    b.tiles("Mid", b.backdrop, MID, lambda a, c, k: backdrop_tile(mid, a, c, b.floor_under(a, c, mid, b.on_ground),
                                                                   "#94c27a", mid_trees), BACK_CUTS)
    b.ground(GROUND_CUTS)

    tree = b.add_sprite("Tree", tree_sprite("#6a994e", "#c7e08a", "#4f7a3a"), COMMON)
    bush = b.add_sprite("Bush", bush_sprite("#7fb15a", "#d3eaa0", "#5a8442"), COMMON)
    flowers = b.add_sprite("Flowers", flowers_sprite(["#f4a261", "#ffffff", "#e63946"]), COMMON)
    fence = b.add_sprite("Fence", fence_sprite(), COMMON)
    rock = b.add_sprite("Rock", rock_sprite("#9c8f80", "#c4b8a8", "#7a6e62"), COMMON)
    for k, (x, s) in enumerate([(-18.6, 1.1), (-12.9, 1.25), (-3.7, 1.0), (11.8, 0.95), (17.6, 1.2), (-7.4, 0.85)]):
        b.place(b.scenery, "Tree%d" % (k + 1), tree, x, b.on_ground(x), PROPS, s if k % 2 == 0 else -s, s)
    for k, (x, s) in enumerate([(-17.0, 1.0), (-5.4, 0.9), (2.7, 1.0), (11.9, 0.8), (16.2, 1.1), (-10.6, 0.9)]):
        b.place(b.scenery, "Bush%d" % (k + 1), bush, x, b.on_ground(x), PROPS + 1, s, s)
    for k, x in enumerate([-9.6, -2.4, 1.6, 4.6, 18.8, -8.8]):
        b.place(b.scenery, "Flowers%d" % (k + 1), flowers, x, b.on_ground(x), PROPS + 2, 1.0, 1.0)
    for k, x in enumerate([-19.0, -17.5, 16.8]):
        b.place(b.scenery, "Fence%d" % (k + 1), fence, x, b.on_ground(x), PROPS + 1)
    for k, (x, s) in enumerate([(12.3, 0.8), (-1.0, 0.55), (19.1, 1.0)]):
        b.place(b.scenery, "Rock%d" % (k + 1), rock, x, b.on_ground(x) - 0.02, PROPS + 3, s, s)
    scatter_tufts(b, random.Random(1), (-21, 21), "Sprites/Scenery/GrassTuft", FRONT, avoid=[(6.1, 10.9)])
    # A rock shelf sticking out of the left cliff.
    shelf = [(-21.3, 2.3), (-19.2, 2.45), (-18.9, 2.62), (-19.1, 2.78), (-21.3, 2.78)]
    b.ledge("Shelf", shelf, shelf_shapes(shelf, "#9c8f80", "#7a6e62", "#7fb15a", "#5a8442"))
    return b


def shelf_shapes(outline, rock, shade, top, top_dark):
    xs = [p[0] for p in outline]
    ys = [p[1] for p in outline]
    shapes = [poly(outline, rock, stroke=OUTLINE, strokeWidth=0.022)]
    shapes.append(poly([(min(xs), min(ys)), (max(xs), min(ys) + 0.12), (max(xs), min(ys) + 0.22),
                        (min(xs), min(ys) + 0.12)], shade, clip=True))
    shapes.append(poly([(min(xs), max(ys)), (max(xs), max(ys)), (max(xs), max(ys) - 0.1), (min(xs), max(ys) - 0.1)],
                       top, clip=True))
    shapes.append(line([(min(xs), max(ys) - 0.1), (max(xs), max(ys) - 0.1)], 0.012, top_dark, clip=True))
    return shapes


def rects_poly(rects):
    """Many axis-aligned rectangles (x, y, w, h) as one polygon. Rectangles with the same bottom
    are strung along a horizontal bridge, and the rows hang off one vertical bridge at the far
    left; each bridge is walked there and back, so it covers nothing. Horizontal edges cost the
    rasteriser nothing, which keeps a tile full of windows quick to paint."""
    if not rects:
        return []
    rows = {}
    for r in rects:
        rows.setdefault(round(r[1], 4), []).append(r)
    left = min(r[0] for r in rects)
    ys = sorted(rows)
    out = []
    for y in ys:
        row = sorted(rows[y])
        out.append((left, ys[0]))
        out.append((left, y))
        for (x, _, w, h) in row:
            out += [(x, y), (x + w, y), (x + w, y + h), (x, y + h), (x, y)]
        out.append((left, y))
    out.append((left, ys[0]))
    return out


def banded(rects, fill, band=1.0, **kw):
    """rects as one polygon per horizontal band: the rasteriser walks every edge of a shape on
    each of its rows, so many small rectangles paint faster in several short shapes than in
    one tall one."""
    bands = {}
    for r in rects:
        bands.setdefault(int(math.floor(r[1] / band)), []).append(r)
    return [poly(rects_poly(bands[k]), fill, **kw) for k in sorted(bands)]


def tris_poly(tris):
    """Upward triangles (x, base y, half width, height) as one polygon (distant pines)."""
    if not tris:
        return []
    ax, ay = tris[0][0], tris[0][1]
    out = []
    for (x, y, hw, h) in tris:
        out += [(ax, ay), (x - hw, y), (x + hw, y), (x, y + h), (x - hw, y), (ax, ay)]
    return out


def city_tile(xa, xb, ylo, blocks, base, fills, windows, window_color, roof=None, seed=0):
    """A row of flat buildings between xa and xb: blocks are (x, w, h, colour index), fills the
    colours; a low wall at base joins them, windows in a grid, a roof edge when roof is set."""
    shapes = [rect(xa, ylo, xb - xa, base - ylo, fills[0])]
    for i, fill in enumerate(fills):
        rects = [(max(bx, xa), ylo, min(bx + bw, xb) - max(bx, xa), bh - ylo) for bx, bw, bh, c in blocks
                 if c == i and bx < xb and bx + bw > xa]
        if rects:
            shapes.append(poly(rects_poly(rects), fill))
    rng = random.Random(seed)
    wins, roofs = [], []
    for bx, bw, bh, _ in blocks:
        if bx + bw < xa or bx > xb:
            continue
        if roof:
            roofs.append((max(bx, xa), bh - 0.08, min(bx + bw, xb) - max(bx, xa), 0.08))
        ww, wh, gx, gy = windows
        cols = int((bw - gx) / (ww + gx))
        if cols < 1:
            continue
        x0 = bx + (bw - (cols * ww + (cols - 1) * gx)) / 2
        y = bh - gy - wh - 0.08
        while y > base + 0.15:
            for c in range(cols):
                wx = x0 + c * (ww + gx)
                if wx >= xa and wx + ww <= xb and rng.random() < 0.85:
                    wins.append((wx, y, ww, wh))
            y -= wh + gy
    if roofs:
        shapes.append(poly(rects_poly(roofs), roof))
    if wins:
        shapes += banded(wins, window_color, 0.8)
    top = max(shape_top(sh) for sh in shapes)
    return sprite(shapes, [xa, ylo, xb, math.ceil((top + 0.02) * 100) / 100.0])


def caps_shape(profile_fn, xa, xb, level, depth, color, step=0.1):
    """Snow on the peaks of a silhouette: the band under the ridge wherever it rises above level."""
    top, bottom = [], []
    x = xa
    while x <= xb + 1e-6:
        y = profile_fn(x)
        top.append((x, y))
        lv = level + 0.12 * math.sin(x * 3.3)
        bottom.append((x, min(y, max(y - depth, lv))))
        x += step
    return poly(top + list(reversed(bottom)), color)


# -------------------------------------------------- props for the other maps

def saguaro_sprite():
    g, light, dark = "#6a994e", "#8cbf63", "#4f7a3a"
    parts = [rrect(-0.13, 0.0, 0.26, 1.45, 0.13, g),
             rrect(-0.5, 0.5, 0.2, 0.55, 0.1, g), rrect(-0.5, 0.48, 0.4, 0.18, 0.09, g),
             rrect(0.3, 0.7, 0.19, 0.5, 0.095, g), rrect(0.1, 0.66, 0.39, 0.17, 0.085, g)]
    shapes = outlined(parts, 0.022)
    shapes.append(rect(0.04, 0.05, 0.07, 1.32, dark, opacity=0.7))
    shapes.append(rect(-0.09, 0.1, 0.05, 1.28, light, opacity=0.7))
    shapes.append(rect(-0.46, 0.62, 0.05, 0.38, light, opacity=0.7))
    shapes.append(rect(0.41, 0.82, 0.05, 0.34, dark, opacity=0.7))
    for y in (0.35, 0.75, 1.15):
        shapes.append(line([(-0.02, y), (-0.02, y + 0.18)], 0.012, "#3f5e2e", opacity=0.6))
    return sprite(shapes)


def barrel_cactus_sprite():
    parts = [ellipse(0, 0.2, 0.2, 0.22, "#6a994e")]
    shapes = outlined(parts, 0.022)
    shapes.append(ellipse(0.07, 0.17, 0.1, 0.17, "#4f7a3a", clip=True, opacity=0.8))
    shapes.append(ellipse(-0.08, 0.26, 0.05, 0.12, "#8cbf63", clip=True, opacity=0.8))
    for x in (-0.1, 0.0, 0.1):
        shapes.append(line([(x * 1.2, 0.04), (x, 0.2), (x * 1.2, 0.38)], 0.01, "#3f5e2e", opacity=0.6, clip=True))
    shapes += outlined([circle(-0.05, 0.44, 0.045, "#f4a261"), circle(0.06, 0.43, 0.04, "#e63946")], 0.015)
    return sprite(shapes)


def shrub_sprite(color="#8a6a45"):
    shapes = []
    for a in (-60, -35, -12, 10, 33, 58):
        r = math.radians(a)
        x, y = 0.32 * math.sin(r), 0.32 * math.cos(r)
        shapes.append(line([(0, 0), (x * 0.5, y * 0.55), (x, y)], 0.022, color))
        shapes.append(line([(x * 0.5, y * 0.55), (x * 0.5 + 0.08 * (1 if a > 0 else -1), y * 0.55 + 0.1)], 0.016, color))
    return sprite(shapes)


def sun_sprite(core_from, core_to, glow):
    return sprite([circle(0, 0, 0.8, glow, opacity=0.14), circle(0, 0, 0.6, glow, opacity=0.22),
                   circle(0, 0, 0.44, "#000000", gradient=grad(core_from, core_to)),
                   circle(-0.12, 0.12, 0.2, "#ffffff", opacity=0.25, clip=True)])


def pine_sprite(snow=True):
    g, dark, light = "#3f7a5a", "#2f5e45", "#5a9a74"
    shapes = outlined([rect(-0.06, -0.1, 0.12, 0.4, "#7a4a26")], 0.02)
    tiers = [(0.2, 0.5, 0.75), (0.62, 0.42, 0.65), (1.0, 0.32, 0.6)]
    for k, (y, hw, h) in enumerate(tiers):
        tri = [(-hw, y), (hw, y), (0, y + h)]
        shapes.append(poly(tri, g, stroke=OUTLINE, strokeWidth=0.022))
        shapes.append(poly([(0, y + h), (hw, y), (0.1 * hw, y)], dark, clip=True, opacity=0.8))
        shapes.append(poly([(0, y + h), (-hw * 0.5, y + h * 0.5), (-hw * 0.3, y + h * 0.45)], light, clip=True))
        if snow:
            sy = y + h * 0.55
            f = 1 - 0.55
            shapes.append(poly([(0, y + h + 0.02), (-hw * f - 0.04, sy - 0.02), (-hw * f * 0.5, sy + 0.04),
                                (0, sy - 0.03), (hw * f * 0.5, sy + 0.05), (hw * f + 0.04, sy - 0.02)],
                               "#f8f9fa", clip=True))
            shapes.append(poly([(-hw, y), (hw, y), (hw * 0.9, y + 0.07), (0.3 * hw, y + 0.03), (-0.2 * hw, y + 0.08),
                                (-hw * 0.9, y + 0.05)], "#f8f9fa", clip=True))
    return sprite(shapes)


def snowman_sprite():
    parts = [circle(0, 0.3, 0.3, "#f8f9fa"), circle(0, 0.78, 0.22, "#f8f9fa"), circle(0, 1.13, 0.16, "#f8f9fa")]
    shapes = outlined(parts, 0.022)
    shapes.append(ellipse(0.1, 0.22, 0.16, 0.2, "#dbe4ee", opacity=0.9))
    shapes.append(ellipse(0.07, 0.72, 0.12, 0.15, "#dbe4ee", opacity=0.9))
    shapes.append(ellipse(0.05, 1.09, 0.09, 0.11, "#dbe4ee", opacity=0.9))
    shapes.append(poly([(0.0, 1.14), (0.22, 1.11), (0.0, 1.09)], "#f4a261", stroke=OUTLINE, strokeWidth=0.012))
    for x, y in ((-0.06, 1.18), (0.06, 1.18), (0, 0.86), (0, 0.76), (0, 0.66)):
        shapes.append(circle(x, y, 0.02, OUTLINE))
    shapes.append(rrect(-0.2, 0.92, 0.4, 0.07, 0.03, "#e63946", stroke=OUTLINE, strokeWidth=0.014))
    shapes.append(rrect(0.08, 0.72, 0.07, 0.22, 0.03, "#e63946", stroke=OUTLINE, strokeWidth=0.014))
    shapes.append(line([(-0.2, 0.8), (-0.45, 0.98), (-0.52, 1.06)], 0.022, "#7a4a26"))
    shapes.append(line([(0.2, 0.8), (0.44, 0.95)], 0.022, "#7a4a26"))
    return sprite(shapes)


def lamp_sprite(night=False):
    metal, light, dark = "#5c677d", "#8d99ae", "#3d4556"
    shapes = outlined([rect(-0.04, 0.0, 0.08, 2.2, metal), rrect(-0.1, -0.02, 0.2, 0.16, 0.04, metal),
                       rrect(-0.04, 2.12, 0.5, 0.07, 0.03, metal), rrect(0.28, 1.98, 0.26, 0.16, 0.05, metal)], 0.02)
    shapes.append(rect(-0.03, 0.0, 0.02, 2.15, light, opacity=0.6))
    shapes.append(rrect(0.3, 1.96, 0.22, 0.05, 0.02, "#fff3b0"))
    if night:
        shapes.insert(0, circle(0.41, 1.9, 0.5, "#fff3b0", opacity=0.12))
    return sprite(shapes)


def hydrant_sprite():
    red, dark, light = "#e63946", "#b02a35", "#ff6b6b"
    parts = [rrect(-0.12, 0.0, 0.24, 0.42, 0.05, red), rrect(-0.16, 0.0, 0.32, 0.07, 0.02, red),
             rrect(-0.19, 0.22, 0.38, 0.09, 0.03, red), ellipse(0, 0.44, 0.12, 0.08, red), rect(-0.03, 0.5, 0.06, 0.05, red)]
    shapes = outlined(parts, 0.02)
    shapes.append(rect(0.04, 0.05, 0.06, 0.35, dark, opacity=0.8))
    shapes.append(rect(-0.09, 0.08, 0.04, 0.3, light, opacity=0.8))
    return sprite(shapes)


def bin_sprite():
    parts = [poly([(-0.2, 0.0), (0.2, 0.0), (0.24, 0.58), (-0.24, 0.58)], "#6c8f6a", stroke=OUTLINE, strokeWidth=0.02)]
    shapes = parts
    for x in (-0.1, 0.0, 0.1):
        shapes.append(line([(x * 0.9, 0.05), (x * 1.1, 0.52)], 0.014, "#4f6e4e", clip=True))
    shapes.append(rrect(-0.27, 0.56, 0.54, 0.08, 0.03, "#8d99ae", stroke=OUTLINE, strokeWidth=0.02))
    shapes.append(rect(-0.22, 0.06, 0.05, 0.48, "#ffffff", opacity=0.18))
    return sprite(shapes)


def cone_sprite():
    shapes = [rrect(-0.2, 0.0, 0.4, 0.05, 0.015, "#e76f51", stroke=OUTLINE, strokeWidth=0.018)]
    shapes.append(poly([(-0.14, 0.05), (0.14, 0.05), (0.03, 0.48), (-0.03, 0.48)], "#f4a261", stroke=OUTLINE,
                       strokeWidth=0.02))
    shapes.append(rect(-0.2, 0.17, 0.4, 0.07, "#f1faee", clip=True))
    shapes.append(rect(-0.2, 0.31, 0.4, 0.06, "#f1faee", clip=True))
    shapes.append(poly([(0.03, 0.05), (0.14, 0.05), (0.03, 0.48)], "#e76f51", opacity=0.5, clip=True))
    return sprite(shapes)


def bench_sprite():
    wood, dark = "#c68b59", "#a0673a"
    parts = [rect(-0.55, 0.26, 1.1, 0.07, wood), rect(-0.55, 0.42, 1.1, 0.06, wood), rect(-0.55, 0.53, 1.1, 0.06, wood)]
    shapes = outlined([rect(-0.45, 0.0, 0.05, 0.3, "#5c677d"), rect(0.4, 0.0, 0.05, 0.3, "#5c677d"),
                       rect(-0.45, 0.3, 0.05, 0.3, "#5c677d"), rect(0.4, 0.3, 0.05, 0.3, "#5c677d")], 0.016)
    shapes += outlined(parts, 0.016)
    for r in parts:
        shapes.append(rect(r["x"], r["y"], r["w"], 0.02, dark))
    return sprite(shapes)


def brick_wall_sprite(width, height, seed):
    """A low wall of red-brown courses with a concrete cap."""
    rng = random.Random(seed)
    shapes = [rect(0, 0, width, height, "#a4462f", stroke=OUTLINE, strokeWidth=0.022)]
    bricks = []
    y = 0.0
    row = 0
    bw, bh = 0.3, 0.1
    while y < height - 0.01:
        x = -bw / 2 if row % 2 else 0.0
        while x < width:
            a, c = max(x, 0.0), min(x + bw, width)
            if c - a > 0.03:
                bricks.append((a + 0.012, y + 0.012, c - a - 0.024, min(bh, height - y) - 0.024))
            x += bw
        y += bh
        row += 1
    shades = [b for b in bricks if rng.random() < 0.3]
    shapes += banded(bricks, "#b85c38", 0.3, clip=True)
    if shades:
        shapes.append(poly(rects_poly(shades), "#8e3b27", clip=True, opacity=0.8))
    shapes.append(rect(0, height * 0.5, width * 0.06, height * 0.5, "#ffffff", opacity=0.12, clip=True))
    shapes.append(rect(-0.04, height, width + 0.08, 0.08, "#adb5bd", stroke=OUTLINE, strokeWidth=0.018))
    return sprite(shapes)


def building_sprite(x0, x1, y0, y1, face_right, seed):
    """An end-of-street brick building (the wall that closes the map), world coordinates."""
    rng = random.Random(seed)
    w = x1 - x0
    shapes = [rect(x0, y0, w, y1 - y0, "#a4462f", stroke=OUTLINE, strokeWidth=0.026)]
    # Brick courses as lines, every few a shade band.
    bricks = []
    y = y0
    row = 0
    while y < y1:
        x = x0 - (0.15 if row % 2 else 0.0)
        while x < x1:
            if rng.random() < 0.22:
                a, c = max(x, x0), min(x + 0.3, x1)
                bricks.append((a + 0.012, y + 0.012, c - a - 0.024, 0.076))
            x += 0.3
        y += 0.1
        row += 1
    shapes += banded(bricks, "#b85c38", 2.0, clip=True)
    # Windows on each floor, a door at the street.
    # Windows in columns counted from the street face, a floor every 1.4 units.
    face = x1 if face_right else x0
    step = -1 if face_right else 1
    cols = [face + step * (0.35 + k * 1.1) + (-0.5 if face_right else 0.0) for k in range(3)]
    cols = [c for c in cols if x0 + 0.1 <= c and c + 0.5 <= x1 - 0.1]
    wins = []
    fy = y0 + 1.4
    while fy < y1 - 0.9:
        wins += [(c, fy, 0.5, 0.7) for c in cols]
        fy += 1.4
    shapes.append(poly(rects_poly([(wx - 0.05, wy - 0.08, ww + 0.1, 0.08) for wx, wy, ww, wh in wins]), "#adb5bd",
                       clip=True))
    shapes.append(poly(rects_poly([(wx - 0.02, wy - 0.02, ww + 0.04, wh + 0.04) for wx, wy, ww, wh in wins]), OUTLINE,
                       clip=True))
    shapes.append(poly(rects_poly(wins), "#a8dadc", clip=True))
    shapes.append(poly(polys_poly([[(wx, wy + wh), (wx + ww * 0.45, wy + wh), (wx, wy + wh * 0.35)]
                                   for wx, wy, ww, wh in wins]), "#ffffff", opacity=0.35, clip=True))
    shapes.append(poly(rects_poly([(wx + ww / 2 - 0.01, wy, 0.02, wh) for wx, wy, ww, wh in wins]), "#edf2f4",
                       clip=True))
    dx = cols[0] - 0.05
    shapes.append(rect(dx, y0, 0.6, 1.0, "#6c4a3a", stroke=OUTLINE, strokeWidth=0.02, clip=True))
    shapes.append(rect(dx - 0.06, y0 + 1.0, 0.72, 0.08, "#adb5bd", stroke=OUTLINE, strokeWidth=0.016, clip=True))
    shapes.append(circle(dx + (0.12 if face_right else 0.48), y0 + 0.5, 0.03, "#f4a261", clip=True))
    shade_x = x1 - 0.25 if face_right else x0
    shapes.append(rect(shade_x, y0, 0.25, y1 - y0, "#000000", opacity=0.12, clip=True))
    return sprite(shapes, [x0 - 0.02, y0 - 0.02, x1 + 0.02, y1 + 0.02])


def balcony_shapes(x0, x1, y0, y1):
    shapes = [rect(x0, y0, x1 - x0, y1 - y0, "#adb5bd", stroke=OUTLINE, strokeWidth=0.022)]
    shapes.append(rect(x0, y0, x1 - x0, (y1 - y0) * 0.35, "#8d99ae", clip=True))
    shapes.append(rect(x0, y1 - 0.04, x1 - x0, 0.04, "#edf2f4", clip=True))
    return shapes


def railing_sprite(x0, x1, y):
    shapes = [rect(x0, y + 0.5, x1 - x0, 0.05, "#5c677d", stroke=OUTLINE, strokeWidth=0.016)]
    x = x0 + 0.04
    while x < x1:
        shapes.append(rect(x, y, 0.035, 0.5, "#5c677d"))
        x += 0.22
    return sprite(shapes)


# ------------------------------------------------------------------ map 2: the desert

def map2():
    keys = [(X0, TOP, "l"), (-21.9, TOP, "s"), (-21.0, 2.4, "l"), (-19.6, 2.4, "s"), (-18.6, -0.2, "s"),
            (-16.0, -1.3, "s"), (-13.5, -0.4, "s"), (-11.2, -1.5, "s"), (-9.6, -2.8, "l"), (-7.8, -2.8, "s"),
            (-6.2, -1.5, "l"), (4.0, -1.5, "s"), (7.5, -0.35, "s"), (10.5, -1.3, "l"), (12.6, -1.3, "l"),
            (12.85, 0.2, "l"), (16.8, 0.2, "s"), (19.7, 1.3, "s"), (21.8, TOP, "l"), (X1, TOP, "l")]
    st = Style(soil="#bb8a5a", soil_deep="#8a6238", band=0.16, band_wave=0.04, band_top="#f1d283",
               band_bottom="#e0b55a", band_bottom_line="#b8893f", highlight="#fff1c1", highlight_opacity=0.6,
               strata=[0.45, 0.85, 1.25, 1.7], strata_bands=["#c99a68", None, "#a97a4c"],
               strata_color="#a57648", pebble="#9c7046", pebble_density=1.6,
               face="#c08552", face_crack="#8c5a32", face_width=0.5)
    b = MapBuilder(2, keys, st)
    b.sky("#f6bd60", "#fde4b8")
    sun = b.add_sprite("Sun", sun_sprite("#fff8d6", "#ffe49a", "#fff3b0"))
    b.place(b.backdrop, "Sun", sun, -3.0, 1.45, SUN, 1.0)
    clouds(b, [(-9.0, 3.4, 1.2), (6.0, 4.1, 1.0), (15.0, 2.8, 1.4), (-17.0, 5.2, 1.1), (1.5, 5.8, 0.9)],
           color=tint(1.0, 0.97, 0.9, 0.75))

    def far(x):
        v = -0.6 + 0.15 * math.sin(x * 0.7)
        for cx, hw, h in ((-18, 2.4, 1.3), (-9.5, 1.6, 0.9), (-4.6, 0.8, 1.5), (4.8, 2.4, 1.05), (12.5, 1.2, 1.7),
                          (19.5, 2.0, 1.15)):
            d = abs(x - cx)
            if d < hw:
                v = max(v, -0.6 + h)
            elif d < hw + 0.45:
                v = max(v, -0.6 + h * (1 - (d - hw) / 0.45) ** 0.7)
        return v

    def far_bands(xa, xb, pts):
        return [poly(pts + list(reversed([(x, y - 0.12) for x, y in pts])), "#f6d5b0", clip=True)]

    mid = waves((-1.05,), (0.4, 8.5, 0.6), (0.2, 3.1, 1.9))

    def mid_extra(xa, xb, pts):
        rng = random.Random(int(xa) + 3)
        out = [poly(pts + list(reversed([(x, y - 0.05 - 0.06 * math.sin(x * 2.3)) for x, y in pts])), "#e8bc88",
                    clip=True)]
        cacti = []
        x = xa + rng.uniform(0.5, 2)
        while x < xb - 0.5:
            h, s = mid(x) - 0.05, rng.uniform(0.8, 1.2)
            cacti += [(x - 0.03 * s, h, 0.06 * s, 0.42 * s), (x - 0.12 * s, h + 0.16 * s, 0.1 * s, 0.04 * s),
                      (x - 0.12 * s, h + 0.16 * s, 0.04 * s, 0.14 * s), (x + 0.02 * s, h + 0.22 * s, 0.1 * s, 0.04 * s),
                      (x + 0.08 * s, h + 0.22 * s, 0.04 * s, 0.12 * s)]
            x += rng.uniform(2.5, 5)
        out.append(poly(rects_poly(cacti), "#9fa36a"))
        return out

    b.tiles("Far", b.backdrop, FAR, lambda a, c, k: backdrop_tile(far, a, c, b.floor_under(a, c, far, mid), "#efc6a0",
                                                                   far_bands, 0.05), BACK_CUTS)
    b.tiles("Mid", b.backdrop, MID, lambda a, c, k: backdrop_tile(mid, a, c, b.floor_under(a, c, mid, b.on_ground),
                                                                   "#d9a872", mid_extra), BACK_CUTS)
    b.ground(GROUND_CUTS)
    saguaro = b.add_sprite("Saguaro", saguaro_sprite(), COMMON)
    barrel = b.add_sprite("BarrelCactus", barrel_cactus_sprite(), COMMON)
    shrub = b.add_sprite("Shrub", shrub_sprite(), COMMON)
    rock = b.add_sprite("Sandstone", rock_sprite("#c9905e", "#e5b988", "#9c6a40"), COMMON)
    for k, (x, s) in enumerate([(-20.3, 0.9), (-13.6, 1.2), (-3.8, 1.0), (8.3, 1.1), (15.2, 1.3), (16.4, 0.8)]):
        b.place(b.scenery, "Saguaro%d" % (k + 1), saguaro, x, b.on_ground(x) - 0.03, PROPS, s if k % 2 else -s, s)
    for k, x in enumerate([-16.0, -5.0, 2.9, 13.8, -13.0]):
        b.place(b.scenery, "Barrel%d" % (k + 1), barrel, x, b.on_ground(x) - 0.02, PROPS + 1)
    for k, x in enumerate([-15.4, -1.6, 5.2, 12.1, 16.2]):
        b.place(b.scenery, "Shrub%d" % (k + 1), shrub, x, b.on_ground(x) - 0.01, PROPS + 1, 1.0 if k % 2 else -1.0, 1.0)
    for k, (x, s) in enumerate([(1.3, 0.7), (-8.6, 0.6), (14.6, 1.0), (10.9, 0.8)]):
        b.place(b.scenery, "Rock%d" % (k + 1), rock, x, b.on_ground(x) - 0.03, PROPS + 2, s, s)
    shelf = [(19.2, 3.6), (21.6, 3.55), (21.6, 3.95), (19.4, 3.95), (19.0, 3.8)]
    b.ledge("Shelf", shelf, shelf_shapes(shelf, "#c08552", "#9c6a40", "#e9c46a", "#b8893f"))
    return b


# ------------------------------------------------------------------ map 3: the snowy mountains

def map3():
    keys = [(X0, TOP, "l"), (-21.8, TOP, "s"), (-19.8, 2.2, "l"), (-17.4, 2.2, "s"), (-16.6, 0.2, "l"),
            (-14.6, 0.2, "s"), (-12.4, -1.5, "l"), (-7.5, -1.5, "s"), (-5.5, -1.1, "s"), (-3.5, -1.5, "l"),
            (5.0, -1.5, "s"), (6.6, -2.9, "l"), (8.2, -2.9, "s"), (9.8, -1.5, "l"), (11.0, -1.5, "s"),
            (13.5, -0.5, "s"), (15.0, -0.9, "s"), (17.5, 1.0, "l"), (19.8, 1.0, "s"), (21.8, TOP, "l"),
            (X1, TOP, "l")]
    st = Style(soil="#8693a8", soil_deep="#5f6b7c", band=0.22, band_wave=0.05, band_top="#f8f9fa",
               band_bottom="#d6e2ec", band_bottom_line="#aebccb", highlight="#ffffff", highlight_opacity=0.9,
               strata=[0.8, 1.6], strata_color="#76839a", pebble="#6d7a8c", pebble_density=1.8,
               face="#77839a", face_crack="#566173", face_width=0.5)
    b = MapBuilder(3, keys, st)
    b.sky("#a8dadc", "#f1faee")
    clouds(b, [(-2.8, 2.0, 1.1), (2.2, 2.5, 0.8), (-12.0, 4.0, 1.5), (9.0, 4.4, 1.3), (17.0, 3.6, 1.0),
               (-18.0, 5.6, 1.2), (4.0, 5.9, 1.1)])

    def ridge(x, terms, base):
        v = base
        for a, per, ph in terms:
            # 1 - |sin| peaks in a point with concave flanks and rounds off in the valleys.
            v += a * (1 - abs(math.sin(math.pi * x / per + ph))) ** 1.4
        return v

    def far(x):
        return ridge(x, [(1.5, 5.7, 0.3), (0.8, 3.1, 1.2), (0.25, 1.3, 0.0)], -1.1)

    def mid(x):
        return ridge(x, [(1.0, 4.3, 1.7), (0.5, 2.2, 0.4)], -1.65)

    def far_extra(xa, xb, pts):
        return [caps_shape(far, xa, xb, 0.15, 0.6, "#f8f9fa"),
                poly(pts + list(reversed([(x, y - 0.25) for x, y in pts])), "#ffffff", opacity=0.25, clip=True)]

    def mid_extra(xa, xb, pts):
        rng = random.Random(int(xa) + 5)
        trees = []
        x = xa + 0.1
        while x < xb - 0.1:
            y = mid(x)
            if y < -0.5:
                trees.append((x, y - 0.15, rng.uniform(0.09, 0.13), rng.uniform(0.3, 0.45)))
            x += rng.uniform(0.12, 0.4)
        return [caps_shape(mid, xa, xb, -0.45, 0.35, "#eef3f7"), poly(tris_poly(trees), "#6f8b86")]

    b.tiles("Far", b.backdrop, FAR, lambda a, c, k: backdrop_tile(far, a, c, b.floor_under(a, c, far, mid), "#c3ccd8",
                                                                   far_extra, 0.05), BACK_CUTS)
    b.tiles("Mid", b.backdrop, MID, lambda a, c, k: backdrop_tile(mid, a, c, b.floor_under(a, c, mid, b.on_ground),
                                                                   "#9ba8ba", mid_extra, 0.05), BACK_CUTS)
    b.ground(GROUND_CUTS)
    pine = b.add_sprite("SnowyPine", pine_sprite(True), COMMON)
    rock = b.add_sprite("SnowyRock", rock_sprite("#8d99ae", "#b8c2cc", "#6d7a8c", "#f8f9fa"), COMMON)
    snowman = b.add_sprite("Snowman", snowman_sprite(), COMMON)
    for k, (x, s) in enumerate([(-19.3, 1.3), (-17.9, 1.0), (-15.4, 1.4), (-10.5, 1.15), (-3.9, 1.25), (-8.9, 0.9),
                                (13.5, 1.3), (14.6, 1.0), (18.4, 1.5), (19.5, 1.0)]):
        b.place(b.scenery, "Pine%d" % (k + 1), pine, x, b.on_ground(x) - 0.03, PROPS, s if k % 2 else -s, s)
    for k, (x, s) in enumerate([(-11.6, 0.8), (-1.3, 0.6), (10.5, 0.9), (18.9, 0.7)]):
        b.place(b.scenery, "Rock%d" % (k + 1), rock, x, b.on_ground(x) - 0.03, PROPS + 2, s, s)
    b.place(b.scenery, "Snowman", snowman, 2.9, b.on_ground(2.9) - 0.04, PROPS + 3, 0.95, 0.95)
    shelf = [(-21.0, 4.2), (-19.2, 4.3), (-18.9, 4.45), (-19.1, 4.62), (-21.0, 4.62)]
    b.ledge("Shelf", shelf, shelf_shapes(shelf, "#8d99ae", "#6d7a8c", "#f8f9fa", "#aebccb"))
    return b


# ------------------------------------------------------------------ map 4: the city street

def map4():
    W = 20.6  # the end buildings' street faces
    keys = [(X0, TOP, "l"), (-W, TOP, "l"), (-W, -0.7, "l"), (-15.4, -0.7, "l"), (-15.4, -1.5, "l"),
            (-13.4, -1.5, "l"), (-11.0, -0.6, "l"), (-9.0, -0.6, "l"), (-6.6, -1.5, "l"), (6.5, -1.5, "l"),
            (6.7, -2.8, "l"), (11.3, -2.8, "l"), (11.5, -1.5, "l"), (14.0, -1.5, "l")]
    x, y = 14.0, -1.5
    for _ in range(4):
        keys += [(x, y + 0.3, "l"), (x + 0.4, y + 0.3, "l")]
        x, y = x + 0.4, y + 0.3
    keys = keys[:-1] + [(W, y, "l"), (W, TOP, "l"), (X1, TOP, "l")]
    st = Style(soil="#4f565e", soil_deep="#343a40", band=0.2, band_wave=0.0, band_top="#b8c0c8",
               band_bottom="#8d969e", band_bottom_line="#5a6169", highlight="#e9ecef", highlight_opacity=0.7,
               strata=[0.5, 1.3], strata_flat=True, joints=1.2, strata_color="#2f353b", pebble="#6c757d", pebble_density=1.4,
               face="#8d969e", face_crack="#5a6169", face_width=0.18)
    b = MapBuilder(4, keys, st)
    b.sky("#bde0fe", "#e2ece9")
    clouds(b, [(-3.0, 2.1, 1.0), (3.4, 2.6, 0.8), (-12.0, 4.6, 1.4), (10.0, 4.2, 1.2), (0.0, 5.6, 1.1),
               (17.0, 5.8, 1.0), (-17.5, 6.0, 0.9)])
    rng = random.Random(44)
    far_blocks, mid_blocks = [], []
    x = -24.5
    while x < 24.5:
        w = rng.uniform(1.0, 2.4)
        far_blocks.append((x, w, rng.uniform(0.2, 2.4), 0))
        x += w + rng.uniform(-0.2, 0.3)
    x = -24.0
    while x < 24.5:
        w = rng.uniform(1.8, 3.2)
        mid_blocks.append((x, w, rng.uniform(-0.5, 1.4), len(mid_blocks) % 2 if rng.random() < 0.8 else 0))
        x += w + rng.uniform(0.3, 1.2)

    b.tiles("Far", b.backdrop, FAR, lambda a, c, k: city_tile(a, c, -1.38, far_blocks, -1.0, ["#c2cfdc"],
                                                               (0.1, 0.14, 0.12, 0.16), "#dbe4ee", None, 10 + k),
            BACK_CUTS)
    b.tiles("Mid", b.backdrop, MID, lambda a, c, k: city_tile(a, c, b.floor_under(a, c), mid_blocks, -1.3, ["#b9907f", "#a9b3bf"],
                                                               (0.26, 0.34, 0.26, 0.3), "#d9e3ea", "#8f7a72", 20 + k),
            BACK_CUTS)
    b.ground(GROUND_CUTS)
    # The buildings that close the street: drawn over the ground's end walls.
    left = b.add_sprite("BuildingLeft", building_sprite(-24.0, -W, b.on_ground(-W + 0.01), TOP + 1.0, True, 1))
    right = b.add_sprite("BuildingRight", building_sprite(W, 24.0, y, TOP + 1.0, False, 2))
    b.scenery_ground.append(obj("BuildingLeft", (0, 0), None, [sr(left, GROUND + 1)]))
    b.scenery_ground.append(obj("BuildingRight", (0, 0), None, [sr(right, GROUND + 1)]))
    lamp = b.add_sprite("StreetLamp", lamp_sprite(), COMMON)
    hydrant = b.add_sprite("Hydrant", hydrant_sprite(), COMMON)
    trash = b.add_sprite("TrashBin", bin_sprite(), COMMON)
    cone = b.add_sprite("Cone", cone_sprite(), COMMON)
    bench = b.add_sprite("Bench", bench_sprite(), COMMON)
    wall = b.add_sprite("BrickWall", brick_wall_sprite(2.4, 0.6, 4))
    for k, x in enumerate([-17.5, -8.0, -2.6, 4.2, 13.0, 18.0]):
        b.place(b.scenery, "Lamp%d" % (k + 1), lamp, x, b.on_ground(x) - 0.02, PROPS, -1.0 if k % 2 else 1.0, 1.0)
    b.place(b.scenery, "Hydrant", hydrant, 2.6, -1.52, PROPS + 2)
    b.place(b.scenery, "TrashBin1", trash, -4.1, -1.52, PROPS + 2)
    b.place(b.scenery, "TrashBin2", trash, -19.4, -0.72, PROPS + 2)
    b.place(b.scenery, "Cone1", cone, 5.9, -1.52, PROPS + 3)
    b.place(b.scenery, "Cone2", cone, 12.1, -1.52, PROPS + 3)
    b.place(b.scenery, "Bench", bench, 16.8, y - 0.02, PROPS + 2)
    b.place(b.scenery, "BrickWall1", wall, -1.4, -1.55, PROPS + 1)
    b.place(b.scenery, "BrickWall2", wall, -14.9, -1.55, PROPS + 1, 0.8, 1.0)
    # A balcony over the right end of the street.
    slab = [(18.9, 2.4), (W + 0.2, 2.4), (W + 0.2, 2.6), (18.9, 2.6)]
    b.ledge("Balcony", slab, balcony_shapes(18.9, W + 0.2, 2.4, 2.6))
    rail = b.add_sprite("Railing", railing_sprite(18.95, W, 2.6))
    b.scenery_ground.append(obj("Railing", (0, 0), None, [sr(rail, GROUND + 2)]))
    return b


# ------------------------------------------------------------------ map 5: the meadow at night

def map5():
    keys = [(X0, TOP, "l"), (-21.6, TOP, "s"), (-19.6, 0.9, "l"), (-17.2, 0.9, "s"), (-14.5, -1.5, "l"),
            (-12.6, -1.5, "s"), (-11.0, -2.7, "l"), (-9.4, -2.7, "s"), (-7.8, -1.5, "l"), (4.5, -1.5, "s"),
            (7.5, -0.25, "s"), (10.5, -1.5, "l"), (13.0, -1.5, "l"), (13.25, -0.5, "l"), (17.4, -0.5, "s"),
            (19.6, 0.3, "s"), (21.7, TOP, "l"), (X1, TOP, "l")]
    b = MapBuilder(5, keys, meadow_style(night=True))
    b.sky("#22223b", "#4a4e69")
    rng = random.Random(55)
    star_big = b.add_sprite("Star", star_sprite(0.06), COMMON)
    star_small = b.add_sprite("StarSmall", star_sprite(0.035), COMMON)
    for k in range(70):
        x, y = rng.uniform(-24, 24), rng.uniform(0.0, 7.5)
        if k < 8:
            x, y = rng.uniform(-4.5, 4.5), rng.uniform(0.4, 2.4)
        b.place(b.backdrop, "Star%d" % (k + 1), star_big if rng.random() < 0.3 else star_small, x, y, STARS)
    moon = b.add_sprite("Moon", moon_sprite(), COMMON)
    b.place(b.backdrop, "Moon", moon, 3.1, 1.5, SUN, 1.1)
    clouds(b, [(-8.0, 3.2, 1.4), (11.0, 4.0, 1.2), (-17.0, 5.0, 1.0), (5.0, 5.6, 1.1)], color=tint(0.36, 0.38, 0.52, 0.7))
    far = waves((-0.3,), (0.45, 12.0, 2.0), (0.25, 4.8, 0.5), (0.1, 1.9, 1.0))
    mid = waves((-1.0,), (0.3, 8.0, 0.7), (0.15, 3.3, 2.2))

    def far_extra(xa, xb, pts):
        rng2 = random.Random(int(xa) + 9)
        spots = []
        x = xa + rng2.uniform(0.3, 1.2)
        while x < xb - 0.3:
            w = rng2.uniform(0.18, 0.38)
            spots.append((x, far(x) - 0.02, w, w * 0.55))
            x += rng2.uniform(0.6, 2.4)
        return [poly(blobs(spots, 16), "#37435a")]

    def mid_extra(xa, xb, pts):
        rng2 = random.Random(int(xa) + 13)
        crowns, trunks = [], []
        x = xa + rng2.uniform(0.5, 1.5)
        while x < xb - 0.4:
            h = mid(x) - 0.05
            s = rng2.uniform(0.8, 1.2)
            trunks.append((x, h + 0.15 * s, 0.035, 0.2 * s))
            crowns.append((x, h + 0.42 * s, 0.22 * s, 0.24 * s))
            crowns.append((x + 0.13 * s, h + 0.33 * s, 0.15 * s, 0.15 * s))
            x += rng2.uniform(1.2, 3.5)
        return [poly(blobs(trunks, 4, math.pi / 4), "#202a23"), poly(blobs(crowns, 14), "#223026")]

    b.tiles("Far", b.backdrop, FAR, lambda a, c, k: backdrop_tile(far, a, c, b.floor_under(a, c, far, mid), "#323c52"),
            BACK_CUTS)
    b.tiles("Mid", b.backdrop, MID, lambda a, c, k: backdrop_tile(mid, a, c, b.floor_under(a, c, mid, b.on_ground),
                                                                   "#2a362b", mid_extra), BACK_CUTS)
    b.ground(GROUND_CUTS)
    night = tint(0.42, 0.5, 0.62)
    tree = b.add_sprite("Tree", tree_sprite("#6a994e", "#c7e08a", "#4f7a3a"), COMMON)
    bush = b.add_sprite("Bush", bush_sprite("#7fb15a", "#d3eaa0", "#5a8442"), COMMON)
    fence = b.add_sprite("Fence", fence_sprite(), COMMON)
    rock = b.add_sprite("Rock", rock_sprite("#9c8f80", "#c4b8a8", "#7a6e62"), COMMON)
    glow = b.add_sprite("Firefly", glow_sprite("#fff3b0"), COMMON)
    for k, (x, s) in enumerate([(-18.3, 1.2), (-13.6, 0.9), (-4.0, 1.15), (7.4, 1.0), (15.0, 1.3), (18.6, 0.9)]):
        b.place(b.scenery, "Tree%d" % (k + 1), tree, x, b.on_ground(x), PROPS, s if k % 2 else -s, s, night)
    for k, (x, s) in enumerate([(-17.6, 1.0), (-6.2, 0.9), (1.9, 1.0), (11.6, 0.8), (16.4, 1.0)]):
        b.place(b.scenery, "Bush%d" % (k + 1), bush, x, b.on_ground(x), PROPS + 1, s, s, night)
    for k, x in enumerate([-2.3, 14.2]):
        b.place(b.scenery, "Fence%d" % (k + 1), fence, x, b.on_ground(x), PROPS + 1, 1.0, 1.0, night)
    for k, (x, s) in enumerate([(12.3, 0.8), (-7.2, 0.6)]):
        b.place(b.scenery, "Rock%d" % (k + 1), rock, x, b.on_ground(x) - 0.02, PROPS + 3, s, s, night)
    for k in range(14):
        x = rng.uniform(-20, 20)
        if k < 5:
            x = rng.uniform(-4, 4)
        b.place(b.scenery, "Firefly%d" % (k + 1), glow, x, b.on_ground(x) + rng.uniform(0.3, 1.3), PROPS + 5)
    scatter_tufts(b, random.Random(5), (-21, 21), "Sprites/Scenery/GrassTuft", FRONT, night, avoid=[(-12.5, -7.9)])
    shelf = [(19.4, 2.6), (21.4, 2.5), (21.4, 2.95), (19.6, 2.95), (19.2, 2.78)]
    b.ledge("Shelf", shelf, shelf_shapes(shelf, "#4f5a5f", "#3a4347", "#4a7352", "#263c2b"))
    return b


# ------------------------------------------------------------------ output

def main(only=None):
    builders = {1: map1, 2: map2, 3: map3, 4: map4, 5: map5}
    for n, fn in builders.items():
        if only and n not in only:
            continue
        b = fn()
        for path, data in b.sprites.items():
            write_json(path + ".sprite.json", data)
        write_json("Maps/map%d.json" % n, b.build())
        print("map%d: %d sprites" % (n, len(b.sprites)))


if __name__ == "__main__":
    import sys
    main([int(a) for a in sys.argv[1:]] or None)
