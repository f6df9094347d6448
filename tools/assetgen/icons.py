"""The application icon: a T piece dropping into the one gap that fits it,
built from the game's own blocks and emblems (cells.block), as PNG at the
usual sizes and as a scalable SVG, under packaging/icons/hicolor/; and the
recordings' icon (a file type's, under mimetypes/): yellow blocks in the shape
of a play button.

From 32 to 64 pixels each block is drawn at its own size, so the bevel stays
crisp; below that a block's rim would swallow its face, so 16 and 24 are the
64-pixel picture, drawn without emblems, averaged down. 128 and 256 double it pixel for pixel, and the
SVG is that same picture as rectangles, so it stays sharp at any size.
"""

import os

from PIL import Image

from .cells import BLOCK_COLOURS, BLOCK_EMBLEMS, block
from .common import ROOT

HICOLOR = os.path.join(ROOT, "packaging", "icons", "hicolor")
NAME = "garubondo"

# The picture on a 4 by 4 grid of cells, top row first: the T falls into the
# gap of the stack and completes the third row. "." is an empty cell.
LAYOUT = ("PPP.",
          ".P..",
          "Y.OB",
          "RGOB")
# The recordings' icon: a play button of yellow blocks.
RECORDING_NAME = "application-x-garubondo-recording"
RECORDING_LAYOUT = ("Y...",
                    "YYY.",
                    "YYY.",
                    "Y...")
BLOCKS = {
    "R": "aka.bmp",
    "O": "orenji.bmp",
    "Y": "ki.bmp",
    "G": "kimidori.bmp",
    "B": "ao.bmp",
    "P": "murasaki.bmp",
}
BASE_SIZE = 64
DRAWN_SIZES = (32, 48, 64)       # each block drawn at a quarter of the size
AVERAGED_SIZES = (16, 24)        # the 64-pixel picture, without emblems, averaged down
DOUBLED_SIZES = (128, 256)       # the 64-pixel picture scaled up exactly
MIN_EMBLEM_BLOCK = 12


def icon(size, emblems=True, layout=LAYOUT):
    """The icon drawn natively at `size` pixels, see-through where no block is.
    Blocks under 12 pixels leave out their emblems, which would only speckle
    the face; so do the pictures that are averaged down."""
    n = size // len(layout)
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    for row, cells in enumerate(layout):
        for column, key in enumerate(cells):
            if key != ".":
                name = BLOCKS[key]
                emblem = BLOCK_EMBLEMS[name] if emblems and n >= MIN_EMBLEM_BLOCK else None
                picture = block(BLOCK_COLOURS[name], n, emblem)
                img.paste(picture.convert("RGBA"), (column * n, row * n))
    return img


def svg(img):
    """The picture as one rectangle per run of same-coloured pixels in a row,
    runs of equal rows merged downward; see-through pixels are left out."""
    w, h = img.size
    px = img.load()
    open_runs = {}    # (x0, x1, colour) -> [y0, height]
    rects = []
    for y in range(h + 1):
        runs = set()
        x = 0
        while y < h and x < w:
            colour = px[x, y]
            x1 = x
            while x1 < w and px[x1, y] == colour:
                x1 += 1
            if colour[3]:
                runs.add((x, x1, colour[:3]))
            x = x1
        for key in list(open_runs):
            if key in runs:
                open_runs[key][1] += 1
                runs.discard(key)
            else:
                y0, height = open_runs.pop(key)
                rects.append((y0, key[0], key[1], height, key[2]))
        for key in runs:
            open_runs[key] = [y, 1]
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
             f'viewBox="0 0 {w} {h}" shape-rendering="crispEdges">']
    for y0, x0, x1, height, (r, g, b) in sorted(rects):
        lines.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{height}" '
                     f'fill="#{r:02x}{g:02x}{b:02x}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def _save_png(img, size, context, name):
    folder = os.path.join(HICOLOR, f"{size}x{size}", context)
    os.makedirs(folder, exist_ok=True)
    img.save(os.path.join(folder, name + ".png"), format="PNG", optimize=True)


def _icon_set(layout, context, name):
    for size in DRAWN_SIZES:
        _save_png(icon(size, layout=layout), size, context, name)
    base = icon(BASE_SIZE, layout=layout)
    plain = icon(BASE_SIZE, emblems=False, layout=layout)
    for size in AVERAGED_SIZES:
        _save_png(plain.resize((size, size), Image.BOX), size, context, name)
    for size in DOUBLED_SIZES:
        _save_png(base.resize((size, size), Image.NEAREST), size, context, name)
    folder = os.path.join(HICOLOR, "scalable", context)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg(base))


def build():
    _icon_set(LAYOUT, "apps", NAME)
    _icon_set(RECORDING_LAYOUT, "mimetypes", RECORDING_NAME)
