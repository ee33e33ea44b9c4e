#!/usr/bin/env python3
"""Makes the LCD face's font: DSEG7 Classic Regular (SIL OFL 1.1, Debian's fonts-dseg) renamed to the family
"LiquidCrystal", as the OFL asks of a modified copy (its Reserved Font Name is "DSEG"), with a "/" for dates.

    make_lcd_font.py <DSEG7Classic-Regular.ttf> <fonts-dseg copyright file> <out .ttf> <out licence .txt>
"""
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "LiquidCrystal"
STYLE = "Regular"
# Every character the time label draws in any count; the date-time patterns may ask for more (they fall back).
REQUIRED = "0123456789: -"


def rename(font):
    name = font["name"]
    version = name.getDebugName(5) or "Version 0.46"
    names = {
        0: 'Copyright (c) 2018, keshikan (http://www.keshikan.net), with Reserved Font Name "DSEG". '
        'Modified (renamed, "/" added) for Tickora.',
        1: FAMILY,
        2: STYLE,
        3: f"Tickora: {FAMILY} {STYLE}: {version}",
        4: FAMILY,
        6: f"{FAMILY}-{STYLE}",
        19: "12:34",
    }
    # Typographic family names would bring the old name back on some systems.
    name.names = [r for r in name.names if r.nameID not in (16, 17, 18, 21, 22)]
    for record in name.names:
        if record.nameID in names:
            record.string = names[record.nameID]
    for record in name.names:
        if "DSEG" in record.toUnicode() and record.nameID not in (0, 13):
            raise SystemExit(f"name {record.nameID} still carries the reserved name: {record.toUnicode()!r}")


def add_slash(font):
    cmap = font.getBestCmap()
    if ord("/") in cmap:
        return
    advance = font["hmtx"][cmap[ord("0")]][0]
    pen = TTGlyphPen(None)
    # One slanted segment across the digit cell, as thick as the other segments look.
    pen.moveTo((140, 60))
    pen.lineTo((250, 60))
    pen.lineTo((676, 940))
    pen.lineTo((566, 940))
    pen.closePath()
    glyph = pen.glyph()
    font["glyf"]["slash"] = glyph
    glyph.recalcBounds(font["glyf"])
    font["hmtx"]["slash"] = (advance, glyph.xMin)
    order = font.getGlyphOrder()
    if "slash" not in order:
        font.setGlyphOrder(order + ["slash"])
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap[ord("/")] = "slash"
    font["maxp"].numGlyphs = len(font.getGlyphOrder())


def check(font):
    cmap = font.getBestCmap()
    missing = [c for c in REQUIRED if ord(c) not in cmap]
    if missing:
        raise SystemExit(f"the font lacks {missing!r}")
    hmtx = font["hmtx"]
    digits = {hmtx[cmap[ord(d)]][0] for d in "0123456789"}
    if len(digits) != 1:
        raise SystemExit("the digits differ in width")
    # The separator blinks between ':' and a blank: both must take the same room.
    colon = hmtx[cmap[ord(":")]]
    space = cmap[ord(" ")]
    if hmtx[space][0] != colon[0]:
        hmtx[space] = (colon[0], hmtx[space][1])


def licence(copyright_file):
    with open(copyright_file, encoding="utf-8") as f:
        debian = f.read()
    return (
        "liquidcr.ttf, family \"LiquidCrystal\", is a Modified Version of DSEG7 Classic Regular from the DSEG\n"
        "font family by keshikan (http://www.keshikan.net), taken from Debian's fonts-dseg package. It was renamed\n"
        "because \"DSEG\" is a Reserved Font Name, and a \"/\" glyph was added. It is licensed under the SIL Open\n"
        "Font License 1.1, whose text follows as Debian's package states it.\n\n" + debian
    )


def main():
    source, copyright_file, out_font, out_licence = sys.argv[1:5]
    font = TTFont(source, recalcTimestamp=False)
    rename(font)
    add_slash(font)
    check(font)
    font.save(out_font)
    with open(out_licence, "w", encoding="utf-8") as f:
        f.write(licence(copyright_file))


if __name__ == "__main__":
    main()
