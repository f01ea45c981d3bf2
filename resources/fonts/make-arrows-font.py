#!/usr/bin/env python3
"""Builds Arrows-Regular.ttf: a small symbol font with an arrow on each of the letters A to Z
and a to z.

Every glyph is made of straight-edged polygons (arrows, triangles, chevrons) drawn pointing
right around the origin and turned to the direction the letter asks for. The output is
byte-for-byte the same on every run (fixed time stamps), so the committed file only changes when
this script does.

Needs fontTools (Debian: python3-fonttools). Usage: make-arrows-font.py [output.ttf]
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1000
ASCENT = 800
DESCENT = 200
ADVANCE = 800
CENTRE = (400, 300)
# 2020-01-01 in the font format's epoch (seconds since 1904-01-01).
FIXED_TIMESTAMP = 3660681600

# Shapes pointing right, centred on the origin: (filled contours, holes).
BLOCK_ARROW = ([[(-300, -80), (50, -80), (50, -220), (300, 0), (50, 220), (50, 80), (-300, 80)]], [])
THIN_ARROW = ([[(-300, -30), (120, -30), (120, -150), (300, 0), (120, 150), (120, 30), (-300, 30)]], [])
TRIANGLE = ([[(-200, -250), (250, 0), (-200, 250)]], [])
CHEVRON = ([[(-200, -280), (-60, -280), (220, 0), (-60, 280), (-200, 280), (80, 0)]], [])
DOUBLE_CHEVRON = (
    [
        [(-280, -260), (-160, -260), (60, 0), (-160, 260), (-280, 260), (-60, 0)],
        [(-40, -260), (80, -260), (300, 0), (80, 260), (-40, 260), (180, 0)],
    ],
    [],
)
HOLLOW_TRIANGLE = ([[(-200, -250), (250, 0), (-200, 250)]], [[(-130, -130), (-130, 130), (110, 0)]])
DOUBLE_BLOCK_ARROW = (
    [
        [(-300, 0), (-80, -220), (-80, -80), (80, -80), (80, -220), (300, 0), (80, 220), (80, 80),
         (-80, 80), (-80, 220)]
    ],
    [],
)
DOUBLE_THIN_ARROW = (
    [
        [(-300, 0), (-130, -150), (-130, -30), (130, -30), (130, -150), (300, 0), (130, 150), (130, 30),
         (-130, 30), (-130, 150)]
    ],
    [],
)

EIGHT_WAYS = [90, 45, 0, -45, -90, -135, 180, 135]  # up, then clockwise
FOUR_WAYS = [0, 90, 180, -90]  # right, up, left, down

# Letter -> (shape, angle in degrees, counter-clockwise from pointing right).
GLYPHS = {}
for i, angle in enumerate(EIGHT_WAYS):
    GLYPHS["ABCDEFGH"[i]] = (BLOCK_ARROW, angle)
    GLYPHS["IJKLMNOP"[i]] = (TRIANGLE, angle)
    GLYPHS["QRSTUVWX"[i]] = (CHEVRON, angle)
    GLYPHS["abcdefgh"[i]] = (THIN_ARROW, angle)
    GLYPHS["mnopqrst"[i]] = (HOLLOW_TRIANGLE, angle)
GLYPHS["Y"] = (DOUBLE_BLOCK_ARROW, 0)
GLYPHS["Z"] = (DOUBLE_BLOCK_ARROW, 90)
for i, angle in enumerate([0, 45, 90, 135]):
    GLYPHS["ijkl"[i]] = (DOUBLE_THIN_ARROW, angle)
for i, angle in enumerate(FOUR_WAYS):
    GLYPHS["uvwx"[i]] = (DOUBLE_CHEVRON, angle)
GLYPHS["y"] = (DOUBLE_CHEVRON, 45)
GLYPHS["z"] = (DOUBLE_CHEVRON, -135)


def signed_area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def turned(points, angle, outer):
    """The contour turned by angle about the glyph centre, clockwise when outer (TrueType's
    filled direction), counter-clockwise when it is a hole."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    result = [(round(CENTRE[0] + x * c - y * s), round(CENTRE[1] + x * s + y * c)) for x, y in points]
    clockwise = signed_area(result) < 0
    if clockwise != outer:
        result.reverse()
    return result


def draw(shape, angle):
    filled, holes = shape
    pen = TTGlyphPen(None)
    for contour, outer in [(c, True) for c in filled] + [(c, False) for c in holes]:
        points = turned(contour, angle, outer)
        pen.moveTo(points[0])
        for point in points[1:]:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def notdef():
    pen = TTGlyphPen(None)
    for box, outer in (((50, 0, 750, 700), True), ((100, 50, 700, 650), False)):
        x0, y0, x1, y1 = box
        points = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]  # clockwise
        if not outer:
            points.reverse()
        pen.moveTo(points[0])
        for point in points[1:]:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def build(path):
    letters = sorted(GLYPHS)
    assert letters == sorted("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")

    glyph_order = [".notdef", "space"] + letters
    glyphs = {".notdef": notdef(), "space": TTGlyphPen(None).glyph()}
    for letter in letters:
        shape, angle = GLYPHS[letter]
        glyphs[letter] = draw(shape, angle)

    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(glyph_order)
    builder.setupCharacterMap({0x20: "space", **{ord(letter): letter for letter in letters}})
    builder.setupGlyf(glyphs)
    metrics = {}
    glyf = builder.font["glyf"]
    for name in glyph_order:
        metrics[name] = (ADVANCE, getattr(glyf[name], "xMin", 0))
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable(
        {
            "copyright": "Generated by make-arrows-font.py for Tarvik",
            "familyName": "Arrows",
            "styleName": "Regular",
            "uniqueFontIdentifier": "Arrows-Regular-1.000",
            "fullName": "Arrows Regular",
            "version": "Version 1.000",
            "psName": "Arrows-Regular",
        }
    )
    builder.setupOS2(
        sTypoAscender=ASCENT,
        sTypoDescender=-DESCENT,
        sTypoLineGap=0,
        usWinAscent=ASCENT,
        usWinDescent=DESCENT,
        achVendID="VORN",
        fsType=0,
    )
    builder.setupPost()
    builder.updateHead(created=FIXED_TIMESTAMP, modified=FIXED_TIMESTAMP)
    builder.font.recalcTimestamp = False
    builder.save(path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "Arrows-Regular.ttf"))
