"""Pieces of the winter-night scenery shared by the full-screen pictures: the
sky, stars, moon, snowy hills, pine trees and falling snow."""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from .common import mix, rng, snowflake

SKY = [(0.0, (4, 8, 26)), (0.45, (12, 26, 70)), (0.8, (30, 56, 118)), (1.0, (54, 86, 150))]


def sky(size, seed=1, stars=160, moon=None):
    """Gradient sky with stars (a few of them with cross sparkles) and an
    optional moon at (x, y, radius)."""
    w, h = size
    t = np.linspace(0, 1, h, dtype=np.float32)[:, None]
    img = np.zeros((h, w, 3), np.float32)
    for (p0, c0), (p1, c1) in zip(SKY, SKY[1:]):
        m = (t >= p0) & (t <= p1)
        u = np.clip((t - p0) / (p1 - p0), 0, 1)
        col = np.array(c0, np.float32) * (1 - u[..., None]) + np.array(c1, np.float32) * u[..., None]
        img = np.where(m[..., None], np.broadcast_to(col, img.shape), img)
    # A faint aurora-like band of lighter blue, for depth.
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    band = np.exp(-((yy - (0.3 * h + 0.08 * h * np.sin(xx / w * 5.0))) / (0.09 * h)) ** 2)
    img += band[..., None] * np.array((8, 22, 30), np.float32)
    base = Image.fromarray(np.clip(img, 0, 255).astype(np.uint8), "RGB")

    r = rng(seed)
    d = ImageDraw.Draw(base)
    for _ in range(stars):
        x = r.uniform(0, w)
        y = r.uniform(0, h * 0.75) ** 1.0
        b = r.uniform(0.35, 1.0) * (1 - 0.6 * y / h)
        c = mix((40, 60, 110), (255, 250, 230), b)
        if r.random() < 0.08:
            ln = r.uniform(3, 6)
            d.line([(x - ln, y), (x + ln, y)], fill=mix(c, (60, 80, 140), 0.4))
            d.line([(x, y - ln), (x, y + ln)], fill=mix(c, (60, 80, 140), 0.4))
            d.ellipse([x - 1.2, y - 1.2, x + 1.2, y + 1.2], fill=(255, 255, 240))
        else:
            d.point((x, y), fill=c)
    if moon:
        mx, my, mr = moon
        glow = Image.new("L", size, 0)
        ImageDraw.Draw(glow).ellipse([mx - mr * 2.2, my - mr * 2.2, mx + mr * 2.2, my + mr * 2.2],
                                     fill=70)
        glow = glow.filter(ImageFilter.GaussianBlur(mr))
        base.paste(Image.new("RGB", size, (150, 180, 230)), (0, 0), glow)
        d = ImageDraw.Draw(base)
        d.ellipse([mx - mr, my - mr, mx + mr, my + mr], fill=(252, 246, 214))
        # Soft craters.
        for ox, oy, rr in ((-0.3, -0.2, 0.22), (0.25, 0.3, 0.16), (0.35, -0.35, 0.1)):
            d.ellipse([mx + ox * mr - rr * mr, my + oy * mr - rr * mr,
                       mx + ox * mr + rr * mr, my + oy * mr + rr * mr], fill=(232, 226, 196))
    return base


def hills(img, top, seed=2, layers=2):
    """Snowy hills along the bottom of img, from y = top downward."""
    w, h = img.size
    r = rng(seed)
    d = ImageDraw.Draw(img)
    for k in range(layers):
        ph = r.uniform(0, 6.28)
        amp = 10 - 4 * k
        base_y = top + 10 * k
        col = mix((150, 172, 214), (226, 236, 252), k / max(1, layers - 1))
        pts = [(0, h)]
        for x in range(0, w + 8, 8):
            y = base_y + amp * math.sin(x / w * 6.28 * (1.2 + 0.6 * k) + ph)
            pts.append((x, y))
        pts.append((w, h))
        d.polygon(pts, fill=col)


def pine(img, x, base_y, height, colour=(14, 44, 52), snow=(226, 236, 252)):
    """A pine tree silhouette with snow on its tiers."""
    d = ImageDraw.Draw(img)
    tiers = 4
    width = height * 0.55
    d.rectangle([x - height * 0.05, base_y - height * 0.12, x + height * 0.05, base_y],
                fill=(48, 34, 30))
    for i in range(tiers):
        t0 = i / tiers
        top = base_y - height * (0.12 + 0.88 * (t0 + 1.0 / tiers) * 1.0)
        bot = base_y - height * (0.1 + 0.88 * t0 * 0.92)
        half = width * (1 - t0 * 0.7) / 2
        d.polygon([(x, top), (x - half, bot), (x + half, bot)], fill=colour)
        d.polygon([(x, top), (x - half * 0.45, top + (bot - top) * 0.45),
                   (x + half * 0.45, top + (bot - top) * 0.45)], fill=snow)
        d.line([(x - half, bot), (x + half, bot)], fill=snow, width=2)


