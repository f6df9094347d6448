// Measures shared by the pictures of the playing screen.
#pragma once

#include "core/game_record.h"

// Full-screen pictures (background, game over) are centred on the 640 by 480 screen.
inline constexpr double kScreenCentreX = 320;
inline constexpr double kScreenCentreY = 240;

// The status panel's counters: the level's one digit, then the rows of the score's digits and
// the lines' digits (the web page's narration reads the numbers back from where they stand).
inline constexpr double kLevelX = 480;
inline constexpr double kLevelY = 100;
inline constexpr double kScoreY = 140;
inline constexpr double kLinesY = 180;

// Cells, blocks and markers lie on a 20-pixel grid and are drawn at half their picture size.
inline constexpr int kCellPitch = 20;
inline constexpr double kCellScale = 0.5;

// The codes that have a cell picture: Red to SnowmanBody. Anything else is drawn as nothing,
// so a stray code can never index past the picture table.
inline bool has_cell_picture(int code) {
    return code >= CellCode::Red && code <= CellCode::SnowmanBody;
}
