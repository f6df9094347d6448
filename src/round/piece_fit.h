// Whether the active piece, or a cell it might take, is free on the board.
#pragma once

#include "core/game_record.h"

// A column taken round the playing width (so -1 is the last column).
int wrap_column(int column, int width);
// The cell lies in a playing column and reads Empty (every row above the field does).
bool cell_free(const GameRecord& g, int column, int row);
// Whether some used block, moved by (column_step, row_step), would leave the playing columns
// or meet a filled cell; with `wrap` the columns are taken round the board instead.
bool piece_blocked_at(const GameRecord& g, int column_step, int row_step, bool wrap);
