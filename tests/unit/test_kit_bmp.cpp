// The bitmap decoder on every layout the game could meet, and on damaged or lying files.
#include <gtest/gtest.h>

#include <functional>

#include "kit/media/bmp_decoder.h"
#include "test_kit_fixtures.h"

namespace {

using namespace kit_fixtures;

// Expected colours as RGBA with alpha 255, the alpha every decoded pixel carries when the file has
// none.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// One well-formed case: the layout build_bmp turns into file bytes, the pixels decode_bmp must
// return, and whether it must report alpha.
struct GoodBmp {
    const char* name;
    BmpLayout layout;
    std::vector<Rgba> expected;  // row by row, top first
    bool has_alpha;
};

// gtest finds this by argument lookup and prints the case by its name rather than dumping the
// layout when a check fails.
void PrintTo(const GoodBmp& c, std::ostream* os) { *os << c.name; }

// 2 x 2: red, green over blue, white, in 24-bit BGR.
BmpLayout bgr24(bool top_down) {
    BmpLayout s;
    s.width = 2;
    s.height = 2;
    s.top_down = top_down;
    // Three bytes a pixel, blue first: 0,0,255 is red and 0,255,0 green on the top row, 255,0,0
    // blue and 255,255,255 white below. Both row orders expect the same pixels, so the decoder
    // must undo whichever order the file uses.
    s.rows = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}};
    return s;
}

// Compression 3 is BI_BITFIELDS, where masks say which bits of a pixel hold each channel; with
// info_size 40 they follow the header, while the 56- and 124-byte headers hold them inside.
BmpLayout masked(uint32_t info_size, uint16_t bits, std::vector<uint32_t> masks,
               std::vector<ByteVector> rows, int width) {
    BmpLayout s;
    s.info_size = info_size;
    s.width = width;
    s.height = static_cast<int>(rows.size());
    s.bits = bits;
    s.compression = 3;
    s.masks = std::move(masks);
    s.rows = std::move(rows);
    return s;
}

// A one-row paletted picture whose entries are written as 0xRRGGBB, so 0xFF0000 must decode to
// kRed. For palette4_odd_width the bytes 0x12,0x00 give index 1 (white), 2 (red), then 0 (black),
// and the last nibble goes unused.
BmpLayout paletted(uint16_t bits, int width, std::vector<uint32_t> palette, ByteVector row,
                 uint32_t info_size = 40) {
    BmpLayout s;
    s.info_size = info_size;
    s.width = width;
    s.height = 1;
    s.bits = bits;
    // The 12-byte core header has no colours-used field, which is why core_header_palette8
    // supplies all 256 entries an 8-bit palette can have.
    s.colours_used = info_size == 12 ? 0 : static_cast<uint32_t>(palette.size());
    s.palette = std::move(palette);
    s.rows = {std::move(row)};
    return s;
}

BmpLayout core24() {
    BmpLayout s = bgr24(false);
    s.info_size = 12;
    return s;
}

// Without masks a 32-bit pixel is blue, green, red and an unused byte, so the 77 must not become
// alpha: both pixels stay opaque and has_alpha stays false.
BmpLayout plain32() {
    BmpLayout s;
    s.width = 2;
    s.height = 1;
    s.bits = 32;
    s.rows = {{0, 0, 255, 0, 255, 255, 255, 77}};  // the fourth byte is padding, not alpha
    return s;
}

BmpLayout plain16() {
    BmpLayout s;
    s.width = 2;
    s.height = 1;
    s.bits = 16;
    // Read little-endian, 0x00,0x7C is 0x7C00, the top five-bit field full, so red; 0x1F,0x00 is
    // 0x001F, the lowest field, so blue.
    s.rows = {{0x00, 0x7C, 0x1F, 0x00}};  // 5-5-5: red, blue
    return s;
}

class BmpDecodes : public ::testing::TestWithParam<GoodBmp> {};

