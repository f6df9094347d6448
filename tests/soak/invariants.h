// What every frame of the game must leave true, whatever the keys, draws and events did.
#pragma once

#include <string>

#include "core/game_record.h"

// The counters that only grow within one game.
struct GrowingCounters {
    int score = 0, lines = 0, level = 1, pieces_landed = 0, level8_items = 0;
};

GrowingCounters growing_counters(const GameRecord& g);

// Empty when the record is sound; otherwise what is wrong. `before` holds the counters at the
// end of the previous frame of the same game.
std::string check_invariants(const GameRecord& g, const GrowingCounters& before);
