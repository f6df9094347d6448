"""The replay player's words over the game: a row each, in both languages."""

from PIL import Image

from . import wording
from .common import INK, fit_layer, save_png, text_layer
from .settings_screen import FILL_BOTTOM, FILL_TOP

# Rows of 再生.png, words at their left end, over pure black (drawn see-through).
ROW_W, ROW_H = 640, 24
WORD_SIZE = 15


def words(lang):
    strip = Image.new("RGB", (ROW_W, ROW_H * len(wording.REPLAY_WORDS)), (0, 0, 0))
    for row, pair in enumerate(wording.REPLAY_WORDS):
        layer = text_layer(wording.pick(pair, lang), WORD_SIZE, FILL_TOP, FILL_BOTTOM,
                           stroke=INK, stroke_width=1, pad=2)
        layer = fit_layer(layer, ROW_W - 4, ROW_H)
        strip.paste(layer, (2, row * ROW_H + (ROW_H - layer.height) // 2), layer)
    save_png(strip, wording.sibling("再生.png", lang))


def build():
    for lang in wording.LANGUAGES:
        words(lang)
