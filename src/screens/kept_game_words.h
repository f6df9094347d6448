// The words of the screens about the player's kept games: one row each of 画像/記録.png (its
// English sibling under 画像/en/), in the order of KEPT_GAME_WORDS in tools/assetgen/wording.py.
#pragma once

#include <array>

#include "kit/overlay.h"

enum class KeptGameWord {
    LeftUnfinished,
    GoOn,
    EndIt,
    Paused,
    Continue,
    YourBest,
    NewBest,
    OfYourBest,
    Place,
    Count,
};

// The rows, loaded on the first draw on a surface.
class KeptGameWords {
public:
    static constexpr int kRowWidth = 320;
    static constexpr int kRowHeight = 24;

    // The word's row with its top left corner at (x, y).
    void draw(OverlaySurface& surface, KeptGameWord word, int x, int y);

private:
    static constexpr int kCount = static_cast<int>(KeptGameWord::Count);
    std::array<int, kCount> rows_{};
    bool loaded_ = false;
};

// A panel for words over the game: the frame dimmed under it, a border round it.
void draw_panel(OverlaySurface& surface, int x1, int y1, int x2, int y2);
// A choice among others: a box round the chosen one.
void draw_choice(OverlaySurface& surface, int x, int y, bool chosen);
