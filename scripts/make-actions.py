#!/usr/bin/env python3
"""Builds the pictures and templates of the object action menu and the mini-action bar of a
held object: the 17 action icons that resources/Data/Actions.csv names, the button tiles and
their on marks, the list layout (bar, row, button), the ring layout that follows the selected
object (bar, button, the backdrop of an outer-ring button) and the two mini-bar sides.

    python3 scripts/make-actions.py            # writes under resources/

House style: white line icons on coloured discs with one dark outline, a highlight band on
the upper left and a shade band on the lower right; rounded panels. Nothing here is random,
so running it again changes nothing.
"""
import math
import os

from uivector import (ACCENT, BUTTON, DANGER, GROUND, ICON_PPU, METAL, OUTLINE, PANEL, ROOT, TEXT, WHITE, arc, circle,
                      colour, line, node, poly, r3, rect, ring_polygon, rt, sprite, vec, write_sprite, write_template)


# ------------------------------------------------------------------ the icons

def disc(colour):
    """The coloured disc under every glyph, lit from the upper left."""
    r = 0.46
    return [
        circle(0, 0, r, fill=colour),
        poly(arc(0, 0, r + 0.02, 90, 180) + [(0, 0)], fill=WHITE, opacity=0.16, clip=True),
        poly(arc(0, 0, r + 0.02, 270, 360) + [(0, 0)], fill="#000000", opacity=0.16, clip=True),
        circle(0, 0, r - 0.05, fill=colour, clip=True),
        circle(0, 0, r, stroke=OUTLINE, sw=0.03),
    ]


def glyph_active():
    # A power switch: an open ring and the bar through its gap.
    return [line(arc(0, -0.02, 0.22, 125, 415, 30)), line([(0, 0.26), (0, 0.02)])]


def glyph_auto_attack():
    # Two crossed blades with their guards.
    out = []
    for s in (1, -1):
        out.append(line([(-0.2 * s, -0.2), (0.22 * s, 0.24)]))
        out.append(line([(-0.2 * s + 0.08 * s, -0.28), (-0.2 * s - 0.08 * s, -0.12)], width=0.06))
    return out


def glyph_auto_aim():
    # A crosshair.
    return [line(arc(0, 0, 0.2, 0, 360, 40), closed=True),
            line([(0, 0.3), (0, 0.12)]), line([(0, -0.3), (0, -0.12)]),
            line([(0.3, 0), (0.12, 0)]), line([(-0.3, 0), (-0.12, 0)]),
            circle(0, 0, 0.045, fill=WHITE)]


def glyph_freeze():
    # A push pin: the round head, its collar and the needle.
    return [circle(0.06, 0.14, 0.13, fill=WHITE),
            line([(-0.1, -0.02), (0.2, 0.28)], width=0.06),
            line([(-0.02, 0.06), (-0.24, -0.26)], width=0.05)]


def glyph_change_gravity():
    # An arrow falling onto the ground line.
    return [line([(0, 0.27), (0, -0.1)]),
            line([(-0.13, 0.03), (0, -0.12), (0.13, 0.03)]),
            line([(-0.24, -0.24), (0.24, -0.24)])]


def glyph_record():
    # The record dot inside its ring.
    return [line(arc(0, 0, 0.24, 0, 360, 40), closed=True, width=0.06), circle(0, 0, 0.13, fill=WHITE)]


def glyph_camera_follow():
    # A camera: the body with its lens and the viewfinder bump.
    return [line([(-0.27, -0.17), (0.27, -0.17), (0.27, 0.13), (0.1, 0.13), (0.06, 0.2), (-0.06, 0.2),
                  (-0.1, 0.13), (-0.27, 0.13)], closed=True, width=0.06),
            line(arc(0, -0.02, 0.09, 0, 360, 30), closed=True, width=0.055)]


def glyph_resize():
    # A diagonal double arrow between two corner brackets.
    return [line([(-0.2, -0.2), (0.2, 0.2)]),
            line([(0.04, 0.22), (0.22, 0.22), (0.22, 0.04)]),
            line([(-0.04, -0.22), (-0.22, -0.22), (-0.22, -0.04)])]


