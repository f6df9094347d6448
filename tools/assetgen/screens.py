"""Full-screen pictures: the playing background with its panel labels, the
title screen and the game-over overlay."""

from PIL import Image, ImageDraw, ImageFilter

from . import cells, scenery, wording
from .common import (INK, fit_layer, font, mix, paste_center, save_bmp, save_jpg, save_png,
                     snowflake, text_layer)

W, H = 640, 480

# Where the game puts things on the playing screen.
WELL = (30, 30, 250, 430)            # widest well (11 columns) with its frame around it
PANEL = (258, 40, 626, 452)
LEVEL_Y, SCORE_Y, LINES_Y = 100, 140, 181
LABEL_X = 282
PREVIEW_BOX = (380, 326, 580, 440)   # next-piece preview and the secret picture
NEXT_LEFT = 440                      # the left end of the NEXT heading above it
HINT_Y, HINT_CLEARANCE = 300, 8      # the game-over screen's Enter hint

LABEL_TOP = (255, 255, 255)
LABEL_BOTTOM = (170, 214, 255)
LABEL_GLOW = (60, 130, 230)


def _label(text, size=25):
    return text_layer(text, size, LABEL_TOP, LABEL_BOTTOM, stroke=(14, 30, 80), stroke_width=2,
                      glow=LABEL_GLOW, glow_radius=3, spacing=2)


def _frosted_panel(img, box, radius=14):
    """A dark translucent panel with a frosty rim, over the scene."""
    x0, y0, x1, y1 = box
    base = img.convert("RGBA")
    shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle([x0 + 4, y0 + 6, x1 + 4, y1 + 6], radius,
                                             fill=(0, 0, 10, 110))
    base.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(5)))
    glass = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(glass)
    d.rounded_rectangle(box, radius, fill=(8, 14, 40, 200))
    d.rounded_rectangle(box, radius, outline=(176, 208, 246, 255), width=2)
    d.rounded_rectangle([x0 + 4, y0 + 4, x1 - 4, y1 - 4], radius - 4,
                        outline=(90, 130, 200, 120), width=1)
    base.alpha_composite(glass)
    return base.convert("RGB")


