"""The measure behind the colour-cell check: simulations, CIELAB and the
shape difference. Run with tools/ on the module path."""

import unittest

import numpy as np

from assetgen import cells, vision


class SimulationTest(unittest.TestCase):
    def test_greys_stay_grey_and_white_is_white(self):
        for v in vision.VISIONS:
            for level in (0, 40, 128, 200, 255):
                with self.subTest(vision=v, level=level):
                    grey = vision.to_linear(np.array([level] * 3))
                    L, a, b = vision.lab(vision.simulate(grey, v))
                    self.assertAlmostEqual(a, 0.0, delta=0.05)
                    self.assertAlmostEqual(b, 0.0, delta=0.05)
                    if level == 255:
                        self.assertAlmostEqual(L, 100.0, delta=0.01)

    def test_red_green_blindness_leaves_two_dimensions(self):
        # Without one of the long- or middle-wave cones every colour falls on
        # one plane; a wrong figure in a matrix lifts it off.
        for v in ("deuteranopia", "protanopia"):
            with self.subTest(vision=v):
                self.assertLess(abs(np.linalg.det(vision.SIMULATIONS[v])), 1e-5)


class ShapeTest(unittest.TestCase):
    def test_shape_difference(self):
        red, blue = cells.BLOCK_COLOURS["aka.bmp"], cells.BLOCK_COLOURS["ao.bmp"]
        plain = vision.drawn(cells.block(red))
        ring = vision.drawn(cells.block(red, emblem="ring"))
        plus = vision.drawn(cells.block(red, emblem="plus"))
        blue_ring = vision.drawn(cells.block(blue, emblem="ring"))
        # Engraved a tenth as deep: both shapes too faint to tell apart.
        faint_ring, faint_plus = 0.9 * plain + 0.1 * ring, 0.9 * plain + 0.1 * plus
        cases = [
            ("same shape, other colour", ring, blue_ring, 0, 1.5),
            ("same shape, darker", ring, ring * 0.5, 0, 0.5),
            ("plain blocks of two colours", plain, vision.drawn(cells.block(blue)), 0, 2.5),
            ("two shapes", ring, plus, 8, 100),
            ("two shapes too faint to see", faint_ring, faint_plus, 0, 2.5),
            ("a faint shape and a clear one", faint_ring, plus, 5, 100),
        ]
        for name, a, b, low, high in cases:
            with self.subTest(name):
                d = vision.structure_difference(a, b, vision.NORMAL)
                self.assertGreaterEqual(d, low)
                self.assertLessEqual(d, high)


if __name__ == "__main__":
    unittest.main()
