"""A strip of words, a row each, over pure black (which the game draws see-through): the
notices', the replay player's and the settings question's pictures."""

from PIL import Image

from . import wording
from .common import INK, fit_layer, save_png, text_layer


def save_rows(pairs, picture, lang, row_w, row_h, size, fills, centred):
    """Saves `picture` in `lang`: a row_w x row_h row for each (Japanese, English) pair, its
    words in `size` points filled from fills (top, bottom), centred or at the left end."""
    strip = Image.new("RGB", (row_w, row_h * len(pairs)), (0, 0, 0))
    margin = 8 if centred else 4
    for row, pair in enumerate(pairs):
        layer = text_layer(wording.pick(pair, lang), size, *fills, stroke=INK, stroke_width=1,
                           pad=2)
        layer = fit_layer(layer, row_w - margin, row_h)
        x = (row_w - layer.width) // 2 if centred else 2
        strip.paste(layer, (x, row * row_h + (row_h - layer.height) // 2), layer)
    save_png(strip, wording.sibling(picture, lang))
