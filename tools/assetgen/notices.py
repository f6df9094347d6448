"""The notices' words, a row each, in both languages (通知.png): said over the game for a few
seconds where something went wrong (settings or games that will not be kept, a file refused)."""

from PIL import Image

from . import wording
from .common import INK, fit_layer, save_png, text_layer

# Rows of 通知.png, words centred on each; the game draws the black round them as see-through.
ROW_W, ROW_H = 520, 28
WORD_SIZE = 17

FILL_TOP = (255, 250, 235)
FILL_BOTTOM = (255, 215, 160)


def words(lang):
    strip = Image.new("RGB", (ROW_W, ROW_H * len(wording.NOTICE_WORDS)), (0, 0, 0))
    for row, pair in enumerate(wording.NOTICE_WORDS):
        layer = text_layer(wording.pick(pair, lang), WORD_SIZE, FILL_TOP, FILL_BOTTOM,
                           stroke=INK, stroke_width=1, pad=2)
        layer = fit_layer(layer, ROW_W - 8, ROW_H)
        strip.paste(layer, ((ROW_W - layer.width) // 2, row * ROW_H + (ROW_H - layer.height) // 2),
                    layer)
    save_png(strip, wording.sibling("通知.png", lang))


def build():
    for lang in wording.LANGUAGES:
        words(lang)
