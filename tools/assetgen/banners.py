"""Event banners (360 by 80, drawn opaque at the right of the well), the three
words of the interjection gag and the secret plate that hides the preview."""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from . import wording
from .common import (INK, fit_layer, font, lighten, mix, paste_center, rng, save_bmp, save_png, shade,
                     snowflake, text_layer)

BW, BH = 360, 80


def _plate(accent, seed):
    """The common banner plate: a navy gradient, faint snow, a rim in the
    event's accent colour."""
    t = np.linspace(0, 1, BH, dtype=np.float32)[:, None, None]
    top = np.array(mix((22, 34, 86), accent, 0.18), np.float32)
    bot = np.array((6, 10, 32), np.float32)
    arr = top * (1 - t) + bot * t
    arr = np.broadcast_to(arr, (BH, BW, 3)).copy()
    # A soft glow of the accent behind the middle.
    yy, xx = np.mgrid[0:BH, 0:BW].astype(np.float32)
    g = np.exp(-(((xx - BW / 2) / (BW * 0.32)) ** 2 + ((yy - BH / 2) / (BH * 0.45)) ** 2))
    arr += g[..., None] * np.array(accent, np.float32) * 0.22
    img = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB")
    d = ImageDraw.Draw(img)
    r = rng(seed)
    for _ in range(40):
        x, y = r.uniform(4, BW - 4), r.uniform(4, BH - 4)
        s = r.choice((0.6, 0.8, 1.0, 1.4))
        d.ellipse([x - s, y - s, x + s, y + s], fill=mix((40, 60, 120), (230, 240, 255), r.random() * 0.6))
    for cx in (22, BW - 22):
        snowflake(d, cx, BH / 2, 11, mix(accent, (255, 255, 255), 0.45), width=2)
    d.rectangle([0, 0, BW - 1, BH - 1], outline=shade(accent, 0.45), width=1)
    d.rectangle([1, 1, BW - 2, BH - 2], outline=accent, width=3)
    d.rectangle([5, 5, BW - 6, BH - 6], outline=lighten(accent, 0.55), width=1)
    return img


def _chars(text, size, fill_top, fill_bottom, accent, offsets=None, angles=None, colours=None,
           gap=0):
    """Lay out a word character by character so that single characters can be
    nudged, turned or coloured (the per-character lists repeat over a longer
    word); returns one RGBA layer."""
    layers = []
    for i, ch in enumerate(text):
        ft, fb = colours[i % len(colours)] if colours else (fill_top, fill_bottom)
        lay = text_layer(ch, size, ft, fb, stroke=INK, stroke_width=4,
                         glow=accent, glow_radius=3)
        if angles:
            lay = lay.rotate(angles[i % len(angles)], resample=Image.BICUBIC, expand=True)
        layers.append(lay)
    f = font(size)
    advances = [f.getlength(ch) for ch in text]
    width = int(sum(advances) + gap * (len(text) - 1)) + 40
    height = size + 60
    out = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    x = 20
    for i, (lay, adv) in enumerate(zip(layers, advances)):
        ox, oy = offsets[i % len(offsets)] if offsets else (0, 0)
        tmp = Image.new("RGBA", out.size, (0, 0, 0, 0))
        tmp.paste(lay, (int(x + adv / 2 - lay.width / 2 + ox), int(height / 2 - lay.height / 2 + oy)))
        out.alpha_composite(tmp)
        x += adv + gap
    return out.crop(out.getbbox())


def banner(text, accent, fill_top, fill_bottom=None, size=54, seed=0, max_w=290, decorate=None,
           **kw):
    img = _plate(accent, seed)
    if decorate:
        decorate(img)
    word = _chars(text, size, fill_top, fill_bottom or fill_top, accent, **kw)
    if word.width > max_w or word.height > BH - 8:
        s = min(max_w / word.width, (BH - 8) / word.height)
        word = word.resize((int(word.width * s), int(word.height * s)), Image.LANCZOS)
    paste_center(img, word, (BW / 2, BH / 2))
    return img


