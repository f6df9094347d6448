/*
 * Tests cells and moves of the active piece against the board's playing width.
 */
#include "round/piece_fit.h"

#include "core/board.h"

// The second modulo turns C++'s negative remainder round: -1 in width 10 gives -1 + 10 = 9, and 10
// gives 0.
int wrap_column(int column, int width) { return ((column % width) + width) % width; }

bool cell_free(const GameRecord& g, int column, int row) {
    return column >= 0 && column < g.board_width && cell_at(g, column, row) == CellCode::Empty;
}

bool piece_blocked_at(const GameRecord& g, int column_step, int row_step, bool wrap) {
    for (const PieceBlock& b : g.active) {
        if (!used(b)) continue;
        const int column = b.column + column_step;
        if (!cell_free(g, wrap ? wrap_column(column, g.board_width) : column, b.row + row_step))
            return true;
    }
    return false;
}
