// The Landed state: the lock, full lines, snowmen.
#pragma once

#include "core/game_record.h"

// Top-out test, lock, full columns and rows, snowman pass, then spawn or start Clearing
// (whose first frame runs at once). Reads and writes board, active, full_columns, full_rows,
// clear_counter, round_state; scores full columns; spawns through spawn_piece.
void landed_step(GameRecord& g);
