// The drawing code on the offscreen canvas, which needs no display: boxes, lines, pictures
// with and without transparency, scaled and turned, and pictures cut from strips.
#include <gtest/gtest.h>

#include <numbers>

#include "kit/media/asset_file.h"
#include "kit/media/picture_frames.h"
#include "kit/media/png_decoder.h"
#include "kit/sdl/line_pixels.h"
#include "kit/sdl/offscreen_canvas.h"
#include "test_kit_fixtures.h"

namespace {

using namespace kit_fixtures;

// Expected RGBA values that pixel_at should read back from the canvas.
constexpr Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// A 24-bit bitmap of width x height whose pixel (x, y) is colour(x, y).
template <class Colour>
ByteVector bmp_of(int width, int height, Colour colour) {
    // The colour callback gives RGBA. Rows are pushed top first, and each pixel is appended as
    // blue, green, red, so the alpha is dropped.
    BmpLayout s;
    s.width = width;
    s.height = height;
    for (int y = 0; y < height; ++y) {
        ByteVector row;
        for (int x = 0; x < width; ++x) {
            const Rgba c = colour(x, y);
            append(row, {uint8_t(c.b), uint8_t(c.g), uint8_t(c.r)});
        }
        s.rows.push_back(row);
    }
    return build_bmp(s);
}

class CanvasTest : public ::testing::Test {
protected:
    ScratchDir dir;
    // Members are built in declaration order, so dir exists before the canvas takes its path as
    // the base folder for relative loads.
    OffscreenCanvas canvas{dir.path()};

