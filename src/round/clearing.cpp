#include "round/clearing.h"

#include "core/board.h"
#include "kit/kit.h"
#include "progress/awards.h"
#include "progress/empty_board_bonus.h"
#include "round/generator.h"
#include "round/snowmen.h"

namespace {

constexpr int kVanishFrame = 60;
constexpr int kDropFrame = 90;
constexpr int kEmptyBoardFrame = 120;
constexpr int kClearFrames = 140;

// Reads full_columns, full_rows; writes board.
void empty_full_lines(GameRecord& g) {
    for (int column : g.full_columns) {
        if (column == kNoLine) continue;
        for (int row = 0; row < kFieldRows; ++row) set_cell(g, column, row, CellCode::Empty);
    }
    for (int row : g.full_rows)
        if (row != kNoLine) empty_rows(g, row, row, kBoardColumns);
}

// Reads full_rows, board_width; writes board, score and lines.
void drop_rows(GameRecord& g) {
    // The highest full row drops first, so the lower ones still wait at their own rows.
    for (int slot = kLineSlots - 1; slot >= 0; --slot) {
        const int full = g.full_rows[slot];
        if (full == kNoLine) continue;
        for (int row = full; row >= 1; --row)
            for (int column = 0; column < g.board_width; ++column)
                set_cell(g, column, row, cell_at(g, column, row - 1));
    }
    // n drops leave stale copies in the top n rows: empty them as each row is counted.
    for (int slot = 0; slot < kLineSlots; ++slot) {
        if (g.full_rows[slot] == kNoLine) continue;
        award_full_row(g);
        empty_rows(g, slot, slot, g.board_width);
    }
}

}  // namespace

void clearing_frame(GameRecord& g) {
    ++g.clear_counter;
    switch (g.clear_counter) {
        case kVanishFrame:
            play_cue(g.sounds.cue_lines_vanish);
            empty_full_lines(g);
            break;
        case kDropFrame:
            // Without gravity the emptied rows stay as gaps and count for nothing.
            if (g.event != EventId::ZeroGravity) drop_rows(g);
            snowman_pass(g, SnowmanPairing::PartOnly);
            break;
        case kEmptyBoardFrame: award_empty_board(g); break;
        case kClearFrames: spawn_piece(g, SpawnVariant::Clearing); break;
        default: break;
    }
}
