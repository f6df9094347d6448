/*
 * Draws UTF-8 text from two glyph picture strips. The first call loads both strips into handles
 * kept on the surface. After that, each glyph cell of the text is drawn from the ASCII strip or
 * the extra strip, one glyph width to the right of the last.
 */
#include "kit/overlay.h"

#include <string>

#include "kit/glyph_text.h"

namespace {
constexpr const char* kGlyphsPicture = "画像/文字.png";
constexpr const char* kExtraGlyphsPicture = "画像/欧文字.png";
}  // namespace

int OverlaySurface::draw_text(std::string_view text, int x, int y, int right) {
    if (!glyphs_loaded_) {
        load_strip(kGlyphsPicture, kAsciiGlyphCount, kAsciiGlyphCount, 1, kGlyphWidth,
                   kGlyphHeight, glyphs_);
        // Sized first, because load_strip writes one handle per frame through data().
        extra_glyphs_.resize(static_cast<size_t>(extra_glyph_count()));
        load_strip(kExtraGlyphsPicture, extra_glyph_count(), extra_glyph_count(), 1, kGlyphWidth,
                   kGlyphHeight, extra_glyphs_.data());
        glyphs_loaded_ = true;
    }
    for (const GlyphCell& cell : glyph_cells(std::string(text))) {
        // A letter is drawn only if it fits whole. With x = 620 and right = 640, one letter is
        // drawn (620 + 12 = 632), the next (632 + 12 = 644) is not, and 632 is returned.
        if (x + kGlyphWidth > right) break;
        const auto index = static_cast<size_t>(cell.index);
        draw_picture(cell.strip == GlyphStrip::Ascii ? glyphs_[index] : extra_glyphs_[index], x, y);
        x += kGlyphWidth;
    }
    return x;
}
