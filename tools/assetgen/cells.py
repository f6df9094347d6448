"""Cell pictures (blocks, snowball, snowman, bomb mark, item marker) and the
digit strip.

The game draws every cell picture at half size on a 20-pixel grid, so each one
is designed on a 20 by 20 grid and then doubled pixel for pixel to 40 by 40:
halved again by the game, with or without filtering, it comes back exactly.
Pure black (0, 0, 0) is the see-through surround; nothing inside a shape is
pure black.
"""

import math

import numpy as np
from PIL import Image, ImageDraw

from .common import INK, font, lighten, mix, save_bmp, shade, vertical_gradient

CELL = 20           # design grid
SCALE = 2           # stored pictures are doubled
SS = 8              # supersampling for round shapes

# The seven block colours, chosen to stay apart at 20 pixels, also for the
# common colour-vision deficiencies (tools/check-assets.py measures them).
BLOCK_COLOURS = {
    "aka.bmp": (226, 38, 52),        # red
    "orenji.bmp": (240, 120, 4),     # orange
    "ki.bmp": (250, 218, 40),        # yellow
    "kimidori.bmp": (136, 230, 100),  # yellow-green
    "mizu.bmp": (70, 204, 240),      # light blue
    "ao.bmp": (40, 90, 252),         # blue
    "murasaki.bmp": (146, 50, 182),  # purple
}

# Each colour also has a shape of its own, engraved into the face, so that no
# block is known by its hue alone. Drawn on the 8 by 8 middle of the face.
BLOCK_EMBLEMS = {
    "aka.bmp": "diamond",
    "orenji.bmp": "triangle",
    "ki.bmp": "dot",
    "kimidori.bmp": "plus",
    "mizu.bmp": "ring",
    "ao.bmp": "square",
    "murasaki.bmp": "star",
}

EMBLEMS = {
    "dot": ("........",
            "..####..",
            ".######.",
            ".######.",
            ".######.",
            ".######.",
            "..####..",
            "........"),
    "ring": ("..####..",
             ".######.",
             "###..###",
             "##....##",
             "##....##",
             "###..###",
             ".######.",
             "..####.."),
    "triangle": ("...##...",
                 "...##...",
                 "..####..",
                 "..####..",
                 ".######.",
                 ".######.",
                 "########",
                 "########"),
    "square": ("########",
               "########",
               "##....##",
               "##....##",
               "##....##",
               "##....##",
               "########",
               "########"),
    "diamond": ("...##...",
                "..####..",
                ".######.",
                "########",
                "########",
                ".######.",
                "..####..",
                "...##..."),
    "plus": ("...##...",
             "...##...",
             "...##...",
             "########",
             "########",
             "...##...",
             "...##...",
             "...##..."),
    "star": ("...##...",
             "...##...",
             "########",
             ".######.",
             "..####..",
             ".######.",
             ".##..##.",
             "##....##"),
}
EMBLEM_SIZE = 8
ENGRAVE_DARK = 0.62     # the engraved shape: the face a few shades darker
ENGRAVE_LIGHT = 0.45    # its lit lower-right edge: the face a few shades lighter

SNOW_LIGHT = (255, 255, 255)
SNOW_SHADOW = (150, 172, 214)
SNOW_EDGE = (92, 112, 160)


def _double(img):
    return img.resize((img.width * SCALE, img.height * SCALE), Image.NEAREST)


def _flatten(rgba, threshold=72):
    """RGBA design to RGB on pure black: weak edge pixels become the see-through
    black, all others are composited and kept off pure black."""
    a = np.asarray(rgba).astype(np.float32)
    rgb = a[..., :3] * (a[..., 3:4] / 255.0)
    out = np.clip(np.round(rgb), 0, 255).astype(np.uint8)
    keep = a[..., 3] >= threshold
    out[keep] = np.maximum(out[keep], 1)
    out[~keep] = 0
    return Image.fromarray(out, "RGB")


def _emblem_mask(name, size):
    """The emblem as a boolean mask of size by size pixels; smaller sizes keep
    a pixel where at least half of the pixels it stands for are set."""
    mask = np.array([[ch == "#" for ch in row] for row in EMBLEMS[name]])
    k = EMBLEM_SIZE // size
    return mask.reshape(size, k, size, k).mean(axis=(1, 3)) >= 0.5


