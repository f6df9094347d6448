/*
 * Ends the fall of a piece that has come to rest. A piece with any block above the field ends the
 * game. Otherwise its blocks go into the board, full columns and rows are found (columns scored at
 * once), snowmen are paired and parted, and the round either spawns the next piece or starts
 * clearing.
 */
#include "round/locking.h"

#include "core/board.h"
#include "progress/awards.h"
#include "round/clearing.h"
#include "round/generator.h"
#include "round/snowmen.h"

namespace {

bool any_block_above_field(const GameRecord& g) {
    for (const PieceBlock& b : g.active)
        if (used(b) && b.row < 0) return true;
    return false;
}

// Reads active; writes board and the codes of active.
void lock_piece(GameRecord& g) {
    // Emptying each code as it is written leaves active with no used block until the next spawn
    // fills it.
    for (PieceBlock& b : g.active) {
        if (!used(b)) continue;
        set_cell(g, b.column, b.row, b.code);
        b.code = CellCode::Empty;
    }
}

// The newest find goes into slot 0; the oldest of five is forgotten.
void record_line(int (&slots)[kLineSlots], int line) {
    // Shifting from the top down keeps every older find in order; with six finds in one pass the
    // first is lost, so columns 0..5 leave the slots holding 5, 4, 3, 2, 1.
    for (int slot = kLineSlots - 1; slot > 0; --slot) slots[slot] = slots[slot - 1];
    slots[0] = line;
}

bool column_full(const GameRecord& g, int column) {
    for (int row = 0; row < kFieldRows; ++row)
        if (cell_at(g, column, row) == CellCode::Empty) return false;
    return true;
}

bool row_full(const GameRecord& g, int row) {
    for (int column = 0; column < g.board_width; ++column)
        if (cell_at(g, column, row) == CellCode::Empty) return false;
    return true;
}

// Reads board and board_width; writes full_columns, full_rows, score and lines (columns).
void find_full_lines(GameRecord& g) {
    // Every slot starts empty, so slot 0 alone tells whether anything was found.
    for (int slot = 0; slot < kLineSlots; ++slot)
        g.full_columns[slot] = g.full_rows[slot] = kNoLine;
    for (int column = 0; column < g.board_width; ++column) {
        if (!column_full(g, column)) continue;
        record_line(g.full_columns, column);
        // Columns score here; full rows score only when Clearing drops them.
        award_full_column(g);
    }
    for (int row = 0; row < kFieldRows; ++row)
        if (row_full(g, row)) record_line(g.full_rows, row);
}

}  // namespace

void landed_step(GameRecord& g) {
    if (any_block_above_field(g)) {
        g.round_state = RoundState::GameOver;
        return;
    }
    lock_piece(g);
    find_full_lines(g);
    // The pass only turns Snowball, head and body codes into one another, never into or out of
    // Empty, so running it after the search leaves the full lines as they were found.
    snowman_pass(g, SnowmanPairing::PairAndPart);
    if (g.full_columns[0] == kNoLine && g.full_rows[0] == kNoLine) {
        spawn_piece(g, SpawnVariant::Landing);
        return;
    }
    // Starting at 0 makes the call below the clearing's frame 1, so the vanish at frame 60 comes
    // 59 frames later.
    g.clear_counter = 0;
    g.round_state = RoundState::Clearing;
    clearing_frame(g);
}
