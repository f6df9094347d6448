#include "kit/overlay.h"

#include <cctype>

namespace {
constexpr const char* kGlyphsPicture = "画像/文字.png";
constexpr char kFirstGlyph = ' ';
}  // namespace

int OverlaySurface::draw_text(std::string_view text, int x, int y, int right) {
    if (!glyphs_loaded_) {
        load_strip(kGlyphsPicture, kGlyphCount, kGlyphCount, 1, kGlyphWidth, kGlyphHeight,
                   glyphs_);
        glyphs_loaded_ = true;
    }
    for (char c : text) {
        if (x + kGlyphWidth > right) break;
        const int index = std::toupper(static_cast<unsigned char>(c)) - kFirstGlyph;
        const int glyph = index >= 0 && index < kGlyphCount ? index : '?' - kFirstGlyph;
        draw_picture(glyphs_[glyph], x, y);
        x += kGlyphWidth;
    }
    return x;
}