def glyph_clean():
    # The reset arrow: most of a circle and its head.
    a = arc(0, 0, 0.22, 100, 390, 30)
    end = a[-1]
    return [line(a), poly([(end[0] + 0.1, end[1] + 0.02), (end[0] - 0.08, end[1] + 0.1), (end[0] - 0.04, end[1] - 0.1)],
                          fill=WHITE)]


def glyph_set_team():
    # A flag on its pole.
    return [line([(-0.18, -0.28), (-0.18, 0.27)]),
            poly([(-0.15, 0.27), (0.24, 0.17), (-0.15, 0.04)], fill=WHITE, stroke=WHITE, sw=0.03)]


def glyph_flip():
    # Two mirrored triangles either side of a dashed mirror line.
    out = [poly([(-0.07, 0.2), (-0.07, -0.2), (-0.28, -0.2)], fill=WHITE, stroke=WHITE, sw=0.02),
           poly([(0.07, 0.2), (0.07, -0.2), (0.28, -0.2)], stroke=WHITE, sw=0.05)]
    for y in (0.22, 0.08, -0.06, -0.2):
        out.append(line([(0, y + 0.04), (0, y - 0.04)], width=0.045))
    return out


def figure_head(x, y):
    return circle(x, y, 0.065, fill=WHITE)


def glyph_walk():
    # A figure mid-stride.
    return [figure_head(0.03, 0.24),
            line([(0.0, 0.14), (-0.04, -0.04)]),
            line([(-0.04, -0.04), (0.1, -0.14), (0.1, -0.28)]),
            line([(-0.04, -0.04), (-0.14, -0.16), (-0.22, -0.26)]),
            line([(-0.16, 0.02), (-0.02, 0.1), (0.14, 0.02)])]


def glyph_sit():
    # A figure sitting on a stool.
    return [figure_head(-0.06, 0.24),
            line([(-0.08, 0.14), (-0.1, -0.04), (0.12, -0.04), (0.12, -0.27)]),
            line([(-0.08, 0.08), (0.08, 0.06)]),
            line([(-0.24, -0.1), (-0.24, -0.28)], width=0.05),
            line([(-0.28, -0.1), (0.02, -0.1)], width=0.05)]


def glyph_crawl():
    # A figure on hands and knees.
    return [figure_head(0.24, 0.04),
            line([(0.14, 0.0), (-0.16, 0.02)]),
            line([(0.1, 0.0), (0.12, -0.2)]),
            line([(-0.16, 0.02), (-0.2, -0.2), (-0.04, -0.2)]),
            line([(-0.3, -0.26), (0.3, -0.26)], width=0.04)]


def glyph_clean_anim():
    # A stop square inside a ring.
    return [line(arc(0, 0, 0.25, 0, 360, 40), closed=True, width=0.055),
            rect(-0.11, -0.11, 0.22, 0.22, radius=0.03, fill=WHITE)]


def glyph_quick_hold():
    # A hand closing on a handle: the palm, four fingers and the thumb.
    out = [rect(-0.16, -0.26, 0.28, 0.24, radius=0.06, fill=WHITE)]
    for i, h in enumerate((0.2, 0.26, 0.24, 0.18)):
        x = -0.13 + i * 0.075
        out.append(line([(x, -0.04), (x, -0.04 + h)], width=0.06))
    out.append(line([(0.12, -0.12), (0.24, 0.02)], width=0.065))
    return out


def glyph_controll():
    # A game pad: the body, the cross and two buttons.
    return [line([(-0.3, -0.12), (-0.26, 0.12), (0.26, 0.12), (0.3, -0.12), (0.2, -0.18), (0.1, -0.08),
                  (-0.1, -0.08), (-0.2, -0.18)], closed=True, width=0.055),
            line([(-0.2, 0.02), (-0.08, 0.02)], width=0.045), line([(-0.14, 0.08), (-0.14, -0.04)], width=0.045),
            circle(0.1, 0.04, 0.03, fill=WHITE), circle(0.17, -0.01, 0.03, fill=WHITE)]