def _engrave(img, mask, x0, y0):
    """Cut the mask into the picture at (x0, y0): the shape a few shades darker
    than what lies under it, and a lit edge below and right of it, as light
    from the upper left falls into a groove."""
    h, w = mask.shape
    arr = np.asarray(img).astype(np.float64)
    lit = np.zeros((h + 1, w + 1), bool)
    lit[1:, 1:] = mask
    lit[:h, :w] &= ~mask
    cut = np.zeros_like(lit)
    cut[:h, :w] = mask
    area = arr[y0:y0 + h + 1, x0:x0 + w + 1]
    area[cut] *= ENGRAVE_DARK
    area[lit] += (255.0 - area[lit]) * ENGRAVE_LIGHT
    return Image.fromarray(np.round(arr).astype(np.uint8), "RGB")


def block(colour, n=CELL, emblem=None):
    """A bevelled block of n by n design pixels: dark rim, light top and left
    bevel, dark bottom and right bevel, a gradient face and a glint, and the
    named emblem engraved in the middle of the face."""
    img = Image.new("RGB", (n, n), (0, 0, 0))
    d = ImageDraw.Draw(img)
    rim = shade(colour, 0.38)
    top = lighten(colour, 0.6)
    left = lighten(colour, 0.35)
    bottom = shade(colour, 0.55)
    right = shade(colour, 0.7)
    b = 2 if n >= 16 else 1          # bevel width
    last = n - 1
    d.rectangle([0, 0, last, last], fill=rim)
    # Bevel faces as trapezoids, so the corners meet on the diagonals.
    d.polygon([(1, 1), (last - 1, 1), (last - 1 - b, b), (1 + b, b)], fill=top)
    if b == 2:
        d.line([(2, 2), (last - 2, 2)], fill=top)
    d.polygon([(1, 1), (1 + b - 1, 1 + b - 1), (1 + b - 1, last - b), (1, last - 1)], fill=left)
    d.rectangle([1, 2, b, last - 2], fill=left)
    d.polygon([(1, last - 1), (last - 1, last - 1), (last - b, last - b), (b + 1, last - b)],
              fill=bottom)
    d.rectangle([2, last - b, last - 2, last - 1], fill=bottom)
    d.rectangle([last - b, 2, last - 1, last - 2], fill=right)
    # Let the top bevel win the top-right corner and the bottom one the bottom-left.
    for i in range(b):
        d.point((last - 1 - i, 1 + i), fill=top)
        d.point((1 + i, last - 1 - i), fill=bottom)
    face0 = 1 + b
    face1 = last - b
    grad = vertical_gradient((face1 - face0, face1 - face0),
                             [(0, lighten(colour, 0.15)), (1, shade(colour, 0.88))])
    img.paste(grad, (face0, face0))
    # Glint in the upper left of the face.
    if n >= 16:
        d.rectangle([face0 + 1, face0 + 1, face0 + 2, face0 + 2], fill=(255, 255, 255))
        d.point((face0 + 3, face0 + 1), fill=lighten(colour, 0.7))
        d.point((face0 + 1, face0 + 3), fill=lighten(colour, 0.7))
    else:
        d.point((face0, face0), fill=(255, 255, 255))
    if emblem is not None:
        size = EMBLEM_SIZE if face1 - face0 > EMBLEM_SIZE else EMBLEM_SIZE // 2
        at = face0 + (face1 - face0 - size) // 2
        img = _engrave(img, _emblem_mask(emblem, size), at, at)
    return img


def named_block(name):
    """The block of a catalogue name ("aka.bmp"...) with its colour and emblem,
    on the 20 by 20 design grid."""
    return block(BLOCK_COLOURS[name], emblem=BLOCK_EMBLEMS[name])


def small_block():
    """A smaller yellow block centred in a black cell."""
    img = Image.new("RGB", (CELL, CELL), (0, 0, 0))
    img.paste(block(BLOCK_COLOURS["ki.bmp"], 12, BLOCK_EMBLEMS["ki.bmp"]), (4, 4))
    return img


