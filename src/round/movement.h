// One frame of the Falling state: moves, AutoSpin count, turn, gravity and the landing.
#pragma once

#include "core/game_record.h"

// Reads the arrow keys, event, board_width, board, active; writes active, rotation_state,
// gravity_counter, spin_counter and, at a landing, board (Bomb) and round_state.
void falling_frame(GameRecord& g);
