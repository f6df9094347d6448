#include "round/landing.h"

#include "core/board.h"
#include "kit/kit.h"
#include "progress/awards.h"
#include "progress/item.h"
#include "progress/level_steps.h"
#include "progress/roulette.h"

namespace {

// A bomb block empties the square of this reach around itself.
constexpr int kBlastReach = 1;

// Reads active, board_width; writes board and the codes of active.
void blast(GameRecord& g) {
    for (PieceBlock& b : g.active) {
        if (!used(b)) continue;
        // Only cells on the board's playing columns and stored rows are touched: a blast at the
        // side or the last row leaves the cells beyond it alone.
        for (int column = b.column - kBlastReach; column <= b.column + kBlastReach; ++column) {
            if (column < 0 || column >= g.board_width) continue;
            for (int row = b.row - kBlastReach; row <= b.row + kBlastReach; ++row)
                set_cell(g, column, row, CellCode::Empty);
        }
        b.code = CellCode::Empty;
    }
}

}  // namespace

void land_piece(GameRecord& g) {
    if (g.event == EventId::Bomb) {
        blast(g);
        play_cue(g.sounds.cue_bomb);
    } else {
        play_cue(g.sounds.cue_land);
    }
    award_landing(g);
    count_down_event(g);
    step_levels(g);
    if (g.round_state == RoundState::GameOver) return;  // it rests on a snowman's head
    g.round_state = RoundState::Landed;
    test_item_pickup(g);
}
