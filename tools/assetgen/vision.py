"""How the cell pictures look to players with a colour-vision deficiency, and
how far apart two of them stay.

Simulation: the matrices of Machado, Oliveira and Fernandes (2009), "A
physiologically-based model for simulation of color vision deficiency",
severity 1.0 (full dichromacy), applied to linear sRGB. Colour distance:
CIE 1976 delta E in CIELAB (D65 white). Everything is worked out on the
picture as the game draws it, at half size: 20 by 20 pixels.
"""

import numpy as np
from PIL import Image

# Rows act on linear (R, G, B); each row sums to 1, so greys stay grey.
SIMULATIONS = {
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "protanopia": np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
    "tritanopia": np.array([[1.255528, -0.076749, -0.178779],
                            [-0.078411, 0.930809, 0.147602],
                            [0.004733, 0.691367, 0.303900]]),
}
NORMAL = "normal"
VISIONS = (NORMAL,) + tuple(SIMULATIONS)

DRAWN = 20          # the game draws each 40 by 40 cell picture at half size
# Every block has the same rim and bevel (3 pixels wide where drawn); blocks
# can differ in shape only on the face inside them.
FACE = slice(3, DRAWN - 3)

# linear sRGB -> XYZ (D65), and the D65 white point
_RGB_TO_XYZ = np.array([[0.4124564, 0.3575761, 0.1804375],
                        [0.2126729, 0.7151522, 0.0721750],
                        [0.0193339, 0.1191920, 0.9503041]])
_WHITE = _RGB_TO_XYZ.sum(axis=1)


def to_linear(srgb8):
    c = np.asarray(srgb8, np.float64) / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def to_srgb8(linear):
    c = np.clip(linear, 0.0, 1.0)
    c = np.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1 / 2.4) - 0.055)
    return np.round(c * 255.0).astype(np.uint8)


def simulate(linear, vision):
    """Linear RGB as seen with the given vision (out-of-gamut results are
    clipped, as a screen would)."""
    if vision == NORMAL:
        return linear
    return np.clip(linear @ SIMULATIONS[vision].T, 0.0, 1.0)


def lab(linear):
    """CIELAB of linear RGB values (last axis R, G, B)."""
    xyz = (linear @ _RGB_TO_XYZ.T) / _WHITE
    e = 216 / 24389
    f = np.where(xyz > e, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16,
                     500 * (f[..., 0] - f[..., 1]),
                     200 * (f[..., 1] - f[..., 2])], axis=-1)


def drawn(img):
    """The picture at the size the game draws it, as linear RGB."""
    small = img.convert("RGB").resize((DRAWN, DRAWN), Image.BOX)
    return to_linear(np.asarray(small))


def mean_colour_distance(a, b, vision):
    """Delta E between the mean colours of two drawn pictures."""
    ma = simulate(a, vision).reshape(-1, 3).mean(axis=0)
    mb = simulate(b, vision).reshape(-1, 3).mean(axis=0)
    return float(np.linalg.norm(lab(ma) - lab(mb)))


def _face_lightness(linear, vision):
    """Lightness of the face with its mean taken out: what is left is the
    shape drawn on it, as on a grey screen where one cell is simply brighter."""
    light = lab(simulate(linear, vision))[FACE, FACE, 0]
    return light - light.mean()


def structure_difference(a, b, vision):
    """How far apart the shapes on two faces are, in units of L*: the root
    mean square difference of their lightness patterns, each scaled to the
    same contrast, at the contrast of the fainter face. 0 when one face is the
    other made lighter, darker or flatter, and small when a shape is too faint
    to see."""
    fa, fb = _face_lightness(a, vision), _face_lightness(b, vision)
    sa, sb = float(fa.std()), float(fb.std())
    if min(sa, sb) == 0.0:
        return 0.0
    return min(sa, sb) * float(np.sqrt(((fa / sa - fb / sb) ** 2).mean()))
