// Keys held when the settings screen closes reach the game only after they are let go and
// pressed again; every other key reaches it as it is.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "kit/sdl/stale_keys.h"

namespace {

using Table = std::array<unsigned char, kKeyTableSize>;

Table held(std::initializer_list<int> keys) {
    Table table{};
    for (int k : keys) table[static_cast<size_t>(k)] = 1;
    return table;
}

struct StaleCase {
    const char* name;
    Table at_close;
    std::vector<Table> samples;   // the keyboard at each sample after the close
    std::vector<Table> the_game;  // what the game reads at each
};

std::vector<StaleCase> stale_cases() {
    return {
        {"AKeyHeldAtTheCloseIsHidden", held({kKeyEnter}), {held({kKeyEnter})}, {held({})}},
        {"HiddenUntilLetGo", held({kKeyDown}), {held({kKeyDown}), held({kKeyDown}), held({})},
         {held({}), held({}), held({})}},
        {"PressedAgainAfterLettingGoCounts", held({kKeyEnter}),
         {held({kKeyEnter}), held({}), held({kKeyEnter})}, {held({}), held({}), held({kKeyEnter})}},
        {"AKeyPressedAfterTheCloseCounts", held({kKeyEnter}), {held({kKeyEnter, kKeyLeft})},
         {held({kKeyLeft})}},
        {"NothingHeldHidesNothing", held({}), {held({kKeyN, kKeyUp})}, {held({kKeyN, kKeyUp})}},
    };
}

class StaleKeysTable : public testing::TestWithParam<StaleCase> {};

TEST_P(StaleKeysTable, HidesOnlyKeysStillHeldFromTheScreen) {
    const StaleCase& c = GetParam();
    StaleKeys stale;
    stale.take(c.at_close.data());
    for (size_t i = 0; i < c.samples.size(); ++i) {
        Table table = c.samples[i];
        stale.hide(table.data());
        EXPECT_EQ(table, c.the_game[i]) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, StaleKeysTable, testing::ValuesIn(stale_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