TEST_P(BmpDecodes, ToTheExpectedPixels) {
    const GoodBmp& c = GetParam();
    const auto picture = decode_bmp(build_bmp(c.layout));
    // ASSERT stops the test here so an empty result is never dereferenced below.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, c.layout.width);
    EXPECT_EQ(picture->height, c.layout.height);
    EXPECT_EQ(picture->has_alpha, c.has_alpha);
    expect_pixels(*picture, c.expected);
}

// Two bitfield traces: in the 565 case 0x00,0xF8 reads as 0xF800, all red bits, and 0xE0,0x07 as
// 0x07E0, all green bits. In the unusual order, the bytes 10,30,20,0 form 0x00141E0A; mask 0xFF
// gives red 10, 0xFF0000 gives green 0x14 = 20, and 0xFF00 gives blue 0x1E = 30. That case has a
// zero alpha mask, so the pixel comes out opaque.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BmpDecodes,
    ::testing::Values(
        GoodBmp{"bgr24_bottom_up", bgr24(false), {kRed, kGreen, kBlue, kWhite}, false},
        GoodBmp{"bgr24_top_down", bgr24(true), {kRed, kGreen, kBlue, kWhite}, false},
        GoodBmp{"core_header_24", core24(), {kRed, kGreen, kBlue, kWhite}, false},
        GoodBmp{"plain32_ignores_fourth_byte", plain32(), {kRed, kWhite}, false},
        GoodBmp{"plain16_is_555", plain16(), {kRed, kBlue}, false},
        GoodBmp{"bitfields16_565_masks_after_header",
                masked(40, 16, {0xF800, 0x07E0, 0x001F}, {{0x00, 0xF8, 0xE0, 0x07}}, 2),
                {kRed, kGreen},
                false},
        GoodBmp{"bitfields32_v5_with_alpha",
                masked(124, 32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                       {{0, 0, 255, 128, 255, 0, 0, 0}}, 2),
                {{255, 0, 0, 128}, {0, 0, 255, 0}},
                true},
        GoodBmp{"bitfields32_unusual_order",
                masked(56, 32, {0x000000FF, 0x00FF0000, 0x0000FF00, 0}, {{10, 30, 20, 0}}, 1),
                {{10, 20, 30, 255}},
                false},
        GoodBmp{"palette8_short",
                paletted(8, 3, {0xFF0000, 0x00FF00, 0x0000FF}, {2, 0, 1}),
                {kBlue, kRed, kGreen},
                false},
        GoodBmp{"palette4_odd_width",
                paletted(4, 3, {0x000000, 0xFFFFFF, 0xFF0000}, {0x12, 0x00}),
                {kWhite, kRed, kBlack},
                false},
        GoodBmp{"palette1_crosses_a_byte",
                paletted(1, 10, {0x0000FF, 0x00FF00}, {0b10000000, 0b01000000}),
                {kGreen, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kGreen},
                false},
        GoodBmp{"core_header_palette8",
                paletted(8, 2, std::vector<uint32_t>(256, 0xFFFFFF), {0, 255}, 12),
                {kWhite, kWhite},
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage done to a good 2 x 2 24-bit file (or a palette one), each enough to refuse it.
struct BrokenBmp {
    const char* name;
    // A factory rather than bytes, so each case builds its damaged file afresh when the test runs.
    std::function<ByteVector()> make;
};

void PrintTo(const BrokenBmp& c, std::ostream* os) { *os << c.name; }

// The file each header patch starts from. By the BMP layout, the patched offsets are 10 pixel-data
// offset, 14 info-header size, 18 width, 22 height, 26 planes, 28 bits per pixel, 30 compression
// and 46 colours used.
ByteVector good() { return build_bmp(bgr24(false)); }
// An 8-bit, three-pixel picture with a two-entry palette, so its colours-used field says 2.
ByteVector good_palette() { return build_bmp(paletted(8, 3, {0xFF0000, 0x00FF00}, {0, 1, 0})); }

class BmpRefuses : public ::testing::TestWithParam<BrokenBmp> {};

// Only refusal is checked: decode_bmp must give an empty result for every damaged file.
TEST_P(BmpRefuses, WithoutReadingPastTheEnd) { EXPECT_FALSE(decode_bmp(GetParam().make())); }

INSTANTIATE_TEST_SUITE_P(
    Damage, BmpRefuses,
    ::testing::Values(
        BrokenBmp{"empty", [] { return ByteVector{}; }},
        BrokenBmp{"signature_only",
                  [] {
                      return ByteVector{'B', 'M'};
                  }},
        BrokenBmp{"header_cut",
                  [] {
                      auto b = good();
                      // 30 bytes stops inside the 40-byte info header that starts at offset 14.
                      b.resize(30);
                      return b;
                  }},
        BrokenBmp{"pixels_cut",
                  [] {
                      auto b = good();
                      // The pixel data comes up one byte short of the padded rows the header
                      // promises.
                      b.pop_back();
                      return b;
                  }},
        BrokenBmp{"pixel_offset_past_end", [] { return patched(good(), 10, 0xFFFFFFF0); }},
        BrokenBmp{"pixel_offset_inside_header", [] { return patched(good(), 10, 20); }},
        BrokenBmp{"unknown_header_size", [] { return patched(good(), 14, 64); }},
        BrokenBmp{"zero_width", [] { return patched(good(), 18, 0); }},
        BrokenBmp{"negative_width", [] { return patched(good(), 18, static_cast<uint32_t>(-2)); }},
        BrokenBmp{"too_wide", [] { return patched(good(), 18, 4097); }},
        BrokenBmp{"huge_claimed_size",
                  [] { return patched(patched(good(), 18, 100000), 22, 100000); }},
        BrokenBmp{"zero_height", [] { return patched(good(), 22, 0); }},
        BrokenBmp{"too_tall_top_down",
                  [] { return patched(good(), 22, static_cast<uint32_t>(-4097)); }},
        BrokenBmp{"most_negative_height", [] { return patched(good(), 22, 0x80000000u); }},
        BrokenBmp{"two_planes", [] { return patched(good(), 26, 2, 2); }},
        BrokenBmp{"seven_bits", [] { return patched(good(), 28, 7, 2); }},
        BrokenBmp{"run_length_compression", [] { return patched(good(), 30, 1); }},
        BrokenBmp{"bitfields_on_24_bits", [] { return patched(good(), 30, 3); }},
        BrokenBmp{"overlapping_masks",
                  [] {
                      // Red 0xF800 and green 0x0FE0 both claim bit 0x0800.
                      return build_bmp(masked(40, 16, {0xF800, 0x0FE0, 0x001F}, {{0, 0}}, 1));
                  }},
        BrokenBmp{"mask_with_a_gap",
                  [] {
                      // 0xF100 is 1111 0001 in its high byte: its set bits do not form a single
                      // run.
                      return build_bmp(masked(40, 16, {0xF100, 0x07E0, 0x001F}, {{0, 0}}, 1));
                  }},
        BrokenBmp{"zero_red_mask",
                  [] {
                      return build_bmp(masked(40, 16, {0, 0x07E0, 0x001F}, {{0, 0}}, 1));
                  }},
        BrokenBmp{"mask_wider_than_pixel",
                  [] {
                      // 0x1F0000 lies above bit 15, outside a 16-bit pixel.
                      return build_bmp(masked(40, 16, {0x1F0000, 0x07E0, 0x001F}, {{0, 0}}, 1));
                  }},
        BrokenBmp{"index_past_palette",
                  [] {
                      // Index 2 needs a third palette entry, but only indices 0 and 1 exist.
                      return build_bmp(paletted(8, 3, {0xFF0000, 0x00FF00}, {0, 2, 0}));
                  }},
        BrokenBmp{"more_colours_than_bits_allow", [] { return patched(good_palette(), 46, 257); }},
        BrokenBmp{"palette_past_end",
                  [] {
                      auto b = good_palette();
                      // 200 colours at four bytes each claim an 800-byte palette, far more than
                      // the file holds.
                      return patched(b, 46, 200);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
