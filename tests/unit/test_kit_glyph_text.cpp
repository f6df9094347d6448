// The settings screen's text as glyph cells: what a French or a German keyboard's labels show
// has a cell of its own, small letters show as capitals, and nothing else breaks the line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kit/glyph_text.h"

namespace {

GlyphCell ascii(char c) { return {GlyphStrip::Ascii, c - ' '}; }

TEST(GlyphText, EveryLabelHasItsCell) {
    const std::vector<GlyphCell> cells = glyph_cells("aZ9 ²Ùùßöä€`?");
    ASSERT_EQ(cells.size(), 13u);
    EXPECT_EQ(cells[0], ascii('A'));
    EXPECT_EQ(cells[1], ascii('Z'));
    EXPECT_EQ(cells[2], ascii('9'));
    EXPECT_EQ(cells[3], ascii(' '));
    for (size_t i = 4; i < 12; ++i) EXPECT_EQ(cells[i].strip, GlyphStrip::Extra) << i;
    EXPECT_EQ(cells[5], cells[6]) << "ù as Ù";
    EXPECT_EQ(cells[8], glyph_cells("Ö").front()) << "ö as Ö";
    EXPECT_NE(cells[8], cells[9]);
    EXPECT_EQ(cells[12], ascii('?'));
}

TEST(GlyphText, OthersAndBrokenBytesShowAsAQuestionMark) {
    EXPECT_EQ(glyph_cells("あ\xFF\xC3"), (std::vector<GlyphCell>{ascii('?'), ascii('?'), ascii('?')}));
}

TEST(GlyphText, TheExtraStripHasACellForEach) {
    std::ifstream png(std::string(GARUBONDO_ASSETS) + "/画像/欧文字.png", std::ios::binary);
    ASSERT_TRUE(png) << "no 欧文字.png";
    char header[24];
    png.read(header, sizeof header);
    int width = 0;  // the header's width, big-endian, after the signature and IHDR's start
    for (int at = 16; at < 20; ++at) width = width * 256 + static_cast<unsigned char>(header[at]);
    EXPECT_EQ(width, 12 * extra_glyph_count()) << "12 pixels a cell";
}

}  // namespace
