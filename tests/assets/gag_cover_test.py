"""The interjection gag's three pictures, where the game draws them side by side
(x 120, 320 and 520, y 250), hide the event banner under them (x 260-620,
y 210-290) in English as well as in Japanese: the banner's words must not show
through between the gag's ("THE T HECK?!"). Run with tools/ on the module path."""

import os
import unittest
from collections import deque

import numpy as np
from PIL import Image

from assetgen import wording
from assetgen.common import PICTURES

GAG_X, GAG_Y = (120, 320, 520), 250
BANNER = (slice(210, 290), slice(260, 620))


def cover(lang):
    """Which screen pixels the three pictures draw (black is see-through)."""
    drawn = np.zeros((480, 640), bool)
    for name, x in zip(wording.GAG, GAG_X):
        rgb = np.asarray(Image.open(os.path.join(PICTURES, wording.sibling(name, lang))).convert("RGB"))
        h, w = rgb.shape[:2]
        drawn[GAG_Y - h // 2:GAG_Y - h // 2 + h, x - w // 2:x - w // 2 + w] |= rgb.any(axis=2)
    return drawn[BANNER]


def largest_hole(drawn):
    """The most pixels of one connected patch of the banner left showing."""
    seen = drawn.copy()
    largest = 0
    for start in zip(*np.nonzero(~drawn)):
        if seen[start]:
            continue
        seen[start] = True
        queue, size = deque([start]), 0
        while queue:
            y, x = queue.popleft()
            size += 1
            for ny, nx in ((y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)):
                if 0 <= ny < drawn.shape[0] and 0 <= nx < drawn.shape[1] and not seen[ny, nx]:
                    seen[ny, nx] = True
                    queue.append((ny, nx))
        largest = max(largest, size)
    return largest


class GagCoverTest(unittest.TestCase):
    def test_english_hides_the_banner_as_well_as_japanese(self):
        ja, en = cover("ja"), cover("en")
        self.assertGreaterEqual(en.mean(), ja.mean())
        self.assertLessEqual(largest_hole(en), largest_hole(ja))


if __name__ == "__main__":
    unittest.main()
