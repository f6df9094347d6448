// Gamepads through SDL's virtual joystick: the key table the game reads, frame by frame, while
// pads are plugged in, pressed, leant on and pulled out.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/controls.h"

namespace {

using Codes = std::set<int>;

// One frame as the game's back end runs it: the message pump, then (after the frame's logic and
// present) the sample.
Codes run_frame(Controls& controls) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) controls.note(event);
    unsigned char table[kKeyTableSize];
    controls.read(table);
    Codes held;
    for (int k = 0; k < kKeyTableSize; ++k)
        if (table[k]) held.insert(k);
    return held;
}

// SDL's joystick layer with no window (so pads count without keyboard focus), and the
// controls, which can be made again while the joystick layer stays up.
class Pads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        controls.emplace();
    }
    void TearDown() override {
        for (int device : attached) SDL_JoystickDetachVirtual(device);
        controls.reset();
        SDL_Quit();
    }

    // A standard pad: its buttons and axes in SDL's game controller order, so the virtual
    // joystick's own mapping names them.
    SDL_Joystick* plug_in() {
        const int device = SDL_JoystickAttachVirtual(
            SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(device, 0) << SDL_GetError();
        attached.push_back(device);
        // The pad is opened by the device event this frame's pump delivers.
        run_frame(*controls);
        SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        EXPECT_NE(pad, nullptr);
        return pad;
    }
    void pull_out(int device) {
        SDL_JoystickDetachVirtual(device);
        std::erase(attached, device);
    }

    std::optional<Controls> controls;
    std::vector<int> attached;
};

void press(SDL_Joystick* pad, SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void lean(SDL_Joystick* pad, int x, int y) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
}

TEST_F(Pads, EachButtonHoldsItsKeyFromTheFrameItIsSampledToItsRelease) {
    SDL_Joystick* pad = plug_in();
    EXPECT_EQ(run_frame(*controls), Codes{});

    press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(run_frame(*controls), Codes{kKeyLeft});
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);  // a diagonal on the d-pad
    EXPECT_EQ(run_frame(*controls), (Codes{kKeyLeft, kKeyUp}));
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(run_frame(*controls), Codes{kKeyRight});
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(run_frame(*controls), Codes{kKeyDown});
    EXPECT_EQ(run_frame(*controls), Codes{kKeyDown});
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    EXPECT_EQ(run_frame(*controls), Codes{});

    press(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(run_frame(*controls), Codes{kKeyEnter});
    press(pad, SDL_CONTROLLER_BUTTON_START, true);  // both Enter: still one key
    EXPECT_EQ(run_frame(*controls), Codes{kKeyEnter});
    press(pad, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(run_frame(*controls), Codes{kKeyEnter});
    press(pad, SDL_CONTROLLER_BUTTON_START, false);
    press(pad, SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(run_frame(*controls), Codes{kKeyN});
    press(pad, SDL_CONTROLLER_BUTTON_Y, false);
    // Buttons the game has no use for hold nothing.
    for (auto unused : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
                        SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER})
        press(pad, unused, true);
    EXPECT_EQ(run_frame(*controls), Codes{});
}

TEST_F(Pads, TheStickHoldsArrowsLikeTheDpadDiagonalsIncluded) {
    SDL_Joystick* pad = plug_in();
    lean(pad, -32768, 0);
    EXPECT_EQ(run_frame(*controls), Codes{kKeyLeft});
    lean(pad, -32768, 32767);
    EXPECT_EQ(run_frame(*controls), (Codes{kKeyLeft, kKeyDown}));
    lean(pad, 32767, -32768);
    EXPECT_EQ(run_frame(*controls), (Codes{kKeyRight, kKeyUp}));
    lean(pad, 0, 0);
    EXPECT_EQ(run_frame(*controls), Codes{});
}

TEST_F(Pads, PulledOutInAHoldReleasesItsKeysAndAnotherPadPlaysOn) {
    SDL_Joystick* first = plug_in();
    SDL_Joystick* second = plug_in();
    press(first, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    lean(first, 30000, 0);
    press(second, SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(run_frame(*controls), (Codes{kKeyDown, kKeyRight, kKeyN}));

    pull_out(attached.front());
    EXPECT_EQ(run_frame(*controls), Codes{kKeyN});
    EXPECT_EQ(run_frame(*controls), Codes{kKeyN});
    press(second, SDL_CONTROLLER_BUTTON_Y, false);
    EXPECT_EQ(run_frame(*controls), Codes{});
}

TEST_F(Pads, APadPluggedInBeforeTheControlsCountsInTheFirstSample) {
    controls.reset();
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    attached.push_back(device);
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    press(pad, SDL_CONTROLLER_BUTTON_A, true);
    controls.emplace();
    unsigned char table[kKeyTableSize];
    controls->read(table);  // before any message pump
    EXPECT_EQ(table[kKeyEnter], 1);
    SDL_JoystickClose(pad);
}

// The stick, one axis at a time, around the dead zone.
struct StickCase {
    int x, y;
    Codes held;
};

class StickDeadZone : public Pads, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickDeadZone, HoldsAnArrowOnlyPastTheThreshold) {
    SDL_Joystick* pad = plug_in();
    lean(pad, GetParam().x, GetParam().y);
    EXPECT_EQ(run_frame(*controls), GetParam().held);
}

constexpr int kT = kStickThreshold;
INSTANTIATE_TEST_SUITE_P(
    Positions, StickDeadZone,
    ::testing::Values(StickCase{0, 0, {}},
                      StickCase{3300, -3300, {}},  // a worn stick at rest, a tenth off centre
                      StickCase{kT, 0, {}}, StickCase{kT + 1, 0, {kKeyRight}},
                      StickCase{-kT, 0, {}}, StickCase{-kT - 1, 0, {kKeyLeft}},
                      StickCase{0, kT, {}}, StickCase{0, kT + 1, {kKeyDown}},
                      StickCase{0, -kT, {}}, StickCase{0, -kT - 1, {kKeyUp}},
                      StickCase{kT + 1, kT, {kKeyRight}},  // nearly diagonal: one arrow
                      StickCase{kT + 1, kT + 1, {kKeyRight, kKeyDown}},
                      StickCase{-32768, -32768, {kKeyLeft, kKeyUp}},
                      StickCase{32767, 32767, {kKeyRight, kKeyDown}}));

// A button pressed and let go again between two samples, as SDL takes both in (its pump runs
// between them, as when the window's queue is read or the sample's own pump): held in the next
// sample, once.
TEST_F(Pads, APressShorterThanAFrameCountsOnce) {
    SDL_Joystick* pad = plug_in();
    for (int tap = 0; tap < 3; ++tap) {
        press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        SDL_PumpEvents();
        press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
        SDL_PumpEvents();
        EXPECT_EQ(run_frame(*controls), Codes{kKeyLeft}) << "tap " << tap;
        EXPECT_EQ(run_frame(*controls), Codes{}) << "tap " << tap;
    }
    // A button the player's settings bind to nothing holds nothing, short or long.
    press(pad, SDL_CONTROLLER_BUTTON_B, true);
    SDL_PumpEvents();
    press(pad, SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(run_frame(*controls), Codes{});
}

}  // namespace
