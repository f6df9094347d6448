// Games played by a stand-in for a player and recorded, for the tests of recordings and replays.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <random>
#include <vector>

#include "kit/kit.h"
#include "kit/script/script_kit.h"
#include "replay/replay.h"
#include "scenario/scenario_file.h"


// A player at the keys: presses of random length on the game's keys and a few others, now and
// then two at once, sometimes nothing for a while.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : rng_(seed) {}
    void fill(unsigned char* table) {
        static constexpr int kKeys[] = {kKeyEnter, kKeyN, kKeyUp, kKeyLeft, kKeyRight, kKeyDown, 42, 57};
        if (frames_left_-- <= 0) {
            down_.clear();
            frames_left_ = std::uniform_int_distribution<int>(1, 40)(rng_);
            const int pressed = std::uniform_int_distribution<int>(0, 3)(rng_) % 3;  // 0, 1 or 2
            for (int k = 0; k < pressed; ++k)
                down_.push_back(kKeys[std::uniform_int_distribution<int>(0, 7)(rng_)]);
        }
        for (int key : down_) table[key] = 1;
    }

private:
    std::mt19937 rng_;
    int frames_left_ = 0;
    std::vector<int> down_;
};

inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Scenario parsed(const std::string& text) {
    std::istringstream in(text);
    Scenario s;
    std::string error;
    EXPECT_TRUE(parse_scenario(in, s, error)) << error << "\n" << text;
    return s;
}

// The game played on a stand-in for the window (a random player, its own random numbers),
// recorded as the real program records it. The state the game ended in goes to `state`.
inline std::string record_a_game(const std::string& path, uint32_t seed, int frames, std::string& state) {
    ScriptKit window(seed);
    window.set_keep_calls(false);
    window.set_last_frame(frames);
    RandomPlayer player(seed);
    window.set_key_source([&](int, unsigned char* table) { player.fill(table); });
    std::ostringstream err;
    EXPECT_EQ(write_recording(window, path, "# a test\n", err), 0) << err.str();
    const std::string text = file_text(path);
    EXPECT_EQ(parsed(text).frames, frames);
    const size_t state_line = text.rfind("# state ");
    // The state line alone: the file's check follows it.
    state = state_line == std::string::npos
                ? ""
                : text.substr(state_line + 8, text.find('\n', state_line) + 1 - (state_line + 8));
    return text;
}

