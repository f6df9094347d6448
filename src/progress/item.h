// The item on the stack: where it is placed and when a piece picks it up.
#pragma once

#include "core/game_record.h"

// Reads level, lines and board; writes item_row, item_column and item_event.
void place_item(GameRecord& g);
// Reads active, item_column, item_row; on a hit writes roulette_counter, round_state and the
// item award.
void test_item_pickup(GameRecord& g);