def _sphere(canvas, cx, cy, r, light=SNOW_LIGHT, dark=SNOW_SHADOW, edge=SNOW_EDGE, rim=0.09):
    """Paint a lit snow sphere into an RGBA numpy canvas (supersampled units)."""
    h, w, _ = canvas.shape
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32) + 0.5
    dx = (xx - cx) / r
    dy = (yy - cy) / r
    rr = dx * dx + dy * dy
    inside = rr <= 1.0
    dz = np.sqrt(np.clip(1.0 - rr, 0, 1))
    lx, ly, lz = -0.5, -0.6, 0.62
    norm = (lx * lx + ly * ly + lz * lz) ** 0.5
    lam = np.clip((dx * lx + dy * ly + dz * lz) / norm, 0, 1)
    t = (0.25 + 0.75 * lam)[..., None]
    col = np.array(dark, np.float32) * (1 - t) + np.array(light, np.float32) * t
    ring = (rr > (1 - rim) ** 2)[..., None]
    col = np.where(ring, np.array(edge, np.float32), col)
    canvas[inside, :3] = col[inside]
    canvas[inside, 3] = 255


def _round_canvas():
    return np.zeros((CELL * SS, CELL * SS, 4), np.float32)


def _to_design(canvas):
    img = Image.fromarray(np.clip(canvas, 0, 255).astype(np.uint8), "RGBA")
    return img.resize((CELL, CELL), Image.BOX)


def snowball():
    c = _round_canvas()
    _sphere(c, 10 * SS, 10 * SS, 8.6 * SS)
    img = _to_design(c)
    d = ImageDraw.Draw(img)
    d.point((7, 6), fill=(255, 255, 255, 255))
    return _flatten(img)


