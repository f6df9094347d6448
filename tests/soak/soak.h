// The soak: many frames of the real game with random keys and random picks on the recording
// kit, nudged now and then towards rare states, every frame checked against the invariants.
#pragma once

#include <cstdint>
#include <set>
#include <string>

struct SoakOptions {
    long frames = 1000000;
    uint32_t seed = 1;
};

struct SoakReport {
    long frames_run = 0;
    int games = 0;
    std::set<int> round_states, events, levels, widths;
    std::string violation;  // empty when every frame held every invariant
};

SoakReport run_soak(const SoakOptions& options);
// A few lines: frames, games, the states reached and what was never reached.
std::string describe(const SoakReport& report);