# actionId -> (disc colour, glyph)
ICONS = {
    "Active": (ACCENT, glyph_active),
    "AutoAttack": (DANGER, glyph_auto_attack),
    "AutoAim": (ACCENT, glyph_auto_aim),
    "Freeze": (BUTTON, glyph_freeze),
    "ChangeGravity": (BUTTON, glyph_change_gravity),
    "Record": (DANGER, glyph_record),
    "CameraFollow": (BUTTON, glyph_camera_follow),
    "Resize": (BUTTON, glyph_resize),
    "Clean": (DANGER, glyph_clean),
    "SetTeam": (BUTTON, glyph_set_team),
    "Flip": (BUTTON, glyph_flip),
    "Walk": (GROUND, glyph_walk),
    "Sit": (GROUND, glyph_sit),
    "Crawl": (GROUND, glyph_crawl),
    "CleanAnim": (DANGER, glyph_clean_anim),
    "QuickHoldWeapon": (ACCENT, glyph_quick_hold),
    "Controll": (METAL, glyph_controll),
}


def action_rows():
    path = os.path.join(ROOT, "Data", "Actions.csv")
    with open(path) as f:
        head = f.readline().strip().split(",")
        return [dict(zip(head, row.strip().split(","))) for row in f if row.strip()]


def write_icons():
    rows = action_rows()
    for row in rows:
        colour, glyph = ICONS[row["actionId"]]
        # Every glyph is outlined by a darker copy underneath, so it reads on any disc.
        shapes = disc(colour)
        for s in glyph():
            shadow = dict(s)
            if shadow["type"] == "line":
                shadow["width"] = r3(shadow["width"] + 0.035)
                shadow["stroke"] = OUTLINE
                shadow["opacity"] = 0.45
            else:
                shadow.pop("stroke", None)
                shadow.pop("strokeWidth", None)
                shadow["fill"] = OUTLINE
                shadow["opacity"] = 0.45
                shadow["stroke"] = OUTLINE
                shadow["strokeWidth"] = 0.035
            shapes.append(shadow)
        shapes += glyph()
        write_sprite(row["spritePath"], sprite(shapes, [-0.5, -0.5, 0.5, 0.5], ICON_PPU))
    return rows


# ------------------------------------------------------------------ tiles, marks, backdrops

ART = "UI/Gameplay/Actions/"


