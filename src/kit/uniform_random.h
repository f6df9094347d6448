// Unbiased whole numbers from 0 to n inclusive, by rejection, the same on every platform.
#pragma once

#include <cstdint>

template <class Engine>
int uniform_random(Engine& engine, int n) {
    if (n <= 0) return 0;
    const uint64_t span = static_cast<uint64_t>(n) + 1;
    const uint64_t range = static_cast<uint64_t>(Engine::max()) - Engine::min() + 1;
    const uint64_t limit = range - range % span;  // draws at or above it would favour low values
    uint64_t draw;
    do {
        draw = static_cast<uint64_t>(engine()) - Engine::min();
    } while (draw >= limit);
    return static_cast<int>(draw % span);
}
