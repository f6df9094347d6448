"""The web page's touch controls: one bevelled block per control, in the look
of the game's cells, with its sign cut into the face in dark ink (readable in
sunlight). Stored in web/touch/ beside the page, not among the game's own
pictures.

Each is designed on the 20-pixel cell grid and enlarged four times pixel for
pixel; the page scales it on without smoothing.
"""

import os

import numpy as np
from PIL import Image

from .cells import BLOCK_COLOURS, CELL, block
from .common import INK, ROOT, lighten

OUT = os.path.join(ROOT, "web", "touch")
SCALE = 4
SIGN = 10           # signs are 10 by 10 design pixels, centred on the face

SIGNS = {
    "left": ("....#.....",
             "...##.....",
             "..###.....",
             ".#########",
             "##########",
             "##########",
             ".#########",
             "..###.....",
             "...##.....",
             "....#....."),
    "turn": ("..####.#..",
             ".#######..",
             "##...####.",
             "##..#####.",
             "##........",
             "##......##",
             "##......##",
             ".##....##.",
             "..######..",
             "...####..."),
    "n": ("##......##",
          "###.....##",
          "####....##",
          "##.##...##",
          "##..##..##",
          "##...##.##",
          "##....####",
          "##.....###",
          "##......##",
          "##......##"),
    "start": ("##........",
              "####......",
              "######....",
              "########..",
              "##########",
              "##########",
              "########..",
              "######....",
              "####......",
              "##........"),
}

# control: (sign, how it is turned, face colour)
CONTROLS = {
    "left": ("left", lambda m: m, BLOCK_COLOURS["mizu.bmp"]),
    "right": ("left", np.fliplr, BLOCK_COLOURS["mizu.bmp"]),
    "drop": ("left", lambda m: np.rot90(m, 1), BLOCK_COLOURS["mizu.bmp"]),
    "turn": ("turn", lambda m: m, BLOCK_COLOURS["ki.bmp"]),
    "n": ("n", lambda m: m, lighten(BLOCK_COLOURS["orenji.bmp"], 0.2)),
    "start": ("start", lambda m: m, BLOCK_COLOURS["kimidori.bmp"]),
}


def _mask(name, turn):
    return turn(np.array([[ch == "#" for ch in row] for row in SIGNS[name]]))


def control(name):
    """The control's block with its sign in ink and a lit edge below and right
    of the sign, as light from the upper left falls into a groove."""
    sign, turn, colour = CONTROLS[name]
    img = np.asarray(block(colour, CELL)).copy()
    mask = _mask(sign, turn)
    at = (CELL - SIGN) // 2
    lit = np.zeros((SIGN + 1, SIGN + 1), bool)
    lit[1:, 1:] = mask
    lit[:SIGN, :SIGN] &= ~mask
    area = img[at:at + SIGN + 1, at:at + SIGN + 1]
    area[lit] = lighten(colour, 0.75)
    area[:SIGN, :SIGN][mask] = INK
    big = Image.fromarray(img, "RGB")
    return big.resize((CELL * SCALE, CELL * SCALE), Image.NEAREST)


def build():
    os.makedirs(OUT, exist_ok=True)
    for name in CONTROLS:
        control(name).save(os.path.join(OUT, f"{name}.png"), format="PNG", optimize=True)
