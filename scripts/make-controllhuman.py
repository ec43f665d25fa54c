#!/usr/bin/env python3
"""Builds the human control screen "UI/UIControllHuman" and its pictures: the joystick's pad
and knob under the left thumb, the aim pad under the right thumb, the jump and action buttons
beside the aim pad, the active indicator of the action button and the close button.

    python3 scripts/make-controllhuman.py      # writes under resources/

House style: white line icons on coloured discs with one dark outline, a highlight band on
the upper left and a shade band on the lower right. Every touch target is at least 64 canvas
units across, laid out for a canvas 1100 units wide and 508 to 825 high. Nothing here is
random, so running it again changes nothing.
"""
import math

from uivector import (ACCENT, BUTTON, DANGER, GROUND, ICON_PPU, OUTLINE, PANEL, WHITE, arc, circle, colour, line,
                      node, poly, r3, ring_polygon, rt, sprite, write_sprite, write_template)

ART = "UI/ControllHuman/"


# ------------------------------------------------------------------ pictures

def lit_disc(colour, r=0.46, alpha=None):
    """A coloured disc lit from the upper left, with its outline."""
    return [
        circle(0, 0, r, fill=colour, opacity=alpha),
        poly(arc(0, 0, r + 0.02, 90, 180) + [(0, 0)], fill=WHITE, opacity=0.16, clip=True),
        poly(arc(0, 0, r + 0.02, 270, 360) + [(0, 0)], fill="#000000", opacity=0.16, clip=True),
        circle(0, 0, r - 0.05, fill=colour, clip=True, opacity=alpha),
        circle(0, 0, r, stroke=OUTLINE, sw=0.03),
    ]


def with_shadow(glyph):
    """Each glyph over a darker copy of itself, so it reads on any disc."""
    out = []
    for s in glyph:
        shadow = dict(s)
        if shadow["type"] == "line":
            shadow["width"] = r3(shadow["width"] + 0.035)
            shadow["stroke"] = OUTLINE
        else:
            shadow["fill"] = OUTLINE
            shadow["stroke"] = OUTLINE
            shadow["strokeWidth"] = 0.035
        shadow["opacity"] = 0.45
        out.append(shadow)
    return out + glyph


def chevron(angle, r=0.37, size=0.07):
    """A small arrow head on the pad's rim, pointing outward at angle (degrees)."""
    a = math.radians(angle)
    tip = (r * math.cos(a), r * math.sin(a))
    back = r - size
    side = math.radians(90)
    left = (back * math.cos(a) + size * math.cos(a + side), back * math.sin(a) + size * math.sin(a + side))
    right = (back * math.cos(a) + size * math.cos(a - side), back * math.sin(a) + size * math.sin(a - side))
    return line([left, tip, right], width=0.045, opacity=0.85)


def pad():
    # The joystick's pad: a dark translucent well with a ring and four arrow heads.
    return sprite([
        circle(0, 0, 0.49, fill=PANEL, opacity=0.55),
        poly(ring_polygon(0, 0, 0.49, 0.44), fill=WHITE, opacity=0.18),
        circle(0, 0, 0.49, stroke=OUTLINE, sw=0.02),
        circle(0, 0, 0.2, stroke=WHITE, sw=0.012, opacity=0.25),
    ] + [chevron(a) for a in (0, 90, 180, 270)], [-0.5, -0.5, 0.5, 0.5], ICON_PPU)


def knob():
    # The knob: a raised button-coloured disc with a grip ring.
    return sprite(lit_disc(BUTTON, 0.47) + [
        circle(0, 0, 0.26, stroke=WHITE, sw=0.04, opacity=0.5),
    ], [-0.5, -0.5, 0.5, 0.5], ICON_PPU)


def aim_pad():
    # The aim pad: a danger-red well with a crosshair.
    glyph = [line(arc(0, 0, 0.22, 0, 360, 48), closed=True, width=0.05),
             line([(0, 0.38), (0, 0.12)], width=0.05), line([(0, -0.38), (0, -0.12)], width=0.05),
             line([(0.38, 0), (0.12, 0)], width=0.05), line([(-0.38, 0), (-0.12, 0)], width=0.05),
             circle(0, 0, 0.035, fill=WHITE)]
    return sprite([
        circle(0, 0, 0.49, fill=DANGER, opacity=0.42),
        poly(ring_polygon(0, 0, 0.49, 0.43), fill=DANGER, opacity=0.85),
        poly(arc(0, 0, 0.49, 90, 180) + list(reversed(arc(0, 0, 0.43, 90, 180))), fill=WHITE, opacity=0.22),
        circle(0, 0, 0.49, stroke=OUTLINE, sw=0.02),
    ] + with_shadow(glyph), [-0.5, -0.5, 0.5, 0.5], ICON_PPU)


