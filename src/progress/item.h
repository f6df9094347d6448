// The item on the stack, the event it holds, the roulette that starts the event and the
// countdown that ends it.
#pragma once

#include "core/game_record.h"

// Items lie on the board only from this level on.
inline constexpr int kFirstItemLevel = 3;

// Reads level, lines and board; writes item_row, item_column and item_event.
void place_item(GameRecord& g);
// The event a new item holds at this level.
int draw_event(int level);
// Writes event_countdown and, once it runs out, event.
void count_down_event(GameRecord& g);
// Reads active, item_column, item_row; on a hit writes roulette_counter, round_state and the
// item award.
void test_item_pickup(GameRecord& g);
// Reads item_event; writes roulette_counter, item_row and event; its last frame resolves the
// event.
void roulette_step(GameRecord& g);
