"""The settings screen's pictures: its words, a row each, in both languages,
and a strip of glyphs for what changes (numbers, key and button names)."""

from PIL import Image, ImageDraw

from . import wording
from .common import INK, fit_layer, font, save_png, text_layer, vertical_gradient

# Rows of 設定.png, words at their left end.
ROW_W, ROW_H = 320, 24
WORD_SIZE = 16
# Glyphs of 文字.png: ASCII from the space to the underscore, in that order, one cell each.
FIRST_GLYPH, GLYPH_COUNT = 32, 64
GLYPH_W, GLYPH_H = 12, 24
GLYPH_SIZE, GLYPH_BASELINE = 16, 18
# Glyphs of 欧文字.png, in this order, one cell each: what keyboards' labels show beyond the
# first strip (the rest of ASCII, Latin-1's signs and capitals, the euro), as the settings
# screen spells them (kExtraGlyphs in src/kit/sdl/glyph_text.cpp).
EXTRA_GLYPHS = ("`{|}~¡¢£¤¥¦§¨©ª«¬®¯°±²³´µ¶·¸¹º»¼½¾¿"
                "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß€")

FILL_TOP = (255, 255, 255)
FILL_BOTTOM = (200, 225, 255)
GLYPH_TOP = (255, 240, 160)
GLYPH_BOTTOM = (255, 205, 90)


def _paste_left(strip, layer, top):
    """The layer at the left end of a row, centred on it from top to bottom; over pure black,
    which the game draws as see-through."""
    strip.paste(layer, (2, top + (ROW_H - layer.height) // 2), layer)


def word_rows(pairs, name, lang):
    """A strip of rows, one (Japanese, English) pair's words each, in one language."""
    strip = Image.new("RGB", (ROW_W, ROW_H * len(pairs)), (0, 0, 0))
    for row, pair in enumerate(pairs):
        layer = text_layer(wording.pick(pair, lang), WORD_SIZE, FILL_TOP, FILL_BOTTOM,
                           stroke=INK, stroke_width=1, pad=2)
        _paste_left(strip, fit_layer(layer, ROW_W - 4, ROW_H), row * ROW_H)
    save_png(strip, wording.sibling(name, lang))


def _glyph(ch):
    """One glyph on the cell's baseline, so that a comma sits low and a hyphen midway;
    squeezed from side to side where it is wider than its cell."""
    f = font(GLYPH_SIZE)
    wide = GLYPH_W * 2
    mask = Image.new("L", (wide, GLYPH_H), 0)
    outline = Image.new("L", (wide, GLYPH_H), 0)
    origin = (wide // 2, GLYPH_BASELINE)
    ImageDraw.Draw(outline).text(origin, ch, font=f, fill=255, anchor="ms", stroke_width=1,
                                 stroke_fill=255)
    ImageDraw.Draw(mask).text(origin, ch, font=f, fill=255, anchor="ms")
    glyph = Image.new("RGBA", (wide, GLYPH_H), (0, 0, 0, 0))
    glyph.paste(Image.new("RGB", (wide, GLYPH_H), INK), (0, 0), outline)
    glyph.paste(vertical_gradient((wide, GLYPH_H), [(0, GLYPH_TOP), (1, GLYPH_BOTTOM)]), (0, 0),
                mask)
    left, _, right, _ = outline.getbbox()
    glyph = glyph.crop((left, 0, right, GLYPH_H))
    if glyph.width > GLYPH_W:
        glyph = glyph.resize((GLYPH_W, GLYPH_H), Image.LANCZOS)
    return glyph


def glyphs():
    strip = Image.new("RGB", (GLYPH_W * GLYPH_COUNT, GLYPH_H), (0, 0, 0))
    for i in range(1, GLYPH_COUNT):  # the first, the space, stays empty
        glyph = _glyph(chr(FIRST_GLYPH + i))
        strip.paste(glyph, (i * GLYPH_W + (GLYPH_W - glyph.width) // 2, 0), glyph)
    save_png(strip, "文字.png")


def extra_glyphs():
    strip = Image.new("RGB", (GLYPH_W * len(EXTRA_GLYPHS), GLYPH_H), (0, 0, 0))
    for i, ch in enumerate(EXTRA_GLYPHS):
        glyph = _glyph(ch)
        strip.paste(glyph, (i * GLYPH_W + (GLYPH_W - glyph.width) // 2, 0), glyph)
    save_png(strip, "欧文字.png")


def build():
    for lang in wording.LANGUAGES:
        word_rows(wording.SETTINGS_WORDS, "設定.png", lang)
    glyphs()
    extra_glyphs()