    Rgba at(int x, int y) { return pixel_at(canvas.pixels(), x, y); }
};

TEST_F(CanvasTest, StartsBlackAndClearsToBlack) {
    EXPECT_EQ(at(0, 0), kBlack);
    // A last argument of 1 fills the box (0 outlines it). The far corner 639,479 checks that clear
    // reaches the whole 640 x 480 canvas.
    canvas.draw_box(0, 0, 640, 480, kit_color(9, 9, 9), 1);
    canvas.clear();
    EXPECT_EQ(at(639, 479), kBlack);
}

TEST_F(CanvasTest, AFilledBoxCoversX1ToX2LessOne) {
    // Right and bottom edges are exclusive: the box covers x 30..229 and y 30..429.
    canvas.draw_box(30, 30, 230, 430, kit_color(255, 0, 0), 1);
    EXPECT_EQ(at(30, 30), kRed);
    EXPECT_EQ(at(229, 429), kRed);
    EXPECT_EQ(at(230, 100), kBlack);
    EXPECT_EQ(at(100, 430), kBlack);
    EXPECT_EQ(at(29, 29), kBlack);
}

TEST_F(CanvasTest, AnOutlinedBoxLeavesItsInsideAlone) {
    canvas.draw_box(10, 10, 20, 20, kit_color(0, 255, 0), 0);
    EXPECT_EQ(at(10, 15), kGreen);
    EXPECT_EQ(at(19, 19), kGreen);
    EXPECT_EQ(at(15, 15), kBlack);
    EXPECT_EQ(at(20, 15), kBlack);
}

TEST_F(CanvasTest, EmptyInvertedOrFarOffBoxesAreHarmless) {
    // Equal x1 and x2 give an empty box, and x1 > x2 draws nothing. The huge span is clipped, so
    // row 4 turns blue across the screen without overflow.
    canvas.draw_box(50, 50, 50, 60, kit_color(255, 0, 0), 1);
    canvas.draw_box(60, 60, 50, 70, kit_color(255, 0, 0), 1);
    canvas.draw_box(-2147483647, 0, 2147483647, 5, kit_color(0, 0, 255), 1);
    EXPECT_EQ(at(50, 55), kBlack);
    EXPECT_EQ(at(55, 65), kBlack);
    EXPECT_EQ(at(320, 4), kBlue);
}

TEST_F(CanvasTest, ALineStopsJustBeforeItsEnd) {
    // The end point is left out, so x runs 29..230.
    canvas.draw_line(29, 29, 231, 29, kit_color(255, 255, 255), 1);
    canvas.draw_line(5, 100, 5, 110, kit_color(255, 0, 0), 1);
    EXPECT_EQ(at(29, 29), kWhite);
    EXPECT_EQ(at(230, 29), kWhite);
    EXPECT_EQ(at(231, 29), kBlack);
    EXPECT_EQ(at(5, 109), kRed);
    EXPECT_EQ(at(5, 110), kBlack);
}

struct LineCase {
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
};

class LinePixels : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePixels, FromStartUpToTheEnd) {
    const LineCase& c = GetParam();
    std::vector<std::pair<int, int>> got;
    // line_pixels gives the points in drawing order, starting at x1,y1.
    for (const SDL_Point& p : line_pixels(c.x1, c.y1, c.x2, c.y2)) got.emplace_back(p.x, p.y);
    EXPECT_EQ(got, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinePixels,
    ::testing::Values(LineCase{0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
                      LineCase{3, 0, 0, 0, {{3, 0}, {2, 0}, {1, 0}}},
                      LineCase{0, 0, 0, -2, {{0, 0}, {0, -1}}},
                      LineCase{0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
                      LineCase{0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
                      LineCase{7, 7, 7, 7, {}}, LineCase{0, 0, 2000000000, 0, {}}));

// 4 x 4: black in the top left quarter, red elsewhere.
ByteVector red_with_black_corner() {
    return bmp_of(4, 4, [](int x, int y) { return x < 2 && y < 2 ? kBlack : kRed; });
}

TEST_F(CanvasTest, TransparencyOnLetsBlackShowWhatIsBelowInPicturesWithoutAlpha) {
    // load_image returns -1 on failure and otherwise a handle for draw_image.
    const int handle = canvas.load_image(dir.write("cell.bmp", red_with_black_corner()).c_str());
    ASSERT_NE(handle, -1);
    // A blue backdrop makes see-through pixels distinguishable from drawn black ones.
    canvas.draw_box(0, 0, 100, 100, kit_color(0, 0, 255), 1);
    canvas.draw_image(20, 20, 1.0, 0.0, handle, 1);  // covers 18..21
    canvas.draw_image(60, 20, 1.0, 0.0, handle, 0);  // covers 58..61
    EXPECT_EQ(at(18, 18), kBlue);                    // black, see-through
    EXPECT_EQ(at(21, 21), kRed);
    EXPECT_EQ(at(58, 18), kBlack);  // the whole rectangle drawn
    EXPECT_EQ(at(61, 21), kRed);
    EXPECT_EQ(at(17, 17), kBlue);
    EXPECT_EQ(at(22, 22), kBlue);
}

// 2 x 1 PNG: a clear pixel stored as green, and a half-covering white one.
ByteVector png_with_alpha() {
    PngLayout s;
    s.width = 2;
    s.height = 1;
    s.colour_type = PNG_COLOR_TYPE_RGB_ALPHA;
    // The first pixel is green with alpha 0 and the second white with alpha 128.
    s.rows = {{0, 255, 0, 0, 255, 255, 255, 128}};
    return encode_png(s);
}

TEST_F(CanvasTest, TransparencyOnHonoursAlphaAndOffIgnoresIt) {
    const int handle = canvas.load_image(dir.write("banner.png", png_with_alpha()).c_str());
    ASSERT_NE(handle, -1);
    canvas.draw_box(0, 0, 100, 100, kit_color(0, 0, 0), 1);
    // A one-pixel-tall picture centred on y 10.5 fills exactly row 10.
    canvas.draw_image(11, 10.5, 1.0, 0.0, handle, 1);  // covers x 10..11, y 10
    canvas.draw_image(11, 20.5, 1.0, 0.0, handle, 0);
    EXPECT_EQ(at(10, 10), kBlack);
    // White at alpha 128 over black gives about 255 * 128 / 255 = 128, with a margin for rounding.
    EXPECT_NEAR(at(11, 10).r, 128, 2);
    EXPECT_EQ(at(10, 20), kGreen);
    EXPECT_EQ(at(11, 20), kWhite);
}

TEST_F(CanvasTest, ScaleShrinksAboutTheCentre) {
    const int handle = canvas.load_image(
        dir.write("solid.bmp", bmp_of(40, 40, [](int, int) { return kRed; })).c_str());
    // 40 pixels scaled by 0.5 are 20 wide, centred on 40, so 40 - 10 = 30 up to 49.
    canvas.draw_image(40, 40, 0.5, 0.0, handle, 1);  // the game's cells: 20 pixels, 30..49
    EXPECT_EQ(at(30, 30), kRed);
    EXPECT_EQ(at(49, 49), kRed);
    EXPECT_EQ(at(29, 40), kBlack);
    EXPECT_EQ(at(50, 40), kBlack);
}

TEST_F(CanvasTest, AngleTurnsClockwiseInRadians) {
    // 30 x 10: red, green and blue thirds from left to right.
    const auto thirds = [](int x, int) { return x < 10 ? kRed : x < 20 ? kGreen : kBlue; };
    const int handle = canvas.load_image(dir.write("bar.bmp", bmp_of(30, 10, thirds)).c_str());
    // After a quarter turn the 30 x 10 bar stands 30 tall about 100, covering y 85..114. Red holds
    // y 85..94, and the bar is now only 10 wide, x 95..104, so 88,100 stays black.
    canvas.draw_image(100, 100, 1.0, std::numbers::pi / 2, handle, 1);
    EXPECT_EQ(at(100, 88), kRed);  // the left end has turned to the top
    EXPECT_EQ(at(100, 100), kGreen);
    EXPECT_EQ(at(100, 112), kBlue);
    EXPECT_EQ(at(88, 100), kBlack);
}

TEST_F(CanvasTest, UnknownHandlesDrawNothing) {
    // Nothing has been loaded on this canvas, so even 0 and 1 are unknown. The whole buffer must
    // still equal a fresh canvas.
    for (int handle : {-1, 0, 1, 5000}) canvas.draw_image(320, 240, 1.0, 0.0, handle, 0);
    EXPECT_EQ(canvas.pixels().rgba, OffscreenCanvas(dir.path()).pixels().rgba);
}

TEST_F(CanvasTest, PathsAreTakenFromTheBaseFolderAndMissingFilesFail) {
    dir.write("画像/aka.bmp", red_with_black_corner());
    // The relative path is resolved against the fixture's folder, and an absolute path to the same
    // file works as well.
    EXPECT_NE(canvas.load_image("画像/aka.bmp"), -1);
    EXPECT_NE(canvas.load_image((dir.path() + "/画像/aka.bmp").c_str()), -1);
    EXPECT_EQ(canvas.load_image("画像/none.bmp"), -1);
    EXPECT_EQ(canvas.load_image(nullptr), -1);
}

// 6 x 4: a grid of 3 x 2 frames of 2 x 2, each its own colour.
const Rgba kFrameColours[] = {kRed, kGreen, kBlue, kWhite, {255, 255, 0, 255}, {0, 255, 255, 255}};

ByteVector grid_picture() {
    // The frame index is (y / 2) * 3 + x / 2; pixel 5,3 is in row 1, column 2, so index 5, cyan.
    return bmp_of(6, 4, [](int x, int y) { return kFrameColours[(y / 2) * 3 + x / 2]; });
}

TEST_F(CanvasTest, AStripIsCutIntoItsFramesRowByRow) {
    int handles[6] = {};
    const std::string path = dir.write("grid.bmp", grid_picture());
    // Arguments: file, frame count, frames across, down, frame width and height, and the output
    // handles; 0 means every frame loaded.
    ASSERT_EQ(canvas.load_image_strip(path.c_str(), 6, 3, 2, 2, 2, handles), 0);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(handles[i], -1);
        canvas.draw_image(10 + 10 * i, 10, 1.0, 0.0, handles[i], 0);  // covers 9..10
        EXPECT_EQ(at(9 + 10 * i, 9), kFrameColours[i]) << "frame " << i;
        EXPECT_EQ(at(10 + 10 * i, 10), kFrameColours[i]) << "frame " << i;
    }
}

TEST_F(CanvasTest, FramesThatDoNotFitGetNoHandle) {
    const std::string path = dir.write("grid.bmp", grid_picture());
    int too_many[7];
    // Seven frames three across put index 6 in row 2, at y 4..5 of a 4-tall picture. The call
    // fails, but the frames that fit still get handles.
    EXPECT_EQ(canvas.load_image_strip(path.c_str(), 7, 3, 3, 2, 2, too_many), -1);
    EXPECT_NE(too_many[5], -1);
    EXPECT_EQ(too_many[6], -1);  // row 2 lies below the picture
    int too_wide[2];
    // Frames four wide: frame 1 would span x 4..7.
    EXPECT_EQ(canvas.load_image_strip(path.c_str(), 2, 2, 1, 4, 2, too_wide), -1);
    EXPECT_NE(too_wide[0], -1);
    EXPECT_EQ(too_wide[1], -1);  // x 4..7 of a 6-wide picture
    // Pre-filled with 5 to show that a missing file overwrites every slot with -1.
    int missing[3] = {5, 5, 5};
    EXPECT_EQ(canvas.load_image_strip("nothing.bmp", 3, 3, 1, 2, 2, missing), -1);
    EXPECT_EQ(std::vector<int>(missing, missing + 3), (std::vector<int>{-1, -1, -1}));
}

struct GridCase {
    int index, across, down, width, height;
    std::optional<std::pair<int, int>> origin;
};

class GridFrame : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridFrame, LiesAtColumnTimesWidthAndRowTimesHeight) {
    const GridCase& c = GetParam();
    // The picture is always 300 x 120. The origin is (index % across) * width and (index / across)
    // * height, so index 7, five across, is column 2, row 1: 60,60.
    const auto rect = grid_frame(c.index, c.across, c.down, c.width, c.height, 300, 120);
    ASSERT_EQ(rect.has_value(), c.origin.has_value());
    if (!rect) return;
    EXPECT_EQ(std::make_pair(rect->x, rect->y), *c.origin);
    EXPECT_EQ(rect->width, c.width);
    EXPECT_EQ(rect->height, c.height);
}

// Refused cases: row 1 of 61-tall frames ends at 122 > 120; three 101-wide frames need 303 > 300;
// zero across or zero width; a negative index; and a row times height beyond int range.
INSTANTIATE_TEST_SUITE_P(
    Frames, GridFrame,
    ::testing::Values(GridCase{0, 10, 1, 30, 60, std::pair{0, 0}},
                      GridCase{9, 10, 1, 30, 60, std::pair{270, 0}},
                      GridCase{10, 10, 1, 30, 60, std::nullopt},  // past the grid
                      GridCase{7, 5, 2, 30, 60, std::pair{60, 60}},
                      GridCase{3, 3, 2, 100, 61, std::nullopt},  // below the picture
                      GridCase{2, 3, 1, 101, 60, std::nullopt},  // right of the picture
                      GridCase{0, 0, 1, 30, 60, std::nullopt},
                      GridCase{0, 1, 1, 0, 60, std::nullopt},
                      GridCase{-1, 10, 1, 30, 60, std::nullopt},
                      GridCase{1, 1, 2147483647, 30, 2147483647, std::nullopt}));

TEST_F(CanvasTest, TheScreenshotHoldsWhatWasDrawn) {
    // The coloured quarter and the white bottom row make a flipped or shifted screenshot differ
    // from the buffer.
    canvas.draw_box(0, 0, 320, 240, kit_color(10, 200, 30), 1);
    canvas.draw_line(0, 479, 640, 479, kit_color(255, 255, 255), 1);
    const std::string file = dir.path() + "/shot.png";
    ASSERT_TRUE(canvas.write_png(file));
    const auto bytes = read_asset_file(file);
    ASSERT_TRUE(bytes);
    const auto shot = decode_png(*bytes);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 480);
    EXPECT_EQ(shot->rgba, canvas.pixels().rgba);
    // Writing into a folder that does not exist must report failure.
    EXPECT_FALSE(canvas.write_png(dir.path() + "/no/such/folder/shot.png"));
}

}  // namespace
