#include "core/board.h"

namespace {
bool on_board(int column, int row) {
    return column >= 0 && column < kBoardColumns && row >= 0 && row < kBoardRows;
}
}  // namespace

int cell_at(const GameRecord& g, int column, int row) {
    if (row < 0 && column >= 0 && column < kBoardColumns) return CellCode::Empty;
    // Past the last row or beside the board there is no storage: read it as solid so that
    // nothing ever moves or rests there.
    if (!on_board(column, row)) return CellCode::Red;
    return g.board[kBoardRows * column + row];
}

void set_cell(GameRecord& g, int column, int row, int code) {
    if (on_board(column, row)) g.board[kBoardRows * column + row] = code;
}

void empty_rows(GameRecord& g, int first, int last, int column_end) {
    for (int column = 0; column < column_end; ++column)
        for (int row = first; row <= last; ++row) set_cell(g, column, row, CellCode::Empty);
}
