// Key presses shorter than a frame: a key that went down and up between two samples is held in
// the next sample, once, through the player's bindings; a key's own repeats are no presses.
#include <gtest/gtest.h>

#include <set>

#include "kit/kit.h"
#include "kit/sdl/controls.h"
#include "settings/player_settings.h"

namespace {

using Codes = std::set<int>;

Codes sample(Controls& controls) {
    unsigned char table[kKeyTableSize];
    controls.read(table);
    Codes held;
    for (int k = 0; k < kKeyTableSize; ++k)
        if (table[k]) held.insert(k);
    return held;
}

// A key's press and release as SDL takes them in from the system: its state stays up.
void tap(SDL_Scancode place, bool repeat = false) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = place;
        event.key.repeat = repeat && type == SDL_KEYDOWN;
        SDL_PushEvent(&event);
    }
}

class ShortKeyPresses : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(ShortKeyPresses, CountInTheNextSampleOnce) {
    Controls controls;
    EXPECT_EQ(sample(controls), Codes{});
    for (int n = 0; n < 4; ++n) {
        tap(SDL_SCANCODE_LEFT);
        EXPECT_EQ(sample(controls), Codes{kKeyLeft}) << "tap " << n;
        EXPECT_EQ(sample(controls), Codes{}) << "tap " << n;
    }
    // Whoever reads SDL's queue meanwhile (the frame's message pump) takes nothing from them.
    tap(SDL_SCANCODE_RETURN);
    SDL_Event event;
    while (SDL_PollEvent(&event)) controls.note(event);
    EXPECT_EQ(sample(controls), Codes{kKeyEnter});
    tap(SDL_SCANCODE_DOWN, true);
    EXPECT_EQ(sample(controls), Codes{}) << "a repeat";
}

TEST_F(ShortKeyPresses, GoThroughThePlayersBindings) {
    Controls controls;
    PlayerSettings settings = default_settings();
    settings.keys[static_cast<int>(Action::Left)] = {"A"};
    controls.bind(KeyBindings(settings));
    tap(SDL_SCANCODE_A);
    constexpr int kKeyA = 0x1E;  // its own entry stays too, which the game reads not
    EXPECT_EQ(sample(controls), (Codes{kKeyA, kKeyLeft}));
    tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(sample(controls), Codes{}) << "Left is no longer left's";
}

TEST_F(ShortKeyPresses, FromTheSettingsScreenStayAwayFromTheGame) {
    Controls controls;
    tap(SDL_SCANCODE_ESCAPE);
    tap(SDL_SCANCODE_RETURN);
    controls.keys_returned();
    EXPECT_EQ(sample(controls), Codes{});
}

}  // namespace
