"""Shared helpers for the picture generators: output paths, fonts, colours,
text with outlines, gradients and the writers for BMP, PNG and JPEG."""

import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from . import wording

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
PICTURES = os.path.join(ASSETS, "画像")
SOUNDS = os.path.join(ASSETS, "サウンド")

FONT_DIR = "/usr/share/fonts/opentype/noto"
FONT_BOLD = os.path.join(FONT_DIR, "NotoSansCJK-Bold.ttc")
FONT_REGULAR = os.path.join(FONT_DIR, "NotoSansCJK-Regular.ttc")
# Face 0 of the Noto CJK collections is the Japanese one.
JP_FACE = 0

# Outlines are never pure black: (0, 0, 0) is see-through when the game draws
# a BMP with transparency.
INK = (12, 14, 30)

_font_cache = {}


def font(size, bold=True):
    key = (size, bold)
    if key not in _font_cache:
        path = FONT_BOLD if bold else FONT_REGULAR
        _font_cache[key] = ImageFont.truetype(path, size, index=JP_FACE)
    return _font_cache[key]


def ensure_dirs():
    os.makedirs(os.path.join(PICTURES, wording.ENGLISH_FOLDER), exist_ok=True)
    os.makedirs(SOUNDS, exist_ok=True)


def picture_path(name):
    return os.path.join(PICTURES, name)


def save_bmp(img, name):
    """24-bit uncompressed BMP."""
    img.convert("RGB").save(picture_path(name), format="BMP")


def save_png(img, name):
    """Opaque RGB PNG (the game draws banners without transparency)."""
    img.convert("RGB").save(picture_path(name), format="PNG", optimize=True)


def save_jpg(img, name, quality=90):
    """Baseline JPEG."""
    img.convert("RGB").save(picture_path(name), format="JPEG", quality=quality,
                            progressive=False, optimize=True, subsampling=0)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(x, y, t))) for x, y in zip(c1, c2))


def shade(c, f):
    """Darken (f < 1) or keep a colour, clamped to 0..255."""
    return tuple(max(0, min(255, int(round(x * f)))) for x in c)


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def no_black(img):
    """Lift every exact (0, 0, 0) pixel to (1, 1, 1), for layers whose black
    must stay visible."""
    px = img.load()
    w, h = img.size
    for y in range(h):
        for x in range(w):
            p = px[x, y]
            if p[:3] == (0, 0, 0):
                px[x, y] = (1, 1, 1) + tuple(p[3:])
    return img


def vertical_gradient(size, stops):
    """An RGB image filled with a vertical gradient through the given
    (position 0..1, colour) stops."""
    w, h = size
    img = Image.new("RGB", size)
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                u = 0.0 if p1 == p0 else (t - p0) / (p1 - p0)
                d.line([(0, y), (w, y)], fill=mix(c0, c1, u))
                break
    return img


def text_layer(text, size, fill_top, fill_bottom=None, stroke=INK, stroke_width=0,
               shadow=None, shadow_offset=(0, 0), glow=None, glow_radius=0,
               bold=True, spacing=0, pad=None):
    """Render text into a tightly cropped RGBA layer: a vertical gradient fill,
    an outline of stroke_width pixels, an optional drop shadow and glow.
    spacing adds pixels between characters."""
    f = font(size, bold)
    if fill_bottom is None:
        fill_bottom = fill_top
    if pad is None:
        pad = stroke_width + max(abs(shadow_offset[0]), abs(shadow_offset[1])) + glow_radius * 2 + 4
    # Lay out character by character so that spacing can be set.
    advances = []
    for ch in text:
        advances.append(f.getlength(ch))
    total = sum(advances) + spacing * (len(text) - 1)
    asc, desc = f.getmetrics()
    w = int(math.ceil(total)) + 2 * pad
    h = asc + desc + 2 * pad

    def draw_text(draw, fill, sw=0, sfill=None, off=(0, 0)):
        x = pad + off[0]
        for ch, adv in zip(text, advances):
            draw.text((x, pad + off[1]), ch, font=f, fill=fill,
                      stroke_width=sw, stroke_fill=sfill)
            x += adv + spacing

    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))

    if glow is not None and glow_radius > 0:
        gm = Image.new("L", (w, h), 0)
        draw_text(ImageDraw.Draw(gm), 255, stroke_width + glow_radius, 255)
        gm = gm.filter(ImageFilter.GaussianBlur(glow_radius))
        layer = Image.new("RGBA", (w, h), glow + (0,))
        layer.putalpha(gm)
        out = Image.alpha_composite(out, layer)

    if shadow is not None:
        sm = Image.new("L", (w, h), 0)
        draw_text(ImageDraw.Draw(sm), 255, stroke_width, 255, shadow_offset)
        layer = Image.new("RGBA", (w, h), shadow + (0,))
        layer.putalpha(sm)
        out = Image.alpha_composite(out, layer)

    if stroke_width > 0:
        om = Image.new("L", (w, h), 0)
        draw_text(ImageDraw.Draw(om), 255, stroke_width, 255)
        layer = Image.new("RGBA", (w, h), stroke + (0,))
        layer.putalpha(om)
        out = Image.alpha_composite(out, layer)

    fm = Image.new("L", (w, h), 0)
    draw_text(ImageDraw.Draw(fm), 255)
    bbox = fm.getbbox() or (0, 0, w, h)
    grad = vertical_gradient((w, max(1, bbox[3] - bbox[1])), [(0, fill_top), (1, fill_bottom)])
    fill = Image.new("RGB", (w, h), fill_top)
    fill.paste(grad, (0, bbox[1]))
    fill.paste(Image.new("RGB", (w, h - bbox[3]), fill_bottom), (0, bbox[3]))
    layer = fill.convert("RGBA")
    layer.putalpha(fm)
    out = Image.alpha_composite(out, layer)

    crop = out.getbbox()
    return out.crop(crop) if crop else out


def paste_center(base, layer, center):
    """Alpha-composite an RGBA layer onto base (RGB or RGBA) centred at center."""
    cx, cy = center
    x = int(round(cx - layer.width / 2))
    y = int(round(cy - layer.height / 2))
    if base.mode == "RGBA":
        tmp = Image.new("RGBA", base.size, (0, 0, 0, 0))
        tmp.paste(layer, (x, y))
        base.alpha_composite(tmp)
    else:
        base.paste(layer, (x, y), layer)


def fit_layer(layer, max_w, max_h):
    """Shrink a layer (never enlarge) to fit max_w by max_h."""
    s = min(max_w / layer.width, max_h / layer.height, 1.0)
    if s >= 1.0:
        return layer
    return layer.resize((max(1, int(layer.width * s)), max(1, int(layer.height * s))),
                        Image.LANCZOS)


def snowflake(draw, cx, cy, r, fill, width=1):
    """A six-armed snowflake with small side branches."""
    for k in range(6):
        a = math.pi / 3 * k + math.pi / 2
        x1 = cx + r * math.cos(a)
        y1 = cy - r * math.sin(a)
        draw.line([(cx, cy), (x1, y1)], fill=fill, width=width)
        for side in (-1, 1):
            bx = cx + 0.55 * r * math.cos(a)
            by = cy - 0.55 * r * math.sin(a)
            b = a + side * math.pi / 4
            draw.line([(bx, by), (bx + 0.3 * r * math.cos(b), by - 0.3 * r * math.sin(b))],
                      fill=fill, width=width)


def rng(seed):
    return random.Random(seed)
