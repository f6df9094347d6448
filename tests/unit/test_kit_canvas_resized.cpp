// Pictures drawn upright at another size with transparency go through a copy at that size:
// each size shows at its own size, and black stays see-through at every one.
#include <gtest/gtest.h>

#include "kit/sdl/offscreen_canvas.h"
#include "test_kit_fixtures.h"

namespace {

using namespace kit_fixtures;

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// 4 x 4: red on the left half, black (see-through with transparency) on the right.
ByteVector red_left_black_right() {
    BmpLayout s;
    s.width = 4;
    s.height = 4;
    for (int y = 0; y < 4; ++y) s.rows.push_back({0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0});
    return build_bmp(s);
}

class ResizedDrawing : public ::testing::Test {
protected:
    ScratchDir dir;
    OffscreenCanvas canvas{dir.path()};
    int handle = canvas.load_image(dir.write("half.bmp", red_left_black_right()).c_str());

    Rgba at(int x, int y) { return pixel_at(canvas.pixels(), x, y); }
};

TEST_F(ResizedDrawing, EachSizeShowsAtItsOwnSizeWithBlackSeeThrough) {
    ASSERT_NE(handle, -1);
    canvas.draw_box(0, 0, 640, 480, kit_color(0, 0, 255), 1);
    canvas.draw_image(100, 100, 0.5, 0.0, handle, 1);  // 2 x 2 over 99..100
    canvas.draw_image(200, 200, 2.0, 0.0, handle, 1);  // 8 x 8 over 196..203
    canvas.draw_image(300, 300, 0.5, 0.0, handle, 1);  // the first size again
    EXPECT_EQ(at(99, 99), kRed);
    EXPECT_EQ(at(100, 100), kBlue);
    EXPECT_EQ(at(101, 100), kBlue);
    EXPECT_EQ(at(196, 196), kRed);
    EXPECT_EQ(at(199, 203), kRed);
    EXPECT_EQ(at(200, 196), kBlue);
    EXPECT_EQ(at(203, 203), kBlue);
    EXPECT_EQ(at(204, 200), kBlue);
    EXPECT_EQ(at(299, 300), kRed);
    EXPECT_EQ(at(300, 299), kBlue);
}

TEST_F(ResizedDrawing, WithoutTransparencyTheBlackHalfIsDrawnToo) {
    canvas.draw_box(0, 0, 640, 480, kit_color(0, 0, 255), 1);
    canvas.draw_image(100, 100, 0.5, 0.0, handle, 1);
    canvas.draw_image(100, 100, 0.5, 0.0, handle, 0);
    EXPECT_EQ(at(99, 99), kRed);
    EXPECT_EQ(at(100, 100), kBlack);
}

}  // namespace
