// The roulette that starts the item's event, and the countdown that ends the event.
#pragma once

#include "core/game_record.h"

// Reads item_event; writes roulette_counter, item_row and event; its last frame resolves the
// event.
void roulette_step(GameRecord& g);
// Writes event_countdown and, once it runs out, event.
void count_down_event(GameRecord& g);
