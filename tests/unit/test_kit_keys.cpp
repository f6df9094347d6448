// The keyboard table: SDL's keys by their DirectInput codes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kit/sdl/key_map.h"

namespace {

// An SDL scancode and the code expected for it, or -1 for a key with none.
struct KeyCase {
    SDL_Scancode scancode;
    int code;
};

class KeyMap : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, GivesTheDirectInputCode) {
    EXPECT_EQ(directinput_code(GetParam().scancode), GetParam().code);
}

// Codes appear in decimal and hex alike; SDL_SCANCODE_AUDIOPLAY has no code and expects -1.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMap,
    ::testing::Values(KeyCase{SDL_SCANCODE_RETURN, 28}, KeyCase{SDL_SCANCODE_KP_ENTER, 156},
                      KeyCase{SDL_SCANCODE_N, 49}, KeyCase{SDL_SCANCODE_UP, 200},
                      KeyCase{SDL_SCANCODE_LEFT, 203}, KeyCase{SDL_SCANCODE_RIGHT, 205},
                      KeyCase{SDL_SCANCODE_DOWN, 208}, KeyCase{SDL_SCANCODE_A, 0x1E},
                      KeyCase{SDL_SCANCODE_Z, 0x2C}, KeyCase{SDL_SCANCODE_Q, 0x10},
                      KeyCase{SDL_SCANCODE_1, 0x02}, KeyCase{SDL_SCANCODE_0, 0x0B},
                      KeyCase{SDL_SCANCODE_ESCAPE, 0x01}, KeyCase{SDL_SCANCODE_SPACE, 0x39},
                      KeyCase{SDL_SCANCODE_F1, 0x3B}, KeyCase{SDL_SCANCODE_F10, 0x44},
                      KeyCase{SDL_SCANCODE_F11, 0x57}, KeyCase{SDL_SCANCODE_F12, 0x58},
                      KeyCase{SDL_SCANCODE_LSHIFT, 0x2A}, KeyCase{SDL_SCANCODE_RCTRL, 0x9D},
                      KeyCase{SDL_SCANCODE_RALT, 0xB8}, KeyCase{SDL_SCANCODE_KP_0, 0x52},
                      KeyCase{SDL_SCANCODE_KP_8, 0x48}, KeyCase{SDL_SCANCODE_KP_DIVIDE, 0xB5},
                      KeyCase{SDL_SCANCODE_HOME, 0xC7}, KeyCase{SDL_SCANCODE_PAGEDOWN, 0xD1},
                      KeyCase{SDL_SCANCODE_DELETE, 0xD3}, KeyCase{SDL_SCANCODE_APPLICATION, 0xDD},
                      KeyCase{SDL_SCANCODE_AUDIOPLAY, -1}));

// Keys by their Linux input codes, as the X server reports the keys held when the window gets
// the focus.
struct LinuxKeyCase {
    // A Linux input code and the code expected for it, or -1.
    int linux_code;
    int code;
};

class LinuxKeyMap : public ::testing::TestWithParam<LinuxKeyCase> {};

TEST_P(LinuxKeyMap, GivesTheDirectInputCode) {
    EXPECT_EQ(directinput_code_of_linux_key(GetParam().linux_code), GetParam().code);
}

// Low Linux codes such as 28 and 49 keep their value, the arrows and right-hand keys move up (103
// to 200), and 0, 84, 113 and 248 have no code.
INSTANTIATE_TEST_SUITE_P(
    Keys, LinuxKeyMap,
    ::testing::Values(LinuxKeyCase{28, 28}, LinuxKeyCase{96, 156},  // Enter, numpad Enter
                      LinuxKeyCase{49, 49}, LinuxKeyCase{103, 200}, LinuxKeyCase{105, 203},
                      LinuxKeyCase{106, 205}, LinuxKeyCase{108, 208}, LinuxKeyCase{1, 0x01},
                      LinuxKeyCase{88, 0x58}, LinuxKeyCase{97, 0x9D}, LinuxKeyCase{127, 0xDD},
                      LinuxKeyCase{0, -1}, LinuxKeyCase{84, -1}, LinuxKeyCase{113, -1},
                      LinuxKeyCase{248, -1}));

// A key reported only through its Linux code must land on an entry that some SDL key fills too.
TEST(LinuxKeyMapTable, EveryCodeIsOneAnSdlKeyGivesToo) {
    std::set<int> sdl_codes;
    // Unmapped scancodes add -1 to the set as well, which is never looked up because only codes of
    // 0 or more are checked.
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
        sdl_codes.insert(directinput_code(static_cast<SDL_Scancode>(s)));
    // Only Linux codes 0 to 255 are checked.
    for (int linux_code = 0; linux_code < 256; ++linux_code) {
        const int code = directinput_code_of_linux_key(linux_code);
        if (code >= 0) {
            EXPECT_TRUE(sdl_codes.contains(code)) << "Linux key " << linux_code;
        }
    }
}

// Each mapped scancode must own its code alone and fall inside the key table.
TEST(KeyMapTable, NoTwoKeysShareACode) {
    std::set<int> codes;
    int mapped = 0;
    // At least 104 keys must map.
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const int code = directinput_code(static_cast<SDL_Scancode>(s));
        if (code < 0) continue;
        ++mapped;
        EXPECT_TRUE(codes.insert(code).second) << "code " << code << " twice";
        EXPECT_LT(code, kKeyTableSize);
    }
    // Letters, digits, F1-F12, arrows, the numpad and the rest of a full-size keyboard.
    EXPECT_GE(mapped, 104);
}

TEST(KeyTable, HeldKeysReadOneAndEveryOtherEntryZero) {
    std::vector<Uint8> state(SDL_NUM_SCANCODES, 0);
    state[SDL_SCANCODE_KP_ENTER] = 1;
    state[SDL_SCANCODE_LEFT] = 1;
    state[SDL_SCANCODE_AUDIOPLAY] = 1;  // outside the table: ignored
    unsigned char table[kKeyTableSize];
    // Filled with 7 first so an entry that fill_key_table leaves unwritten fails the check.
    std::fill(std::begin(table), std::end(table), 7);
    fill_key_table(state.data(), static_cast<int>(state.size()), table);
    // 156 and 203 are the numpad Enter and Left codes from the table above; every other entry must
    // be 0.
    for (int k = 0; k < kKeyTableSize; ++k)
        EXPECT_EQ(table[k], (k == 156 || k == 203) ? 1 : 0) << "entry " << k;
}

// A null state of length 0 must still clear every entry the earlier fill set to 7.
TEST(KeyTable, AShortStateReadsAsNothingHeld) {
    unsigned char table[kKeyTableSize];
    std::fill(std::begin(table), std::end(table), 7);
    fill_key_table(nullptr, 0, table);
    for (int k = 0; k < kKeyTableSize; ++k) EXPECT_EQ(table[k], 0);
}

}  // namespace