def _inset(img, box, radius=6):
    """A recessed display for the numbers."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    d.rounded_rectangle(box, radius, fill=(2, 6, 22, 230))
    d.rounded_rectangle(box, radius, outline=(70, 100, 160, 255), width=1)
    base = img.convert("RGBA")
    base.alpha_composite(layer)
    return base.convert("RGB")


def _dotted(d, x0, x1, y, colour):
    for x in range(int(x0), int(x1), 6):
        d.rectangle([x, y, x + 1, y + 1], fill=colour)


def background():
    img = scenery.sky((W, H), seed=11, stars=200, moon=(602, 24, 14))
    scenery.hills(img, 440, seed=12, layers=3)
    for x, hgt in ((12, 60), (252, 44), (630, 52)):
        scenery.pine(img, x, 466, hgt)
    img = scenery.falling_snow(img, seed=13, count=220)
    img = _frosted_panel(img, PANEL)

    # Small logo in the top strip, right of the well.
    logo = text_layer("ガルボンドだってさ", 20, (255, 255, 255), (190, 220, 255),
                      stroke=(14, 30, 80), stroke_width=2, glow=LABEL_GLOW, glow_radius=3)
    paste_center(img, logo, (442, 20))

    # Number displays: level digit at (480, 100) 30 by 60; score digits 24 by 48
    # centred on x 460..580 at y 140; lines digits on x 520..580 at y 180.
    img = _inset(img, (462, 68, 498, 132))
    img = _inset(img, (444, 117, 596, 161))
    img = _inset(img, (504, 163, 596, 202))
    d = ImageDraw.Draw(img)
    for text, y, right in (("LEVEL", LEVEL_Y, 456), ("SCORE", SCORE_Y, 438),
                           ("LINES", LINES_Y, 498)):
        lab = _label(text)
        paste_center(img, lab, (LABEL_X + lab.width / 2, y))
        _dotted(d, LABEL_X + lab.width + 8, right, y + 1, (90, 130, 200))

    # The event banner covers y 210..290, x 260..620.
    d.rounded_rectangle([260, 208, 620, 292], 4, fill=(6, 10, 30), outline=(90, 130, 200))

    # Next-piece preview.
    lab = _label("NEXT")
    paste_center(img, lab, ((PREVIEW_BOX[0] + PREVIEW_BOX[2]) / 2, 309))
    img = _inset(img, PREVIEW_BOX, radius=10)
    d = ImageDraw.Draw(img)
    for cx, cy in ((PREVIEW_BOX[0] + 10, PREVIEW_BOX[1] + 10), (PREVIEW_BOX[2] - 10, PREVIEW_BOX[1] + 10),
                   (PREVIEW_BOX[0] + 10, PREVIEW_BOX[3] - 10), (PREVIEW_BOX[2] - 10, PREVIEW_BOX[3] - 10)):
        snowflake(d, cx, cy, 5, (80, 110, 170))
    for cx in (300, 584):
        snowflake(d, cx, 309, 8, (150, 190, 240), width=2)
    save_jpg(img, "gamegamen.jpg", quality=92)
    return img


# --- fake error screen --------------------------------------------------------------

def _button(d, box, text, default=False):
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=(228, 230, 234), outline=(120, 124, 134))
    d.line([(x0 + 1, y0 + 1), (x1 - 1, y0 + 1)], fill=(252, 252, 252))
    if default:
        d.rectangle([x0 - 2, y0 - 2, x1 + 2, y1 + 2], outline=(40, 110, 210), width=2)
    f = font(13, bold=False)
    tw = f.getlength(text)
    d.text(((x0 + x1) / 2 - tw / 2, (y0 + y1) / 2 - 10), text, font=f, fill=(20, 20, 24))


def _title_bar(img, text, height, colours):
    d = ImageDraw.Draw(img)
    w = img.width
    for y in range(height):
        d.line([(0, y), (w, y)], fill=mix(colours[0], colours[1], y / max(1, height - 1)))
    f = font(13, bold=True)
    d.text((10, height / 2 - 10), text, font=f, fill=(255, 255, 255))
    return d


def fake_error_dialog(lang):
    """A made-up system dialog announcing a crash, 480 by 300."""
    words = wording.ERROR_DIALOG[lang]
    w, h = 480, 300
    img = Image.new("RGB", (w, h), (238, 239, 242))
    d = _title_bar(img, words["caption"], 28, ((52, 66, 104), (36, 46, 76)))
    d.rectangle([w - 40, 0, w - 1, 27], fill=(196, 44, 44))
    d.line([(w - 26, 8), (w - 14, 20)], fill=(255, 255, 255), width=2)
    d.line([(w - 26, 20), (w - 14, 8)], fill=(255, 255, 255), width=2)
    d.rectangle([0, 0, w - 1, h - 1], outline=(60, 70, 96))
    # Stop icon: a red disc with a white cross.
    d.ellipse([20, 46, 68, 94], fill=(150, 20, 24))
    d.ellipse([22, 48, 66, 92], fill=(218, 44, 44))
    d.line([(34, 60), (54, 80)], fill=(255, 255, 255), width=6)
    d.line([(34, 80), (54, 60)], fill=(255, 255, 255), width=6)
    fb = font(16, bold=True)
    fr = font(13, bold=False)
    d.text((84, 44), words["headline"], font=fb, fill=(24, 24, 30))
    y = 70
    for ln in words["lines"]:
        d.text((84, y), ln, font=fr, fill=(40, 40, 48))
        y += 20
    # Details box.
    d.rectangle([84, 116, w - 20, 196], fill=(255, 255, 255), outline=(150, 154, 166))
    y = 122
    for key, value in words["details"]:
        d.text((92, y), key, font=font(12, bold=False), fill=(60, 64, 76))
        d.text((160, y), ":", font=font(12, bold=False), fill=(60, 64, 76))
        d.text((170, y), value, font=font(12, bold=False), fill=(60, 64, 76))
        y += 18
    # Progress bar.
    d.text((20, 206), words["progress"], font=fr, fill=(40, 40, 48))
    d.rectangle([20, 228, w - 20, 242], fill=(255, 255, 255), outline=(150, 154, 166))
    d.rectangle([22, 230, 22 + int((w - 44) * 0.42), 240], fill=(60, 160, 80))
    d.line([(0, 254), (w, 254)], fill=(210, 212, 218))
    more, restart, close = words["buttons"]
    _button(d, (w - 300, 264, w - 212, 290), more)
    _button(d, (w - 202, 264, w - 114, 290), restart)
    _button(d, (w - 104, 264, w - 20, 290), close, default=True)
    save_jpg(img, wording.sibling("image02.jpg", lang), quality=94)
    return img


def fake_error_panel(lang):
    """A small made-up warning window beside the dialog, 120 by 160."""
    words = wording.ERROR_PANEL[lang]
    w, h = 120, 160
    img = Image.new("RGB", (w, h), (252, 246, 222))
    d = _title_bar(img, words["caption"], 24, ((170, 40, 30), (120, 24, 20)))
    d.text((w - 20, 2), "×", font=font(13, bold=True), fill=(255, 255, 255))
    d.rectangle([0, 0, w - 1, h - 1], outline=(110, 30, 24))
    # Warning triangle.
    d.polygon([(60, 34), (92, 88), (28, 88)], fill=(80, 60, 10))
    d.polygon([(60, 40), (87, 85), (33, 85)], fill=(250, 200, 30))
    d.rectangle([57, 54, 63, 72], fill=(40, 30, 10))
    d.rectangle([57, 76, 63, 81], fill=(40, 30, 10))
    f = font(12, bold=True)
    for i, ln in enumerate(words["lines"]):
        tw = f.getlength(ln)
        d.text((w / 2 - tw / 2, 94 + i * 17), ln, font=f, fill=(60, 30, 20))
    _button(d, (30, 132, 90, 152), "OK", default=True)
    save_png(img, wording.sibling("error.png", lang))
    return img


# --- title -------------------------------------------------------------------------

def _stack(img, x, base_y, pattern, names, cell=32):
    """Blocks at a larger size for the title scenery; pattern rows top to bottom,
    each digit an index into names."""
    for j, row in enumerate(pattern):
        for i, ch in enumerate(row):
            if ch == ".":
                continue
            tile = cells.named_block(names[int(ch)]).resize((cell, cell), Image.NEAREST)
            img.paste(tile, (x + i * cell, base_y - (len(pattern) - j) * cell))


def title(lang):
    """The game's name stays in Japanese in both languages; the key panel is in
    the player's language."""
    img = scenery.sky((W, H), seed=31, stars=240, moon=(560, 70, 26))
    scenery.hills(img, 420, seed=32, layers=3)
    for x, hgt in ((40, 90), (92, 64), (604, 84)):
        scenery.pine(img, x, 452, hgt)
    names = list(cells.BLOCK_COLOURS)
    _stack(img, 130, 456, [".011", "2233", "4455"], names, cell=22)
    _stack(img, 414, 456, ["66.0", "5600", "5512"], names, cell=22)
    scenery.snowman(img, 540, 462, scale=0.8)
    img = scenery.falling_snow(img, seed=33, count=200)

    # Title: ガルボンド big, だってさ tilted beside it, then ver1.2.
    main = text_layer("ガルボンド", 92, (255, 255, 255), (150, 210, 255), stroke=(16, 30, 90),
                      stroke_width=7, glow=(80, 150, 255), glow_radius=6, spacing=-2,
                      shadow=(0, 0, 20), shadow_offset=(4, 5))
    paste_center(img, main, (320, 100))
    sub = text_layer("だってさ", 56, (255, 236, 150), (255, 150, 60), stroke=(110, 20, 30),
                     stroke_width=5, glow=(255, 120, 60), glow_radius=4)
    sub = sub.rotate(6, resample=Image.BICUBIC, expand=True)
    paste_center(img, sub, (370, 178))
    ver = text_layer("ver1.2", 20, (255, 255, 255), (200, 220, 255), stroke=(16, 30, 90),
                     stroke_width=2)
    paste_center(img, ver, (524, 196))
    if lang == "en":
        # The name in letters an English reader can read, beside the Japanese logo.
        name = text_layer(wording.ROMANISED_NAME, 30, (255, 255, 255), (150, 210, 255),
                          stroke=(16, 30, 90), stroke_width=3, glow=(80, 150, 255),
                          glow_radius=4)
        paste_center(img, name, (172, 178))

    press = text_layer("Press Enter", 34, (255, 255, 255), (200, 230, 255), stroke=(16, 30, 90),
                       stroke_width=3, glow=(120, 190, 255), glow_radius=5, spacing=1)
    paste_center(img, press, (320, 262))

    # Controls: every name at its full size, the longest (the N key's) too.
    box = (120, 288, 520, 384)
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).rounded_rectangle(box, 12, fill=(6, 12, 40, 190),
                                            outline=(176, 208, 246, 255), width=2)
    base = img.convert("RGBA")
    base.alpha_composite(layer)
    img = base.convert("RGB")
    for k, (key, *labels) in enumerate(wording.KEYS):
        what = wording.pick(labels, lang)
        cx = 140 + (k % 2) * 160
        cy = 313 + (k // 2) * 46
        kl = text_layer(key, 22, (255, 240, 160), (255, 200, 80), stroke=(40, 20, 10),
                        stroke_width=2)
        wl = text_layer(what, 20, (255, 255, 255), (210, 225, 255), stroke=(16, 30, 90),
                        stroke_width=2)
        # A key cap behind the key name.
        d = ImageDraw.Draw(img)
        kw = max(34, kl.width + 14)
        wl = fit_layer(wl, box[2] - 8 - (cx + kw + 12), wl.height)
        d.rounded_rectangle([cx, cy - 15, cx + kw, cy + 15], 6, fill=(40, 56, 110),
                            outline=(150, 180, 230))
        paste_center(img, kl, (cx + kw / 2, cy))
        paste_center(img, wl, (cx + kw + 12 + wl.width / 2, cy))
    save_jpg(img, wording.sibling("title.jpg", lang), quality=92)
    return img


# --- game over -----------------------------------------------------------------------

def game_over(lang):
    """がめおべら (a playful "game over") over pure black: the final board
    shows through everywhere else."""
    text = wording.pick(wording.GAME_OVER, lang)
    hint_text = wording.pick(wording.GAME_OVER_HINT, lang)
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    word = text_layer(text, 104, (255, 236, 236), (255, 80, 90), stroke=(80, 0, 16),
                      stroke_width=8, spacing=-4)
    rim = text_layer(text, 104, (255, 255, 255), stroke=(255, 255, 255), stroke_width=13,
                     spacing=-4)
    paste_center(img, rim, (320, 210))
    paste_center(img, word, (320, 210))
    hint = text_layer(hint_text, 26, (255, 255, 255), (200, 225, 255),
                      stroke=(16, 30, 90), stroke_width=4)
    hint_rim = text_layer(hint_text, 26, (255, 255, 255), stroke=(255, 255, 255),
                          stroke_width=6)
    # Under the big word, clear of the playing screen's NEXT heading and preview box.
    centre = (min(W / 2, NEXT_LEFT - HINT_CLEARANCE - hint_rim.width / 2), HINT_Y)
    paste_center(img, hint_rim, centre)
    paste_center(img, hint, centre)
    # A few snowflakes for decoration.
    d = ImageDraw.Draw(img)
    for x, y, r in ((52, 150, 14), (606, 392, 16), (96, 300, 10), (560, 296, 11),
                    (320, 92, 9), (180, 370, 8), (470, 372, 8)):
        snowflake(d, x, y, r + 1.5, (20, 40, 90, 255), width=5)
        snowflake(d, x, y, r, (235, 245, 255, 255), width=3)
    arr = img
    from .banners import _opaque_on_black
    out = _opaque_on_black(arr, threshold=90)
    save_bmp(out, wording.sibling("がめおべら.bmp", lang))
    return out


def build():
    background()
    for lang in wording.LANGUAGES:
        fake_error_dialog(lang)
        fake_error_panel(lang)
        title(lang)
        game_over(lang)