def write_pictures():
    # The list button's tile: a rounded square of the panel colour, lit from the upper left.
    write_sprite(ART + "Tile", sprite([
        rect(-0.49, -0.49, 0.98, 0.98, radius=0.12, fill="#264a73"),
        poly([(-0.5, 0.5), (0.5, 0.5), (0.4, 0.4), (-0.4, 0.4), (-0.4, -0.4), (-0.5, -0.5)],
             fill=WHITE, opacity=0.12, clip=True),
        poly([(0.5, -0.5), (0.5, 0.5), (0.4, 0.4), (0.4, -0.4), (-0.4, -0.4), (-0.5, -0.5)],
             fill="#000000", opacity=0.18, clip=True),
        rect(-0.49, -0.49, 0.98, 0.98, radius=0.12, stroke=OUTLINE, sw=0.02),
    ], [-0.5, -0.5, 0.5, 0.5]))
    # The on mark of a list button: an accent frame and a check badge in the upper right.
    write_sprite(ART + "OnFrame", sprite([
        rect(-0.47, -0.47, 0.94, 0.94, radius=0.11, stroke=ACCENT, sw=0.05),
        circle(0.36, 0.36, 0.12, fill=ACCENT, stroke=OUTLINE, sw=0.02),
        line([(0.3, 0.36), (0.35, 0.31), (0.43, 0.41)], width=0.035),
    ], [-0.5, -0.5, 0.5, 0.5]))
    # The hint glow a tutorial can switch on around a button.
    write_sprite(ART + "Hint", sprite([
        poly(ring_polygon(0, 0, 0.5, 0.42), fill=TEXT, opacity=0.35),
    ], [-0.5, -0.5, 0.5, 0.5]))
    # The ring button's disc and its lit ring.
    write_sprite(ART + "RingButton", sprite([
        circle(0, 0, 0.48, fill=PANEL),
        circle(0, 0, 0.48, stroke=OUTLINE, sw=0.03),
    ], [-0.5, -0.5, 0.5, 0.5]))
    write_sprite(ART + "RingGlow", sprite([
        poly(ring_polygon(0, 0, 0.5, 0.41), fill=ACCENT),
        poly(ring_polygon(0, 0, 0.5, 0.41), stroke=OUTLINE, sw=0.02),
    ], [-0.5, -0.5, 0.5, 0.5]))
    # The inner ring's backdrop (350 across): a band round the selected object, which shows
    # through the hole in the middle.
    write_sprite(ART + "RingMenu", sprite([
        poly(ring_polygon(0, 0, 1.74, 0.78), fill=PANEL, opacity=0.82),
        poly(ring_polygon(0, 0, 1.74, 1.7), fill=OUTLINE, opacity=0.8),
        poly(ring_polygon(0, 0, 0.82, 0.78), fill=OUTLINE, opacity=0.8),
    ], [-1.75, -1.75, 1.75, 1.75]))
    # One outer-ring button's backdrop: a 22.5 degree slice of the band at radius 213, 80 units
    # deep. Its outer edge faces -x; the menu rotates it into place.
    half = 11.25
    outer, inner = 2.53, 1.73
    centre = 2.13
    seg = [(centre - outer * math.cos(math.radians(a)), outer * math.sin(math.radians(a)))
           for a in [-half + 2 * half * i / 12 for i in range(13)]]
    seg += [(centre - inner * math.cos(math.radians(a)), inner * math.sin(math.radians(a)))
            for a in [half - 2 * half * i / 12 for i in range(13)]]
    write_sprite(ART + "RingSlice", sprite([
        poly(seg, fill=PANEL, opacity=0.82),
        poly(seg, stroke=OUTLINE, sw=0.02, opacity=0.8),
    ], [-0.5, -0.5, 0.5, 0.5]))


# ------------------------------------------------------------------ templates

def centred(pos, size):
    return rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), pos, size)


def filling():
    return rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def image(sprite_path, raycast=False, tint=WHITE, alpha=1.0, sliced=False, preserve=False):
    c = {"type": "Image", "color": colour(tint, alpha), "raycastTarget": raycast, "sprite": sprite_path}
    if sliced:
        c["imageType"] = "Sliced"
    if preserve:
        c["preserveAspect"] = True
    return c


def text(value, size, tint=TEXT, bold=True, alignment="MiddleCenter"):
    c = {"type": "Text", "color": colour(tint), "raycastTarget": False, "text": value, "fontSize": size,
         "alignment": alignment, "wordWrap": False}
    if bold:
        c["fontStyle"] = "Bold"
    return c


# Sizes in canvas units (1100 across).
BUTTON_SIZE = 100
RING_BUTTON = 84
ROW_COLUMNS = 3
ROW_SPACING = 16
ROW_PAD = 20  # above and below the buttons of a row: 40 in all
LIST_SPACING = 12
LIST_SIDE = 10
BAR_WIDTH = ROW_COLUMNS * BUTTON_SIZE + (ROW_COLUMNS - 1) * ROW_SPACING + 2 * 12 + 2 * LIST_SIDE


def item_action():
    """One button of the list layout (also every mini-bar button)."""
    return node("ItemAction", [centred((0, 0), (BUTTON_SIZE, BUTTON_SIZE)), image(ART + "Tile", raycast=True),
                               {"type": "Button"}], [
        node("Icon", [centred((0, 12), (62, 62)), image("", preserve=True)]),
        node("Label", [rt((0, 0), (1, 0), (0.5, 0), (0, 4), (-8, 22)), text("", 15)]),
        node("OnMark", [filling(), image(ART + "OnFrame")], active=False),
        node("Hint", [centred((0, 0), (BUTTON_SIZE + 16, BUTTON_SIZE + 16)), image(ART + "Hint")]),
    ])


