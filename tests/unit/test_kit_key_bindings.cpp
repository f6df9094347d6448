// The player's keys as the game's key table reads them: a key bound to an action holds that
// action's game key; the defaults give the keyboard's own table, key for key.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kit/sdl/key_bindings.h"
#include "kit/sdl/key_map.h"

namespace {

using Codes = std::set<int>;

// The table the game reads while the keys of `down` (SDL scancodes) are held.
Codes game_table(const KeyBindings& bindings, const std::vector<SDL_Scancode>& down) {
    Uint8 state[SDL_NUM_SCANCODES] = {};
    for (SDL_Scancode key : down) state[key] = 1;
    unsigned char table[kKeyTableSize];
    fill_key_table(state, SDL_NUM_SCANCODES, table);
    bindings.map_keys(table, state, SDL_NUM_SCANCODES);
    Codes held;
    for (int k = 0; k < kKeyTableSize; ++k)
        if (table[k]) held.insert(k);
    return held;
}

TEST(KeyBindings, DefaultsGiveTheKeyboardsOwnTable) {
    const KeyBindings defaults;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int code = directinput_code(static_cast<SDL_Scancode>(scancode));
        const Codes expected = code < 0 ? Codes{} : Codes{code};
        EXPECT_EQ(game_table(defaults, {static_cast<SDL_Scancode>(scancode)}), expected)
            << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    }
}

struct BindingCase {
    const char* name;
    Action action;
    std::vector<std::string> keys;
    std::vector<SDL_Scancode> down;
    Codes expected;
};

class MovedKeys : public ::testing::TestWithParam<BindingCase> {};

TEST_P(MovedKeys, ReadAsTheGameKeyTheyStandFor) {
    PlayerSettings settings = default_settings();
    settings.keys[static_cast<int>(GetParam().action)] = GetParam().keys;
    EXPECT_EQ(game_table(KeyBindings(settings), GetParam().down), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MovedKeys,
    ::testing::Values(
        // A stands for Left (and still sets its own entry, which the game never reads).
        BindingCase{"a_as_left", Action::Left, {"A"}, {SDL_SCANCODE_A}, {0x1E, kKeyLeft}},
        // The old key no longer reads as the game key it was.
        BindingCase{"left_freed", Action::Left, {"A"}, {SDL_SCANCODE_LEFT}, {}},
        BindingCase{"either_of_two", Action::Turn, {"X", "Space"}, {SDL_SCANCODE_SPACE},
                    {0x39, kKeyUp}},
        BindingCase{"both_of_two", Action::Turn, {"X", "Space"},
                    {SDL_SCANCODE_SPACE, SDL_SCANCODE_X}, {0x39, 0x2D, kKeyUp}},
        BindingCase{"enter_on_keypad", Action::Enter, {"Keypad Enter"}, {SDL_SCANCODE_KP_ENTER},
                    {0x9C, kKeyEnter}},
        BindingCase{"nothing_bound", Action::Gag, {}, {SDL_SCANCODE_N}, {}},
        // A Japanese keyboard's key beside the right Shift has no key code of the game's own.
        BindingCase{"a_key_with_no_code", Action::Drop, {"IntlRo"},
                    {SDL_SCANCODE_INTERNATIONAL1}, {kKeyDown}},
        BindingCase{"others_unmoved", Action::Drop, {"S"}, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_S},
                    {kKeyRight, 0x1F, kKeyDown}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
