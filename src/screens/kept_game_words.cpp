/*
 * Draws single rows of one picture strip, loaded on the first draw, along with the panel and
 * choice box that the kept-game screens share.
 */
#include "screens/kept_game_words.h"

namespace {
constexpr const char* kWordsPicture = "画像/記録.png";
const KitColor kPanel = kit_color(16, 24, 48);
const KitColor kBorder = kit_color(200, 225, 255);
const KitColor kChosen = kit_color(255, 205, 90);
}  // namespace

void KeptGameWords::draw(OverlaySurface& surface, KeptGameWord word, int x, int y) {
    if (!loaded_) {
        // After this, rows_ holds what load_strip wrote for each word, indexed by the enum's
        // value.
        surface.load_strip(kWordsPicture, kCount, 1, kCount, kRowWidth, kRowHeight, rows_.data());
        loaded_ = true;
    }
    surface.draw_picture(rows_[static_cast<int>(word)], x, y);
}

void draw_panel(OverlaySurface& surface, int x1, int y1, int x2, int y2) {
    // The fill goes first and the border over it, so the border stays visible.
    surface.draw_box(x1, y1, x2, y2, kPanel, true);
    surface.draw_box(x1, y1, x2, y2, kBorder, false);
}

void draw_choice(OverlaySurface& surface, int x, int y, bool chosen) {
    // Only the chosen item gets a box, reaching from 6 left of the word to 200 right of it.
    if (chosen) surface.draw_box(x - 6, y - 2, x + 200, y + KeptGameWords::kRowHeight + 2, kChosen, false);
}
