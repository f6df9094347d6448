#include "round/movement.h"

#include "core/board.h"
#include "core/key_counters.h"
#include "kit/kit.h"
#include "round/landing.h"
#include "round/piece_fit.h"
#include "round/rotation_table.h"

namespace {

constexpr int kGravityFrames = 30;
// Down sets the count past the gravity frames, so the fall is due at once.
constexpr int kDropCounter = 61;
constexpr int kSpinFrames = 9;
// A full turn back to the starting state takes four quarter turns; undoing one takes three.
constexpr int kStepsToUndoTurn = 3;

// Reads the key and the event, board, active; writes the columns of active.
void move_sideways(GameRecord& g, int key, int step) {
    if (!nine_frame_repeat(key)) return;
    if (piece_blocked_at(g, step, 0, g.event == EventId::Wraparound)) return;
    for (PieceBlock& b : g.active) b.column = wrap_column(b.column + step, g.board_width);
}

bool turn_fits(const GameRecord& g) {
    for (int slot = 0; slot < kPieceSlots; ++slot)
        if (used(g.active[slot]) &&
            !cell_free(g, RotationScratch[slot].column, RotationScratch[slot].row))
            return false;
    return true;
}

// Reads event, board, active; writes spin_counter, rotation_state, RotationScratch, active.
void turn_piece(GameRecord& g) {
    g.spin_counter = 0;
    if (g.event != EventId::AutoSpin) play_cue(g.sounds.cue_rotate);
    for (int slot = 0; slot < kPieceSlots; ++slot)
        RotationScratch[slot] = {g.active[slot].column, g.active[slot].row};
    g.rotation_state = rotation_step(g.rotation_state);
    if (turn_fits(g)) {
        for (int slot = 0; slot < kPieceSlots; ++slot)
            g.active[slot] = {g.active[slot].code, RotationScratch[slot].column,
                              RotationScratch[slot].row};
        return;
    }
    for (int step = 0; step < kStepsToUndoTurn; ++step)
        g.rotation_state = rotation_step(g.rotation_state);
}

bool on_floor(const PieceBlock& b) {
    const bool floored_column = b.column >= kFloorFirstColumn && b.column <= kFloorLastColumn;
    return (b.row == kFloorRow && floored_column) || b.row == kFallThroughLastRow;
}

// Reads board and active; writes round_state (GameOver) when the piece rests on a snowman.
// Below the last row the board reads as a wall, so a piece that turns have pushed under the
// fall-through rows still rests inside the board, at the latest on row 39.
bool piece_rests(GameRecord& g) {
    bool rests = piece_blocked_at(g, 0, 1, false);
    for (const PieceBlock& b : g.active) {
        if (!used(b)) continue;
        if (on_floor(b)) rests = true;
        if (cell_at(g, b.column, b.row + 1) == CellCode::SnowmanHead)
            g.round_state = RoundState::GameOver;
    }
    return rests;
}

// Reads the Down key, event, board, active; writes gravity_counter, active and, at a landing,
// whatever the landing writes.
void gravity_step(GameRecord& g) {
    const bool down = three_frame_repeat(kKeyDown);
    g.gravity_counter = down ? kDropCounter : g.gravity_counter + 1;
    if (g.gravity_counter < kGravityFrames) return;
    if (g.event == EventId::ZeroGravity && !down) return;
    g.gravity_counter = 0;
    if (piece_rests(g)) {
        land_piece(g);
        return;
    }
    for (PieceBlock& b : g.active) ++b.row;
}

}  // namespace

void falling_frame(GameRecord& g) {
    move_sideways(g, kKeyLeft, -1);
    move_sideways(g, kKeyRight, +1);
    if (g.event == EventId::AutoSpin) ++g.spin_counter;
    const bool turn_key = nine_frame_repeat(kKeyUp) && g.event != EventId::NoRotation;
    if (turn_key || g.spin_counter == kSpinFrames) turn_piece(g);
    gravity_step(g);
}
