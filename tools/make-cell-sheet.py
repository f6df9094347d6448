#!/usr/bin/python3
"""Draw docs/cell-colour-vision.png: the seven colour cells and the small
yellow one at the size the game draws them, enlarged three times, as seen with
normal vision, the three simulated deficiencies and in plain grey; the plain
cells the game had before the emblems on the left, today's on the right.

    /usr/bin/python3 tools/make-cell-sheet.py

Needs python3-pil, python3-numpy and fonts-noto-cjk.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

from assetgen import vision  # noqa: E402
from assetgen.common import PICTURES, ROOT, font  # noqa: E402

BEFORE = os.path.join(ROOT, "tests", "fixtures", "plain_cells")
OUT = os.path.join(ROOT, "docs", "cell-colour-vision.png")
CELLS = ["aka", "orenji", "ki", "kimidori", "mizu", "ao", "murasaki", "kiirosmall"]
ZOOM = 3
PITCH = vision.DRAWN * ZOOM + 6
LABEL_W, HEAD_H, GAP = 132, 44, 30
ROWS = list(vision.VISIONS) + ["grey"]


def seen(linear, row):
    """sRGB picture of a drawn cell for one row of the sheet."""
    if row == "grey":
        y = linear @ np.array([0.2126729, 0.7151522, 0.0721750])
        return vision.to_srgb8(np.repeat(y[..., None], 3, axis=2))
    return vision.to_srgb8(vision.simulate(linear, row))


def panel(sheet, draw, x0, folder, title):
    draw.text((x0, 10), title, font=font(18), fill=(235, 240, 255))
    for j, row in enumerate(ROWS):
        for i, name in enumerate(CELLS):
            path = os.path.join(folder, name + ".bmp")
            if not os.path.exists(path):
                continue
            with Image.open(path) as im:
                pic = Image.fromarray(seen(vision.drawn(im), row), "RGB")
            sheet.paste(pic.resize((vision.DRAWN * ZOOM,) * 2, Image.NEAREST),
                        (x0 + i * PITCH, HEAD_H + j * PITCH))


def main():
    width = LABEL_W + 2 * len(CELLS) * PITCH + GAP
    sheet = Image.new("RGB", (width, HEAD_H + len(ROWS) * PITCH + 6), (0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    for j, row in enumerate(ROWS):
        draw.text((10, HEAD_H + j * PITCH + 18), row, font=font(16), fill=(200, 210, 235))
    panel(sheet, draw, LABEL_W, BEFORE, "before: hue alone")
    panel(sheet, draw, LABEL_W + len(CELLS) * PITCH + GAP, PICTURES, "now: hue and emblem")
    sheet.save(OUT, format="PNG", optimize=True)
    print(f"wrote {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    if {"-h", "--help"} & set(sys.argv[1:]):
        sys.exit(print(__doc__.strip()))
    main()
