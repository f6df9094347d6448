/*
 * Runs the key counters against a scripted kit backend and checks the per-key held counts and the
 * two repeat rules built on them. run_updates resets the module tables so every run starts from
 * zero counts. It installs a ScriptKit whose key source replays a held/released pattern and calls
 * update_key_counters once per update. It then asks nine_frame_repeat and three_frame_repeat
 * whether they fired on that update.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/game_record.h"
#include "core/key_counters.h"
#include "kit/script/script_kit.h"

namespace {

// Feeds `held[k]` as the state of `key` at update k and returns at which updates each
// repeat rule fired.
struct Fired {
    std::vector<int> nine, three;
};

Fired run_updates(int key, const std::vector<bool>& held) {
    reset_module_tables();
    ScriptKit kit;
    kit.set_key_source([&](int sample, unsigned char* table) {
        // Samples are numbered from 1, so update k reads held[k-1]; samples past the end of the
        // pattern leave the key released.
        if (sample <= static_cast<int>(held.size()) && held[sample - 1]) table[key] = 1;
    });
    kit_install_backend(&kit);
    Fired fired;
    for (size_t update = 1; update <= held.size(); ++update) {
        EXPECT_EQ(update_key_counters(), 0);
        if (nine_frame_repeat(key)) fired.nine.push_back(static_cast<int>(update));
        if (three_frame_repeat(key)) fired.three.push_back(static_cast<int>(update));
    }
    kit_install_backend(nullptr);
    return fired;
}

std::vector<bool> held_for(int frames, int total) {
    std::vector<bool> held(total, false);
    for (int i = 0; i < frames; ++i) held[i] = true;
    return held;
}

}  // namespace

TEST(KeyCounters, CountConsecutiveHeldUpdatesAndDropToZeroOnRelease) {
    reset_module_tables();
    ScriptKit kit;
    kit.set_key_source([](int sample, unsigned char* table) {
        if (sample != 3) table[kKeyLeft] = 1;  // released for one update only
        table[1] = 1;                           // a key the game never reads still counts
    });
    kit_install_backend(&kit);
    std::vector<int> counts;
    for (int i = 0; i < 5; ++i) {
        update_key_counters();
        counts.push_back(KeyCounters[kKeyLeft]);
    }
    // The release at sample 3 drops the count to 0 rather than pausing it, so counting starts
    // again from 1 on sample 4.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(KeyCounters[1], 5);
    EXPECT_EQ(KeyCounters[kKeyRight], 0);
    kit_install_backend(nullptr);
}

TEST(KeyCounters, RepeatRulesFireOnTheirFrames) {
    struct Case {
        int held_frames;
        std::vector<int> nine, three;
    };
    // Read from the table: the nine rule fires at held counts 1, 10, 19 and the three rule at 1,
    // 4, 7, 10 and so on. A key held 10 updates therefore fires the nine rule a second time on
    // update 10.
    const Case cases[] = {
        {1, {1}, {1}},
        {9, {1}, {1, 4, 7}},
        {10, {1, 10}, {1, 4, 7, 10}},
        {7, {1}, {1, 4, 7}},
        {19, {1, 10, 19}, {1, 4, 7, 10, 13, 16, 19}},
    };
    for (const Case& c : cases) {
        const Fired f = run_updates(kKeyDown, held_for(c.held_frames, 25));
        EXPECT_EQ(f.nine, c.nine) << "held " << c.held_frames;
        EXPECT_EQ(f.three, c.three) << "held " << c.held_frames;
    }
}

TEST(KeyCounters, APressAfterAReleaseFiresAtOnce) {
    // The release on update 4 resets the count, so update 5 is a fresh count of 1 and fires at
    // once.
    const Fired f = run_updates(kKeyUp, {true, true, true, false, true});
    EXPECT_EQ(f.nine, (std::vector<int>{1, 5}));
}
