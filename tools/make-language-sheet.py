#!/usr/bin/python3
"""Draw docs/pictures-ja-en.png: every picture with words, the Japanese one on
the left and its English sibling on the right, at the size the game draws it
(full-screen pictures at half size), so both sets can be read side by side.

    /usr/bin/python3 tools/make-language-sheet.py

Needs python3-pil, python3-numpy and fonts-noto-cjk.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

from assetgen import wording  # noqa: E402
from assetgen.common import PICTURES, ROOT, font  # noqa: E402

OUT = os.path.join(ROOT, "docs", "pictures-ja-en.png")
FULL_SCREEN = ("title.jpg", "がめおべら.bmp")
LABEL_W, GAP, HEAD_H, COLUMN_W = 190, 16, 40, 500
BACKDROP = (40, 48, 72)


def shown(name, lang):
    """The picture as a player meets it: BMPs are drawn with black as
    see-through, so they sit on the sheet's backdrop."""
    with Image.open(os.path.join(PICTURES, wording.sibling(name, lang))) as im:
        pic = im.convert("RGB")
    if name.endswith(".bmp"):
        seen = np.asarray(pic).any(axis=2)
        backed = Image.new("RGB", pic.size, BACKDROP)
        backed.paste(pic, (0, 0), Image.fromarray((seen * 255).astype(np.uint8), "L"))
        pic = backed
    if name in FULL_SCREEN:
        pic = pic.resize((pic.width // 2, pic.height // 2), Image.LANCZOS)
    return pic


def main():
    rows = [(name, shown(name, "ja"), shown(name, "en")) for name in wording.WORDED]
    height = HEAD_H + sum(max(ja.height, en.height) + GAP for _, ja, en in rows)
    sheet = Image.new("RGB", (LABEL_W + 2 * COLUMN_W, height), (16, 20, 34))
    draw = ImageDraw.Draw(sheet)
    draw.text((LABEL_W, 8), "日本語", font=font(20), fill=(235, 240, 255))
    draw.text((LABEL_W + COLUMN_W, 8), "English", font=font(20), fill=(235, 240, 255))
    y = HEAD_H
    for name, ja, en in rows:
        draw.text((10, y + 4), "画像/" + name, font=font(14, bold=False), fill=(200, 210, 235))
        sheet.paste(ja, (LABEL_W, y))
        sheet.paste(en, (LABEL_W + COLUMN_W, y))
        y += max(ja.height, en.height) + GAP
    # A palette of 256 colours keeps the sheet small and the lettering sharp.
    sheet.quantize(256, dither=Image.Dither.NONE).save(OUT, optimize=True)
    print(OUT)


if __name__ == "__main__":
    if {"-h", "--help"} & set(sys.argv[1:]):
        sys.exit(print(__doc__.strip()))
    main()
