// Text as the settings screen's glyph cells: ASCII from the space to the underscore in one strip
// (画像/文字.png), what keyboards' labels show beyond it in another (画像/欧文字.png).
#pragma once

#include <string>
#include <vector>

enum class GlyphStrip { Ascii, Extra };

struct GlyphCell {
    GlyphStrip strip;
    int index;  // the cell in its strip
    bool operator==(const GlyphCell&) const = default;
};

inline constexpr int kAsciiGlyphCount = 64;
int extra_glyph_count();

// A cell for each character of `text` (UTF-8): small letters as capitals, a character of
// neither strip (or a broken byte) as '?'.
std::vector<GlyphCell> glyph_cells(const std::string& text);
