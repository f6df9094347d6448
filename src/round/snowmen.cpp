/*
 * Turns stacked Snowballs into head-over-body snowmen and undoes halves left alone, in one
 * top-to-bottom sweep of each column.
 */
#include "round/snowmen.h"

#include "core/board.h"

void snowman_pass(GameRecord& g, SnowmanPairing pairing) {
    for (int column = 0; column < g.board_width; ++column) {
        for (int row = 0; row < kFieldRows; ++row) {
            const int below = row + 1;
            // Sweeping downward keeps pairs from chaining: of three stacked Snowballs the top two
            // pair, and the third then sits under a body, not a Snowball, so it stays.
            if (pairing == SnowmanPairing::PairAndPart &&
                cell_at(g, column, row) == CellCode::Snowball &&
                cell_at(g, column, below) == CellCode::Snowball) {
                set_cell(g, column, row, CellCode::SnowmanHead);
                set_cell(g, column, below, CellCode::SnowmanBody);
            }
            if (cell_at(g, column, below) == CellCode::SnowmanBody &&
                cell_at(g, column, row) != CellCode::SnowmanHead)
                set_cell(g, column, below, CellCode::Snowball);
            if (cell_at(g, column, row) == CellCode::SnowmanHead &&
                cell_at(g, column, below) != CellCode::SnowmanBody)
                set_cell(g, column, row, CellCode::Snowball);
        }
    }
}