def falling_snow(img, seed=3, count=180, box=None, strength=1.0):
    """Flakes of several sizes, the larger ones a little blurred."""
    w, h = img.size
    x0, y0, x1, y1 = box or (0, 0, w, h)
    r = rng(seed)
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for _ in range(count):
        x = r.uniform(x0, x1)
        y = r.uniform(y0, y1)
        s = r.choice((0.8, 1.0, 1.2, 1.6, 2.2, 3.0))
        a = int(min(255, (120 + 120 * r.random()) * strength))
        d.ellipse([x - s, y - s, x + s, y + s], fill=(255, 255, 255, a))
    soft = layer.filter(ImageFilter.GaussianBlur(0.7))
    for _ in range(max(1, count // 30)):
        x = r.uniform(x0, x1)
        y = r.uniform(y0, y1)
        snowflake(ImageDraw.Draw(soft), x, y, r.uniform(4, 7), (235, 245, 255, int(200 * strength)))
    base = img.convert("RGBA")
    base.alpha_composite(soft)
    return base.convert("RGB")


def snowman(img, cx, base_y, scale=1.0):
    """A friendly snowman for the scenery (base_y is where it stands)."""
    big = Image.new("RGBA", (int(120 * scale) * 4, int(150 * scale) * 4), (0, 0, 0, 0))
    s = 4 * scale
    d = ImageDraw.Draw(big)
    cxl = big.width / 2

    def ball(cy, rr):
        d.ellipse([cxl - rr * s - 2 * s, cy * s - rr * s - 2 * s, cxl + rr * s + 2 * s,
                   cy * s + rr * s + 2 * s], fill=(92, 112, 160))
        d.ellipse([cxl - rr * s, cy * s - rr * s, cxl + rr * s, cy * s + rr * s],
                  fill=(232, 240, 255))
        d.ellipse([cxl - rr * s * 0.75, cy * s - rr * s * 0.85, cxl + rr * s * 0.35,
                   cy * s + rr * s * 0.2], fill=(255, 255, 255))

    ball(112, 34)
    ball(60, 24)
    coal = (30, 30, 42)
    for by in (96, 112, 128):
        d.ellipse([cxl - 3.5 * s, (by - 3.5) * s, cxl + 3.5 * s, (by + 3.5) * s], fill=coal)
    d.ellipse([cxl - 12 * s, 50 * s, cxl - 5 * s, 57 * s], fill=coal)
    d.ellipse([cxl + 5 * s, 50 * s, cxl + 12 * s, 57 * s], fill=coal)
    d.polygon([(cxl - 2 * s, 60 * s), (cxl + 22 * s, 64 * s), (cxl - 2 * s, 67 * s)],
              fill=(250, 122, 20))
    for i, ax in enumerate((-10, -5, 0, 5, 10)):
        d.ellipse([cxl + (ax - 1.6) * s, (73 + abs(ax) * -0.25) * s, cxl + (ax + 1.6) * s,
                   (76.2 + abs(ax) * -0.25) * s], fill=coal)
    # Scarf and cap.
    d.rounded_rectangle([cxl - 24 * s, 80 * s, cxl + 24 * s, 89 * s], radius=4 * s,
                        fill=(214, 34, 48))
    d.polygon([(cxl + 8 * s, 84 * s), (cxl + 20 * s, 84 * s), (cxl + 24 * s, 108 * s),
               (cxl + 12 * s, 106 * s)], fill=(190, 26, 40))
    d.pieslice([cxl - 22 * s, 24 * s, cxl + 22 * s, 66 * s], 180, 360, fill=(30, 140, 80))
    d.rounded_rectangle([cxl - 24 * s, 40 * s, cxl + 24 * s, 48 * s], radius=3 * s,
                        fill=(244, 246, 255))
    d.ellipse([cxl - 7 * s, 16 * s, cxl + 7 * s, 30 * s], fill=(244, 246, 255))
    # Twig arms.
    twig = (110, 70, 40)
    d.line([(cxl - 30 * s, 98 * s), (cxl - 56 * s, 78 * s)], fill=twig, width=int(4 * s))
    d.line([(cxl - 48 * s, 84 * s), (cxl - 54 * s, 92 * s)], fill=twig, width=int(3 * s))
    d.line([(cxl + 30 * s, 98 * s), (cxl + 56 * s, 80 * s)], fill=twig, width=int(4 * s))
    d.line([(cxl + 48 * s, 86 * s), (cxl + 50 * s, 74 * s)], fill=twig, width=int(3 * s))
    small = big.resize((big.width // 4, big.height // 4), Image.LANCZOS)
    img.paste(small, (int(cx - small.width / 2), int(base_y - 146 * scale)), small)