def snowman_head():
    """The head sits low in its cell so that it rests on the body below; a red
    knit cap, coal eyes and a carrot nose."""
    c = _round_canvas()
    _sphere(c, 10 * SS, 12.7 * SS, 7.2 * SS)
    big = Image.fromarray(np.clip(c, 0, 255).astype(np.uint8), "RGBA")
    d = ImageDraw.Draw(big)
    s = SS
    # Knit cap with a white brim and a bobble.
    red, red_dark = (214, 34, 48), (140, 18, 34)
    d.pieslice([3.4 * s, 2.6 * s, 16.6 * s, 15.6 * s], 180, 360, fill=red_dark)
    d.pieslice([3.9 * s, 3.1 * s, 16.1 * s, 15.1 * s], 180, 360, fill=red)
    d.ellipse([8.2 * s, 2.4 * s, 11.8 * s, 5.8 * s], fill=(250, 250, 255))
    d.rounded_rectangle([3.2 * s, 8.0 * s, 16.8 * s, 10.6 * s], radius=1.2 * s,
                        fill=(244, 246, 255), outline=(150, 166, 206), width=s // 2)
    # Eyes, nose, smile.
    coal = (30, 30, 42)
    d.ellipse([6.9 * s, 11.6 * s, 8.7 * s, 13.4 * s], fill=coal)
    d.ellipse([11.3 * s, 11.6 * s, 13.1 * s, 13.4 * s], fill=coal)
    d.polygon([(9.6 * s, 13.6 * s), (15.0 * s, 14.8 * s), (9.6 * s, 15.8 * s)],
              fill=(250, 122, 20))
    for x, y in ((7.2, 16.2), (8.6, 17.0), (10.2, 17.3), (11.8, 17.0)):
        d.ellipse([(x - 0.55) * s, (y - 0.55) * s, (x + 0.55) * s, (y + 0.55) * s], fill=coal)
    return _flatten(big.resize((CELL, CELL), Image.BOX))


def snowman_body():
    """The body fills its cell from top to bottom: scarf at the neck, twig arms,
    three coal buttons."""
    c = _round_canvas()
    _sphere(c, 10 * SS, 10.2 * SS, 9.6 * SS)
    big = Image.fromarray(np.clip(c, 0, 255).astype(np.uint8), "RGBA")
    d = ImageDraw.Draw(big)
    s = SS
    twig = (120, 72, 36)
    d.line([(2.2 * s, 8.0 * s), (0.2 * s, 4.6 * s)], fill=twig, width=int(1.1 * s))
    d.line([(0.9 * s, 5.8 * s), (0.0 * s, 6.6 * s)], fill=twig, width=int(0.8 * s))
    d.line([(17.8 * s, 8.0 * s), (19.8 * s, 4.6 * s)], fill=twig, width=int(1.1 * s))
    d.line([(19.1 * s, 5.8 * s), (20.0 * s, 6.6 * s)], fill=twig, width=int(0.8 * s))
    # Scarf: a green band with a red stripe and a hanging end.
    green, green_dark = (30, 150, 80), (16, 96, 52)
    d.rounded_rectangle([4.0 * s, 0.4 * s, 16.0 * s, 3.6 * s], radius=1.4 * s, fill=green,
                        outline=green_dark, width=s // 2)
    d.line([(4.6 * s, 2.0 * s), (15.4 * s, 2.0 * s)], fill=(222, 40, 52), width=int(0.8 * s))
    d.polygon([(12.0 * s, 2.6 * s), (15.2 * s, 2.6 * s), (15.8 * s, 8.6 * s), (12.8 * s, 8.0 * s)],
              fill=green, outline=green_dark)
    d.line([(12.6 * s, 5.4 * s), (15.4 * s, 5.6 * s)], fill=(222, 40, 52), width=int(0.8 * s))
    coal = (30, 30, 42)
    for y in (7.0, 10.6, 14.2):
        d.ellipse([8.9 * s, (y - 1.1) * s, 11.1 * s, (y + 1.1) * s], fill=coal)
    return _flatten(big.resize((CELL, CELL), Image.BOX))


def bomb_mark():
    """A round bomb with a lit fuse, smaller than the cell so the block's colour
    shows round it; a light rim makes it show on dark blocks, the dark body on
    light ones."""
    s = SS
    cx, cy, r = 9.4, 11.8, 6.0
    c = _round_canvas()
    _sphere(c, cx * s, cy * s, (r + 1.0) * s, light=(250, 250, 250), dark=(250, 250, 250),
            edge=(250, 250, 250))
    _sphere(c, cx * s, cy * s, r * s, light=(120, 128, 170), dark=(22, 24, 36),
            edge=(22, 24, 36), rim=0.0)
    big = Image.fromarray(np.clip(c, 0, 255).astype(np.uint8), "RGBA")
    d = ImageDraw.Draw(big)
    d.ellipse([(cx - 3.8) * s, (cy - 4.2) * s, (cx - 1.6) * s, (cy - 2.2) * s],
              fill=(220, 228, 250))
    # Cap and fuse.
    d.polygon([((cx + 2.4) * s, (cy - 5.8) * s), ((cx + 4.8) * s, (cy - 8.2) * s),
               ((cx + 7.0) * s, (cy - 6.0) * s), ((cx + 4.6) * s, (cy - 3.6) * s)],
              fill=(96, 102, 130), outline=(250, 250, 250))
    d.line([((cx + 5.8) * s, (cy - 7.2) * s), (16.4 * s, 2.6 * s)], fill=(214, 170, 110),
           width=int(1.0 * s))
    # Spark.
    sx, sy = 16.8, 2.4
    for ang in range(0, 360, 45):
        a = math.radians(ang)
        rr = 2.4 if ang % 90 == 0 else 1.7
        d.line([(sx * s, sy * s), ((sx + rr * math.cos(a)) * s, (sy + rr * math.sin(a)) * s)],
               fill=(255, 200, 30), width=int(0.9 * s))
    d.ellipse([(sx - 1) * s, (sy - 1) * s, (sx + 1) * s, (sy + 1) * s], fill=(255, 255, 210))
    return _flatten(big.resize((CELL, CELL), Image.BOX), threshold=80)


def item_marker():
    """A wrapped present: white box, red ribbon, golden bow, dark outline and a
    gold halo so it stands out on any block."""
    big = Image.new("RGBA", (CELL * SS, CELL * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    s = SS
    gold = (255, 206, 48)
    # Halo.
    d.rounded_rectangle([1.0 * s, 4.2 * s, 19.0 * s, 19.4 * s], radius=2.4 * s, fill=gold)
    # Box and lid.
    d.rectangle([3.0 * s, 9.4 * s, 17.0 * s, 17.8 * s], fill=(236, 240, 252), outline=INK,
                width=int(0.9 * s))
    d.rectangle([2.2 * s, 6.2 * s, 17.8 * s, 10.0 * s], fill=(255, 255, 255), outline=INK,
                width=int(0.9 * s))
    red = (222, 28, 60)
    d.rectangle([8.4 * s, 6.6 * s, 11.6 * s, 17.4 * s], fill=red)
    d.line([(8.4 * s, 6.4 * s), (8.4 * s, 17.6 * s)], fill=INK, width=int(0.5 * s))
    d.line([(11.6 * s, 6.4 * s), (11.6 * s, 17.6 * s)], fill=INK, width=int(0.5 * s))
    # Bow.
    d.polygon([(10 * s, 6.0 * s), (4.2 * s, 1.4 * s), (4.2 * s, 6.2 * s)], fill=red, outline=INK)
    d.polygon([(10 * s, 6.0 * s), (15.8 * s, 1.4 * s), (15.8 * s, 6.2 * s)], fill=red, outline=INK)
    d.ellipse([8.4 * s, 4.4 * s, 11.6 * s, 7.6 * s], fill=gold, outline=INK, width=int(0.5 * s))
    return _flatten(big.resize((CELL, CELL), Image.BOX), threshold=80)


# --- digits -----------------------------------------------------------------

DIGIT_W, DIGIT_H = 30, 60
DIGIT_BOX = (26, 44)        # glyph with outline, inside its frame


def _digit(ch):
    """One bright, condensed digit with a navy outline and a soft icy fill."""
    size = 58
    f = font(size)
    w = int(f.getlength(ch)) + 20
    big = Image.new("RGBA", (w * 4, 90 * 4), (0, 0, 0, 0))
    fb = font(size * 4)
    d = ImageDraw.Draw(big)
    d.text((40, 20), ch, font=fb, fill=(255, 255, 255, 255), stroke_width=4 * 4,
           stroke_fill=(18, 36, 96, 255))
    bbox = big.getbbox()
    big = big.crop(bbox)
    # Colour the inside: white at the top to icy blue at the bottom, keeping the
    # outline.
    arr = np.asarray(big).astype(np.float32)
    h = arr.shape[0]
    t = np.linspace(0, 1, h, dtype=np.float32)[:, None]
    top = np.array((255, 255, 255), np.float32)
    mid = np.array((214, 240, 255), np.float32)
    bot = np.array((120, 200, 255), np.float32)
    grad = np.where(t[..., None] < 0.5,
                    top + (mid - top) * (t[..., None] / 0.5),
                    mid + (bot - mid) * ((t[..., None] - 0.5) / 0.5))
    grad = np.broadcast_to(grad, arr[..., :3].shape)
    # The white of the fill is where the pixel is bright; scale the gradient by
    # brightness so the outline stays navy.
    lum = arr[..., :3].mean(axis=2, keepdims=True) / 255.0
    outline = np.array((18, 36, 96), np.float32)
    k = np.clip((lum - 0.1) / 0.9, 0, 1)
    arr[..., :3] = outline * (1 - k) + grad * k
    big = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")
    return big.resize(DIGIT_BOX, Image.LANCZOS)


def digit_strip():
    strip = Image.new("RGB", (DIGIT_W * 10, DIGIT_H), (0, 0, 0))
    for i in range(10):
        g = _digit(str(i))
        frame = Image.new("RGBA", (DIGIT_W, DIGIT_H), (0, 0, 0, 0))
        frame.alpha_composite(g, ((DIGIT_W - g.width) // 2, (DIGIT_H - g.height) // 2))
        strip.paste(_flatten(frame, threshold=40), (i * DIGIT_W, 0))
    return strip


def build():
    for name in BLOCK_COLOURS:
        save_bmp(_double(named_block(name)), name)
    save_bmp(_double(small_block()), "kiirosmall.bmp")
    save_bmp(_double(snowball()), "yukidama.bmp")
    save_bmp(_double(snowman_head()), "yukidarumaue.bmp")
    save_bmp(_double(snowman_body()), "yukidarumasita.bmp")
    save_bmp(_double(bomb_mark()), "bakudanblock.bmp")
    save_bmp(_double(item_marker()), "item.bmp")
    save_bmp(digit_strip(), "数字.bmp")
