#include "progress/empty_board_bonus.h"

#include <array>
#include <string_view>

#include "core/board.h"
#include "kit/kit.h"

namespace {

constexpr int kEmptyBoardPoints = 42;
// The emptiness test looks at the wide board's columns even while the board is narrow.
constexpr int kTestedColumns = 11;

// The reward for an emptied board, drawn in Red blocks on the bottom half of the field:
// 'X' is a Red cell, '.' stays Empty.
constexpr int kPictureTopRow = 10;
constexpr std::array<std::string_view, 10> kPicture{
    ".X...XXXXX",
    "..X..X...X",
    ".....X...X",
    "XXXX.X...X",
    "..X..XXXXX",
    ".XX...X.X.",
    "X.XX..X.X.",
    "..X...X.X.",
    "..X..X..X.",
    "..X..X..XX",
};

bool field_is_empty(const GameRecord& g) {
    for (int column = 0; column < kTestedColumns; ++column)
        for (int row = 0; row < kFieldRows; ++row)
            if (cell_at(g, column, row) != CellCode::Empty) return false;
    return true;
}

void paint_picture(GameRecord& g) {
    for (int line = 0; line < static_cast<int>(kPicture.size()); ++line)
        for (int column = 0; column < static_cast<int>(kPicture[line].size()); ++column)
            if (kPicture[line][column] == 'X')
                set_cell(g, column, kPictureTopRow + line, CellCode::Red);
}

}  // namespace

void award_empty_board(GameRecord& g) {
    if (!field_is_empty(g)) return;
    g.score += kEmptyBoardPoints;
    paint_picture(g);
    play_cue(g.sounds.cue_all_clear);
}