def icon_button(colour, glyph):
    return sprite(lit_disc(colour) + with_shadow(glyph), [-0.5, -0.5, 0.5, 0.5], ICON_PPU)


def glyph_jump():
    # An arrow leaping up off the ground line.
    return [line([(0, -0.1), (0, 0.27)]),
            line([(-0.14, 0.13), (0, 0.28), (0.14, 0.13)]),
            line([(-0.24, -0.24), (0.24, -0.24)]),
            line(arc(0, -0.24, 0.12, 20, 160, 12), width=0.05)]


def glyph_action():
    # A hand closing on a handle: the palm, four fingers and the thumb.
    out = [poly([(-0.16, -0.26), (0.12, -0.26), (0.12, -0.02), (-0.16, -0.02)], fill=WHITE)]
    for i, h in enumerate((0.2, 0.26, 0.24, 0.18)):
        x = -0.13 + i * 0.075
        out.append(line([(x, -0.04), (x, -0.04 + h)], width=0.06))
    out.append(line([(0.12, -0.12), (0.24, 0.02)], width=0.065))
    return out


def glyph_close():
    # A cross.
    return [line([(-0.18, -0.18), (0.18, 0.18)], width=0.085), line([(-0.18, 0.18), (0.18, -0.18)], width=0.085)]


def active_on():
    # The action button's lit state: an accent ring round the disc and a check badge.
    return sprite([
        poly(ring_polygon(0, 0, 0.5, 0.42), fill=ACCENT),
        poly(ring_polygon(0, 0, 0.5, 0.42), stroke=OUTLINE, sw=0.015),
        circle(0.34, 0.34, 0.13, fill=ACCENT, stroke=OUTLINE, sw=0.02),
        line([(0.28, 0.34), (0.33, 0.29), (0.41, 0.39)], width=0.035),
    ], [-0.5, -0.5, 0.5, 0.5], ICON_PPU)


def write_pictures():
    write_sprite(ART + "JoystickPad", pad())
    write_sprite(ART + "JoystickKnob", knob())
    write_sprite(ART + "AimPad", aim_pad())
    write_sprite(ART + "Jump", icon_button(GROUND, glyph_jump()))
    write_sprite(ART + "Action", icon_button(ACCENT, glyph_action()))
    write_sprite(ART + "Close", icon_button(DANGER, glyph_close()))
    write_sprite(ART + "ActiveOn", active_on())


# ------------------------------------------------------------------ the screen

def at(anchor, pos, side):
    """A square of that side centred at pos from a corner anchor."""
    return rt(anchor, anchor, (0.5, 0.5), pos, (side, side))


def filling(margin=0):
    return rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * margin, -2 * margin))


def image(sprite_path, raycast=False):
    return {"type": "Image", "color": colour(WHITE), "raycastTarget": raycast, "sprite": sprite_path,
            "preserveAspect": True}


# Sizes in canvas units (1100 across); the smallest target is the close button.
PAD = 220
KNOB = 96
AIM = 230
BUTTON_SIDE = 104
CLOSE = 88
LEFT_BOTTOM = (0, 0)
RIGHT_BOTTOM = (1, 0)
RIGHT_TOP = (1, 1)
# How far the knob travels at full deflection, in half pad widths: its edge stays on the pad.
KNOB_TRAVEL = round((PAD - KNOB) / PAD, 4)


def button(name, picture, pos, anchor=RIGHT_BOTTOM, side=BUTTON_SIDE, children=None):
    return node(name, [at(anchor, pos, side), image(ART + picture, raycast=True), {"type": "Button"}], children)


def screen():
    joystick = node("Joystick", [
        at(LEFT_BOTTOM, (170, 165), PAD),
        {"type": "VirtualJoystick", "Background": "@Joystick/Pad", "Knob": "@Joystick/Pad/Knob",
         "offset": KNOB_TRAVEL, "isCheckDirection": False},
    ], [
        node("Pad", [filling(), image(ART + "JoystickPad", raycast=True)], [
            node("Knob", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (KNOB, KNOB)), image(ART + "JoystickKnob")]),
        ]),
    ])
    aim = node("AimPad", [at(RIGHT_BOTTOM, (-165, 165), AIM), image(ART + "AimPad", raycast=True),
                          {"type": "RangeAimWeaponController"}])
    action = button("bt_Action", "Action", (-385, 245), children=[
        node("ActiveOn", [filling(-10), image(ART + "ActiveOn")], active=False),
    ])
    return node("UIControllHuman", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), {"type": "UIControllHuman"}], [
        joystick,
        aim,
        button("bt_Jump", "Jump", (-385, 105)),
        action,
        button("bt_Close", "Close", (-62, -62), anchor=RIGHT_TOP, side=CLOSE),
    ])


def write_templates():
    write_template("UI/UIControllHuman", screen())


if __name__ == "__main__":
    write_pictures()
    write_templates()