def _hazard_banner(text, accent, fill_top, fill_bottom, size, seed):
    img = _plate(accent, seed)
    stripes = Image.new("RGB", (40, BH - 12), (250, 206, 30))
    d = ImageDraw.Draw(stripes)
    for k in range(-6, 8):
        x = k * 14
        d.polygon([(x, BH - 12), (x + 7, BH - 12), (x + 7 + BH - 12, 0), (x + BH - 12, 0)],
                  fill=(26, 24, 34))
    img.paste(stripes, (6, 6))
    img.paste(stripes, (BW - 46, 6))
    d = ImageDraw.Draw(img)
    d.rectangle([1, 1, BW - 2, BH - 2], outline=accent, width=3)
    word = _lines([_chars(w, size, fill_top, fill_bottom, accent) for w in text.split()])
    s = min(262 / word.width, (BH - 10) / word.height, 1.0)
    if s < 1.0:
        word = word.resize((int(word.width * s), int(word.height * s)), Image.LANCZOS)
    paste_center(img, word, (BW / 2, BH / 2))
    return img


def _lines(layers, overlap=0.3):
    """Words one under the other, centred, each line overlapping the one above by a share of
    its height (the layers carry their glow's margin); one word is itself."""
    if len(layers) == 1:
        return layers[0]
    steps = [int(lay.height * (1 - overlap)) for lay in layers[:-1]]
    out = Image.new("RGBA", (max(lay.width for lay in layers), sum(steps) + layers[-1].height),
                    (0, 0, 0, 0))
    y = 0
    for lay, step in zip(layers, steps + [0]):
        out.alpha_composite(lay, ((out.width - lay.width) // 2, y))
        y += step
    return out


def _splashes(img, seed):
    """Paint splats round the edge of the paint banner."""
    r = rng(seed)
    d = ImageDraw.Draw(img)
    colours = [(226, 38, 52), (252, 128, 22), (250, 218, 40), (118, 206, 46), (70, 204, 240),
               (42, 78, 224), (156, 62, 208)]
    for i in range(14):
        side = i % 2
        x = r.uniform(40, 84) if side == 0 else r.uniform(276, 320)
        y = r.uniform(10, 70)
        c = colours[i % len(colours)]
        rr = r.uniform(3, 7)
        d.ellipse([x - rr, y - rr, x + rr, y + rr], fill=c)
        for _ in range(4):
            a = r.uniform(0, 6.28)
            dd = rr + r.uniform(2, 6)
            s = r.uniform(1, 2.2)
            d.ellipse([x + dd * math.cos(a) - s, y + dd * math.sin(a) - s,
                       x + dd * math.cos(a) + s, y + dd * math.sin(a) + s], fill=c)
    return img


# The look of each banner: (accent, fill top, fill bottom, banner() options).
# Per-character options (offsets, angles, colours) repeat over longer words.
W = (255, 255, 255)
STYLES = {
    "mu.png": ((120, 150, 200), (240, 246, 255), (170, 190, 225), dict(size=60, seed=1)),
    "1up.png": ((60, 200, 90), (230, 255, 220), (110, 230, 110), dict(seed=2)),
    "suka.png": ((150, 140, 170), (235, 230, 245), (170, 160, 190),
                 dict(size=60, seed=3, offsets=[(0, -3), (0, 5)], angles=[6, -8])),
    "1tahi.png": ((130, 110, 230), (235, 230, 255), (160, 140, 250), dict(seed=4)),
    "AKAkesi.png": ((230, 50, 60), (255, 220, 220), (255, 70, 80), dict(seed=5)),
    "AOkesi.png": ((60, 110, 255), (220, 235, 255), (90, 140, 255), dict(seed=6)),
    "KIsyoumetu.png": ((240, 200, 30), (255, 252, 210), (255, 214, 40), dict(seed=7)),
    "tamakesi.png": ((170, 200, 240), W, (200, 220, 250), dict(seed=8)),
    "Mukaiten.png": ((240, 140, 40), (255, 235, 200), (255, 150, 50), dict(seed=10)),
    "Ibitu.png": ((200, 90, 200), (255, 225, 255), (220, 120, 230),
                  dict(seed=11, offsets=[(-4, 6), (2, -6), (6, 4)], angles=[14, -10, 22],
                       size=56)),
    "lvup.png": ((250, 190, 40), (255, 250, 200), (255, 190, 30), dict(seed=12)),
    "penki.png": ((90, 200, 240), W, W,
                  dict(seed=13, size=58, decorate=lambda img: _splashes(img, 13),
                       colours=[((255, 200, 200), (240, 50, 60)),
                                ((255, 240, 190), (250, 200, 30)),
                                ((210, 255, 210), (80, 200, 80))])),
    "spinspin.png": ((60, 220, 230), (220, 255, 255), (80, 220, 240),
                     dict(seed=14, angles=[-12, 0, 12])),
    "jikochu.png": ((240, 80, 170), (255, 225, 240), (255, 100, 180), dict(seed=15)),
    "mujuryoku.png": ((150, 130, 255), (240, 235, 255), (180, 170, 255),
                      dict(seed=16, offsets=[(0, -5), (0, 3), (0, -3)], angles=[-6, 4, 8])),
    "sayuu.png": ((80, 200, 200), (225, 255, 250), (100, 230, 220), dict(seed=17)),
    "bakudan.png": ((255, 110, 30), (255, 240, 120), (255, 60, 20), dict(size=60, seed=18)),
}
HAZARD = "OOyukidarumakeihou.png"
HAZARD_STYLE = ((240, 60, 50), (255, 240, 120), (255, 150, 40), 46, 9)


# English words tilt less (a turned Latin letter reads as another one sooner than a kana
# does), and white capitals on a pale glow need a deeper foot to stand out.
ENGLISH_OPTIONS = {
    "Ibitu.png": dict(offsets=[(-2, 3), (1, -3), (3, 2)], angles=[7, -5, 9]),
    "tamakesi.png": dict(fill_bottom=(140, 180, 240)),
    # Turned capitals touch where kana do not (the I and N of SPIN).
    "spinspin.png": dict(gap=7),
}


def event_banners(lang):
    out = {}
    for name, pair in wording.BANNERS.items():
        text = wording.pick(pair, lang)
        if name == HAZARD:
            out[name] = _hazard_banner(text, *HAZARD_STYLE)
        else:
            accent, top, bottom, options = STYLES[name]
            options = {"fill_bottom": bottom, **options}
            if lang == "en":
                options.update(ENGLISH_OPTIONS.get(name, {}))
            out[name] = banner(text, accent, top, **options)
    for name, img in out.items():
        save_png(img, wording.sibling(name, lang))
    return out


# --- interjection gag -------------------------------------------------------------


def _gag_layer(text):
    """One part of the interjection, unscaled: yellow to orange, a dark red
    outline and a white rim, laid on a fixed canvas so the three parts share
    one baseline."""
    f = font(96)
    width = max(300, int(f.getlength(text)) + 60)
    canvas = Image.new("RGBA", (width, 180), (0, 0, 0, 0))
    x = width / 2 - f.getlength(text) / 2
    # Lay the fill, outline and rim from the same origin.
    for sw, colour in ((12, (255, 255, 255)), (7, (120, 10, 30))):
        m = Image.new("L", canvas.size, 0)
        ImageDraw.Draw(m).text((x, 20), text, font=f, fill=255, stroke_width=sw, stroke_fill=255)
        layer = Image.new("RGBA", canvas.size, colour + (0,))
        layer.putalpha(m)
        canvas.alpha_composite(layer)
    m = Image.new("L", canvas.size, 0)
    ImageDraw.Draw(m).text((x, 20), text, font=f, fill=255)
    top, bottom = 40, 150
    grad = np.zeros((canvas.height, canvas.width, 3), np.float32)
    t = np.clip((np.arange(canvas.height) - top) / (bottom - top), 0, 1)[:, None, None]
    grad[:] = np.array((255, 250, 150), np.float32) * (1 - t) + np.array((255, 130, 20), np.float32) * t
    layer = Image.fromarray(grad.astype(np.uint8), "RGB").convert("RGBA")
    layer.putalpha(m)
    canvas.alpha_composite(layer)
    return canvas


GAG_WIDTH = 200
# A word too wide for a picture of a given height may be narrowed to this share
# of its height's scale before the whole word shrinks.
GAG_CONDENSE = 0.78


# English words leave the banner behind them to show through between and around their
# letters, where the wide kana cover it: they stand on plates that meet edge to edge.
GAG_PLATE = (24, 36, 104)
GAG_PLATE_RIM = (255, 255, 255)


def _plate_behind(frame):
    """A plate over the picture's whole width and nearly its whole height: side by
    side, the three cover the banner slot; its rounded corners lie above and below it."""
    d = ImageDraw.Draw(frame)
    d.rounded_rectangle([0, 3, frame.width - 1, frame.height - 4], 10, fill=GAG_PLATE + (255,),
                        outline=GAG_PLATE_RIM + (255,), width=3)


def gag_words(lang, height=None):
    """The three parts at one scale and one height, each at most 200 wide, on
    pure black (English ones on plates); height, when given, is the pictures'
    height (so that the English ones match the Japanese)."""
    layers = [_gag_layer(wording.pick(pair, lang)) for pair in wording.GAG.values()]
    boxes = [lay.getbbox() for lay in layers]
    top = min(b[1] for b in boxes) - 2
    bottom = max(b[3] for b in boxes) + 2
    widest = max(b[2] - b[0] for b in boxes)
    room = GAG_WIDTH - 6
    scale_x = scale_y = min(1.0, room / widest)
    if height is not None:
        scale_y = min(1.0, room / widest / GAG_CONDENSE, (height - 6) / (bottom - top))
        scale_x = min(scale_y, room / widest)
    out = []
    for lay, box in zip(layers, boxes):
        part = lay.crop((box[0], top, box[2], bottom))
        part = part.resize((int(part.width * scale_x), int(part.height * scale_y)), Image.LANCZOS)
        frame = Image.new("RGBA", (GAG_WIDTH, height or part.height + 6), (0, 0, 0, 0))
        if lang == "en":
            _plate_behind(frame)
        frame.alpha_composite(part, ((GAG_WIDTH - part.width) // 2,
                                     (frame.height - part.height) // 2))
        out.append(_opaque_on_black(frame))
    return out


def _opaque_on_black(rgba, threshold=60):
    arr = np.asarray(rgba).astype(np.float32)
    a = arr[..., 3:4] / 255.0
    rgb = np.clip(np.round(arr[..., :3] * a), 0, 255).astype(np.uint8)
    keep = arr[..., 3] >= threshold
    rgb[keep] = np.maximum(rgb[keep], 1)
    rgb[~keep] = 0
    return Image.fromarray(rgb, "RGB")


def secret_plate(lang):
    """ひみつ (secret): a small dark plate with a frosty rim, 160 by 100."""
    w, h = 160, 100
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([2, 2, w - 3, h - 3], 14, fill=(20, 26, 66), outline=(176, 208, 246),
                        width=3)
    d.rounded_rectangle([8, 8, w - 9, h - 9], 10, outline=(90, 120, 200), width=1)
    r = rng(21)
    for _ in range(22):
        x, y = r.uniform(14, w - 14), r.uniform(14, h - 14)
        d.ellipse([x - 1, y - 1, x + 1, y + 1], fill=(120, 150, 210))
    word = text_layer(wording.pick(wording.SECRET, lang), 38, (255, 230, 250), (255, 130, 190),
                      stroke=INK, stroke_width=3,
                      glow=(240, 90, 170), glow_radius=3)
    paste_center(img, fit_layer(word, w - 24, h), (w / 2, 42))
    marks = text_layer("？ ？ ？", 18, (255, 240, 160), (250, 190, 60), stroke=INK, stroke_width=2)
    paste_center(img, marks, (w / 2, 76))
    return _opaque_on_black(img)


def build():
    height = None
    for lang in wording.LANGUAGES:
        event_banners(lang)
        words = gag_words(lang, height)
        height = words[0].height
        for name, img in zip(wording.GAG, words):
            save_bmp(img, wording.sibling(name, lang))
        save_bmp(secret_plate(lang), wording.sibling("himitu.bmp", lang))
