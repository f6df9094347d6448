// The Clearing state: the 140-frame clearing of the full lines.
#pragma once

#include "core/game_record.h"

// An empty slot of full_columns and full_rows.
inline constexpr int kNoLine = -1;

// One frame of the clearing animation. Reads full_columns, full_rows, event, board_width;
// writes board, clear_counter, round_state; scores rows and the empty board; spawns at the end.
void clearing_frame(GameRecord& g);
