/*
 * Decodes UTF-8 into code points, putting '?' for any malformed byte. Each code point is folded
 * from small letter to capital and mapped to its cell: an offset into the ASCII strip, else its
 * position in the extra list, else the '?' cell.
 */
#include "kit/glyph_text.h"

#include <string_view>

namespace {

constexpr char32_t kFirstAscii = U' ';
// The cells of 欧文字.png in order (EXTRA_GLYPHS in tools/assetgen/settings_screen.py).
constexpr std::u32string_view kExtraGlyphs =
    U"`{|}~¡¢£¤¥¦§¨©ª«¬®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß€";
constexpr char32_t kBroken = U'?';

// The code points of `text`; a byte that starts no character, or a cut one, is kBroken.
std::u32string code_points(const std::string& text) {
    std::u32string points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // This is how many continuation bytes the lead byte announces: 110xxxxx one, 1110xxxx two,
        // 11110xxx three; any other byte of 0x80 or more gives -1.
        const int more = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2
                                         : (lead >> 3) == 0x1E ? 3 : -1;
        char32_t point = more == 0 ? lead : more == 1 ? lead & 0x1F : more == 2 ? lead & 0x0F : lead & 0x07;
        bool whole = more >= 0 && i + more < text.size();
        for (int k = 1; whole && k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next >> 6) == 0x2;
            point = (point << 6) | (next & 0x3F);
        }
        points += whole ? point : kBroken;
        // A broken sequence advances one byte only, so bytes C3 41 still give '?' then 'A'.
        i += whole ? more + 1 : 1;
    }
    return points;
}

char32_t capital(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // For example, é (0xE9) becomes É (0xC9). ÷ is kept as it is, since 0x20 below it is ×.
    if (c >= U'à' && c <= U'þ' && c != U'÷') return c - 0x20;
    return c;
}

}  // namespace

int extra_glyph_count() { return static_cast<int>(kExtraGlyphs.size()); }

std::vector<GlyphCell> glyph_cells(const std::string& text) {
    std::vector<GlyphCell> cells;
    for (char32_t c : code_points(text)) {
        c = capital(c);
        // '_' (0x5F) is the last ASCII cell, number 63.
        if (c >= kFirstAscii && c < kFirstAscii + kAsciiGlyphCount)
            cells.push_back({GlyphStrip::Ascii, static_cast<int>(c - kFirstAscii)});
        else if (const size_t at = kExtraGlyphs.find(c); at != std::u32string_view::npos)
            cells.push_back({GlyphStrip::Extra, static_cast<int>(at)});
        else
            cells.push_back({GlyphStrip::Ascii, static_cast<int>(kBroken - kFirstAscii)});
    }
    return cells;
}
