// The Landed and Clearing states: lock, full lines, snowmen, the 140-frame clearing.
#pragma once

#include "core/game_record.h"

// An empty slot of full_columns and full_rows.
inline constexpr int kNoLine = -1;

// Top-out test, lock, full columns and rows, snowman pass, then spawn or start Clearing
// (whose first frame runs at once). Reads and writes board, active, full_columns, full_rows,
// clear_counter, round_state; scores full columns; spawns through spawn_piece.
void landed_step(GameRecord& g);
// One frame of the clearing animation. Reads full_columns, full_rows, event, board_width;
// writes board, clear_counter, round_state; scores rows and the empty board; spawns at the end.
void clearing_frame(GameRecord& g);