def item_action_circle():
    """One button of the ring layout; its on mark repeats the icon and label lit."""
    return node("ItemActionCircle", [centred((0, 0), (RING_BUTTON, RING_BUTTON)), image(ART + "RingButton", raycast=True),
                                     {"type": "Button"}], [
        node("Icon", [centred((0, 4), (60, 60)), image("", preserve=True)]),
        node("Label", [centred((0, -30), (120, 20)), text("", 14)]),
        node("OnMark", [filling()], [
            node("Glow", [centred((0, 0), (RING_BUTTON + 10, RING_BUTTON + 10)), image(ART + "RingGlow")]),
            node("IconOn", [centred((0, 4), (60, 60)), image("", preserve=True)]),
            node("LabelOn", [centred((0, -30), (120, 20)), text("", 14, tint=ACCENT)]),
        ], active=False),
        node("Hint", [centred((0, 0), (RING_BUTTON + 20, RING_BUTTON + 20)), image(ART + "Hint")]),
    ])


def group_item_action():
    """One row of the list layout: three buttons a line; the menu sets its height."""
    return node("GroupItemAction", [
        rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, BUTTON_SIZE + 2 * ROW_PAD)),
        image("UI/Kit/Panel", tint=WHITE, alpha=0.07, sliced=True),
        {"type": "GridLayoutGroup", "padding": {"left": 12, "right": 12, "top": ROW_PAD, "bottom": ROW_PAD},
         "childAlignment": "UpperCenter", "cellSize": vec(BUTTON_SIZE, BUTTON_SIZE),
         "spacing": vec(ROW_SPACING, ROW_SPACING), "constraint": "FixedColumnCount", "constraintCount": ROW_COLUMNS},
    ])


def menu_action():
    """One category's bar in the list layout: a panel whose list grows downward from the top."""
    return node("MenuAction", [filling()], [
        node("ListAction", [
            rt((0, 1), (0, 1), (0, 1), (0, 0), (BAR_WIDTH, 200)),
            image("UI/Kit/Panel", raycast=True, tint=PANEL, alpha=0.9, sliced=True),
            {"type": "VerticalLayoutGroup", "padding": {"left": LIST_SIDE, "right": LIST_SIDE, "top": 0, "bottom": 0},
             "spacing": LIST_SPACING, "childControlWidth": True},
        ]),
    ])


def menu_action_circle():
    """One category's bar in the ring layout: 350 across, centred on the selected object."""
    return node("MenuActionCircle", [centred((0, 0), (350, 350))], [
        node("Backdrop", [filling(), image(ART + "RingMenu")]),
    ])


def ring_backdrop():
    """The backdrop of one outer-ring button (the menu places and turns it)."""
    return node("RingBackdrop", [centred((0, 0), (100, 100)), image(ART + "RingSlice")])


def mini_bar(side):
    """The bar of a held object's actions on one side of the screen; it fills its side's
    container and stacks its buttons down the middle of that edge."""
    align = "MiddleLeft" if side == 0 else "MiddleRight"
    return node("MiniBarSide%d" % side, [
        filling(),
        {"type": "VerticalLayoutGroup", "padding": {"left": 16, "right": 16, "top": 0, "bottom": 0},
         "childAlignment": align, "spacing": 14},
    ])


def write_templates():
    write_template("UI/Gameplay/ItemAction", item_action())
    write_template("UI/Gameplay/ItemActionCircle", item_action_circle())
    write_template("UI/Gameplay/GroupItemAction", group_item_action())
    write_template("UI/Gameplay/MenuAction", menu_action())
    write_template("UI/Gameplay/MenuActionCircle", menu_action_circle())
    write_template("UI/Gameplay/RingBackdrop", ring_backdrop())
    write_template("UI/Gameplay/MiniBarSide0", mini_bar(0))
    write_template("UI/Gameplay/MiniBarSide1", mini_bar(1))


if __name__ == "__main__":
    write_icons()
    write_pictures()
    write_templates()
