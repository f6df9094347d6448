// The game states that cost the most to draw, held frame after frame for the frame-cost
// measurement: each edit runs before the scene step of every frame it covers.
#pragma once

#include <span>

#include "core/game_record.h"

struct HeavyState {
    const char* name;
    void (*apply)(GameRecord& g, int frame);
};

std::span<const HeavyState> heavy_states();
