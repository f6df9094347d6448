// The window's logic without a window: fitting the screen, the frame schedule and the margin
// of the key sample before it, what window events mean, and the signals that end the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <vector>

#include "kit/sdl/frame_clock.h"
#include "kit/sdl/frame_deadline.h"
#include "kit/sdl/sample_margin.h"
#include "kit/sdl/screen_fit.h"
#include "kit/sdl/window_state.h"
#include "platform/platform.h"

namespace {

// One output size and the rectangle that the 4:3 picture should fill within it.
struct FitCase {
    int output_width, output_height;
    ScreenRect expected;
};

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

// Worked: 1920x1080 scales by 1080 / 480 = 2.25 to 1440x1080 and is centred with x = (1920 - 1440)
// / 2 = 240; 640x1000 keeps scale 1 with y = (1000 - 480) / 2 = 260.
TEST_P(ScreenFit, OneScaleCentredBetweenBars) {
    const ScreenRect r = fit_screen(GetParam().output_width, GetParam().output_height);
    const ScreenRect& e = GetParam().expected;
    EXPECT_EQ(r.x, e.x);
    EXPECT_EQ(r.y, e.y);
    EXPECT_EQ(r.width, e.width);
    EXPECT_EQ(r.height, e.height);
}

// 321x240 shows the centring offset rounding down, since (321 - 320) / 2 gives x = 0; a zero or
// negative side gives an empty rectangle at the origin.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ScreenFit,
    ::testing::Values(FitCase{640, 480, {0, 0, 640, 480}},
                      FitCase{1280, 960, {0, 0, 1280, 960}},      // HiDPI: twice the pixels
                      FitCase{1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
                      FitCase{640, 1000, {0, 260, 640, 480}},     // tall: bars above and below
                      FitCase{321, 240, {0, 0, 320, 240}}, FitCase{0, 480, {0, 0, 0, 0}},
                      FitCase{-5, -5, {0, 0, 0, 0}}));

constexpr uint64_t kTicks = 1'000'000'000;  // a nanosecond clock
// This is 16'666'666, cut down from 16'666'666.67. Times built from it alone would drift, which
// frame_time avoids by multiplying before it divides.
constexpr uint64_t kFrame = kTicks / kFramesPerSecond;
// The time of frame k of a schedule started at 0.
constexpr uint64_t frame_time(uint64_t k) { return k * kTicks / kFramesPerSecond; }

TEST(FrameSchedule, SixtyFramesOnTimeTakeExactlyOneSecond) {
    FrameDeadline deadline(kTicks);
    const uint64_t start = 5'000;
    // The first call has no schedule yet, so it anchors one at the time given and returns that
    // time.
    uint64_t due = deadline.next(start);
    EXPECT_EQ(due, start);
    for (int frame = 1; frame <= 600; ++frame) {
        const uint64_t previous = due;
        due = deadline.next(due);  // the game is quick: each frame asks right at its time
        // Steps are kFrame or kFrame + 1 because the fraction dropped from kFrame is carried into
        // later frames, and every sixtieth frame lands exactly on a whole second.
        EXPECT_GE(due - previous, kFrame);
        EXPECT_LE(due - previous, kFrame + 1);
        if (frame % kFramesPerSecond == 0) {
            EXPECT_EQ(due, start + frame / kFramesPerSecond * kTicks);
        }
    }
}

// At half speed the same schedule runs on: thirty frames a second, a frame every 33.3 ms.
TEST(FrameSchedule, HalfSpeedSpacesTheFramesTwiceAsFar) {
    FrameDeadline deadline(kTicks);
    deadline.next(0);
    deadline.set_speed(50);
    const uint64_t start = deadline.next(7);  // the change starts a new schedule
    EXPECT_EQ(start, 7u);
    EXPECT_EQ(deadline.next(start), start + 2 * kFrame + 1);  // 33'333'333 ns, cut toward 0
    // Frames 2 to 60 are asked early, at start, and each returns its scheduled time. The next
    // check is frame 61: 61 × 2 × kTicks / 60 = 2'033'333'333 = 2 × kTicks + 33'333'333.
    for (int frame = 2; frame <= 60; ++frame) deadline.next(start);
    EXPECT_EQ(deadline.next(start), start + 2 * kTicks + 2 * kFrame + 1);
    deadline.set_speed(100);
    // Back at full speed, a call far past the half-speed schedule anchors at that time, and the
    // following frame comes one full-speed kFrame later.
    const uint64_t full = deadline.next(5 * kTicks);
    EXPECT_EQ(deadline.next(full), full + kFrame);
}

TEST(FrameSchedule, AFrameAskedEarlyWaitsForItsTime) {
    FrameDeadline deadline(kTicks);
    deadline.next(0);
    EXPECT_EQ(deadline.next(10), frame_time(1));  // asked at once, shown a sixtieth later
}

TEST(FrameSchedule, ASlightlyLateFrameIsCaughtUpWithoutLosingTheSchedule) {
    FrameDeadline deadline(kTicks);
    deadline.next(0);
    const uint64_t late = 2 * kFrame + 5;  // frame 1 asked two frames late
    // Frames 1 and 2 are already past yet keep their scheduled times. Frame 3, at 50'000'000, is
    // back in the future, so the schedule holds without a restart.
    EXPECT_EQ(deadline.next(late), frame_time(1));
    EXPECT_EQ(deadline.next(late), frame_time(2));
    EXPECT_EQ(deadline.next(late), frame_time(3));
}

TEST(FrameSchedule, AfterAStallTheScheduleRestartsInsteadOfRacing) {
    FrameDeadline deadline(kTicks);
    deadline.next(0);
    const uint64_t resumed = 10 * kTicks;  // ten seconds later
    // Being far behind, the call anchors a new schedule at the time given instead of handing out
    // overdue times one after another.
    EXPECT_EQ(deadline.next(resumed), resumed);
    EXPECT_EQ(deadline.next(resumed), resumed + kFrame);
}

TEST(FrameSchedule, AWiderCatchUpKeepsTheScheduleThroughALongerHitch) {
    // wide passes 12 as a second constructor argument while narrow uses the default; at ten frames
    // late narrow restarts, but wide keeps frames 1 and 2 at their places.
    FrameDeadline narrow(kTicks), wide(kTicks, 12);
    narrow.next(0);
    wide.next(0);
    const uint64_t late = 10 * kFrame;  // frame 1 asked ten frames late
    EXPECT_EQ(narrow.next(late), late);
    EXPECT_EQ(wide.next(late), frame_time(1));
    EXPECT_EQ(wide.next(late), frame_time(2));
}

TEST(FrameSchedule, AClockThatDoesNotDivideBySixtyStillAveragesSixty) {
    // 1'000'003 ticks a second cannot be split into sixty equal whole steps, yet after 120 frames
    // the schedule stands exactly on 2 × kOddTicks, so the remainders never accumulate.
    constexpr uint64_t kOddTicks = 1'000'003;
    FrameDeadline deadline(kOddTicks);
    uint64_t due = deadline.next(0);
    for (int frame = 1; frame <= 120; ++frame) due = deadline.next(due);
    EXPECT_EQ(due, 2 * kOddTicks);
}

TEST(FrameSchedule, TheUpcomingFrameIsTheOneNextGivesWhenOnTime) {
    FrameDeadline deadline(kTicks);
    EXPECT_EQ(deadline.upcoming(), 0u);  // no schedule yet
    uint64_t due = deadline.next(0);
    for (int frame = 1; frame <= 130; ++frame) {  // across two anchors
        // The value upcoming() gives before each call must equal what next returns when that call
        // is made right on time.
        const uint64_t upcoming = deadline.upcoming();
        due = deadline.next(due);
        EXPECT_EQ(upcoming, due);
    }
}

constexpr uint64_t kUs = 1'000'000;  // the margin's cases are on a microsecond clock
// This is 16'666 µs, the ceiling of the margin rule below.
constexpr uint64_t kPeriodUs = kUs / kFramesPerSecond;

struct Costs {
    int frames;
    uint64_t cost_us;
};

// A run of frame costs, fed oldest first, and the margin expected afterwards.
struct MarginCase {
    const char* what;
    std::vector<Costs> costs;  // oldest first
    uint64_t margin_us;
};

class SampleMarginRule : public ::testing::TestWithParam<MarginCase> {};

TEST_P(SampleMarginRule, FollowsTheSecondCostliestFrameOfTheLastSecond) {
    // Each run adds its cost once per frame. Traced through the rule: 1'200 gives 1'200 + 300 +
    // 750 = 2'250; 400 gives 1'250, raised to the 1'500 floor; 20'000 gives 25'750, cut to
    // kPeriodUs.
    SampleMargin margin(kUs);
    for (const Costs& run : GetParam().costs)
        for (int i = 0; i < run.frames; ++i) margin.note_cost(run.cost_us);
    // With two expensive frames the second costliest is the smaller one: 6'000 + 1'500 + 750 =
    // 8'250. Sixty cheaper frames after them push both out, and a two-second cost is not counted
    // while three periods still is.
    EXPECT_EQ(margin.margin(), GetParam().margin_us) << GetParam().what;
}

// second costliest + a quarter + 0.75 ms, within 1.5 ms and one period.
INSTANTIATE_TEST_SUITE_P(
    Costs, SampleMarginRule,
    ::testing::Values(
        MarginCase{"nothing measured yet: sample right after the present", {}, kPeriodUs},
        MarginCase{"light frames: the floor", {{120, 400}}, 1'500},
        MarginCase{"ordinary frames", {{120, 1'200}}, 2'250},
        MarginCase{"a lone late wake-up is passed over", {{50, 1'200}, {1, 8'000}, {9, 1'200}},
                   2'250},
        MarginCase{"a second one holds the margin up",
                   {{50, 1'200}, {1, 8'000}, {1, 6'000}, {8, 1'200}},
                   8'250},
        MarginCase{"a heavy state is covered from its second frame", {{60, 400}, {2, 3'000}},
                   4'500},
        MarginCase{"for one second only", {{2, 8'000}, {60, 1'200}}, 2'250},
        MarginCase{"the first frame's cost alone counts", {{1, 3'000}}, 4'500},
        MarginCase{"frames longer than a period: the ceiling", {{2, 20'000}}, kPeriodUs},
        MarginCase{"a long stall is no frame's cost", {{30, 1'200}, {2, 2 * kUs}}, 2'250},
        MarginCase{"three periods still count", {{2, 3 * kPeriodUs}}, kPeriodUs}));

// The clock itself on a fake microsecond clock: frames that cost 2 ms from sample to present.
// Once their costs are known the keys are sampled the rule's margin (2 ms, a quarter more and
// 0.75 ms) before the next frame's time, not a whole frame early, right after the present.
TEST(FrameClock, SamplesKeysTheRulesMarginBeforeTheNextFrame) {
    // Each frame costs kCostUs, and 3'250 = 2'000 + 500 + 750 by the margin rule.
    constexpr uint64_t kCostUs = 2'000;
    constexpr uint64_t kRuleMarginUs = 3'250;
    uint64_t now = 0;
    // A fake TickClock: now moves only when the test adds a cost or when a wait jumps it forward
    // to the due time, so every time read is exact.
    FrameClock clock(TickClock{kUs, [&] { return now; },
                               [&](uint64_t due) { now = std::max(now, due); }});
    const auto no_idle_work = [] { return false; };
    clock.wait_for_sample_time(no_idle_work);  // start-up's sample
    for (int frame = 1; frame <= 2 * kFramesPerSecond; ++frame) {
        // The game's work between the key sample and the present.
        now += kCostUs;
        clock.wait_for_frame_time();
        const uint64_t sampled = clock.times().sampled;
        // The first second is left unchecked; only the second second, after a full second of 2 ms
        // costs has been noted, must show the rule's margin.
        if (frame > kFramesPerSecond) {
            ASSERT_EQ(clock.times().due - sampled, kRuleMarginUs) << "frame " << frame;
        }
        clock.frame_shown();
        clock.wait_for_sample_time(no_idle_work);
        if (frame > kFramesPerSecond) {
            EXPECT_EQ(clock.times().margin, kRuleMarginUs) << "frame " << frame;
            // 3'250 is also well under half a period (8'333), so the sample is far from a whole
            // frame early.
            EXPECT_LT(clock.times().margin, kPeriodUs / 2);
        }
    }
}

// Value-initialised events with only the type and the fields under test set; every other field is
// zero.
SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event key_down(SDL_Scancode scancode, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

TEST(WindowEvents, ANewWindowIsActiveWithoutAnyFocusEvent) {
    WindowState state;
    EXPECT_TRUE(state.active());
    EXPECT_FALSE(state.closed());
}

TEST(WindowEvents, FocusAndMinimisingMakeItInactiveUntilRestored) {
    WindowState state;
    state.note(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(state.active());
    state.note(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(state.active());
    state.note(window_event(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(state.active());
    state.note(window_event(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(state.active());
}

TEST(WindowEvents, ClosingOrQuittingCloses) {
    WindowState by_window, by_quit;
    by_window.note(window_event(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    by_quit.note(quit);
    EXPECT_TRUE(by_window.closed());
    EXPECT_TRUE(by_quit.closed());
}

// Only the first key-down of a press asks for the toggle. A repeat, marked by the repeat flag,
// gives None, as does an unbound key.
TEST(WindowEvents, F11TogglesFullScreenOncePerPress) {
    WindowState state;
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_F11, false)), WindowRequest::ToggleFullscreen);
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_F11, true)), WindowRequest::None);
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_RETURN, false)), WindowRequest::None);
}

// The player's keys for full screen and mute, M by default; a key moved leaves its old one free.
TEST(WindowEvents, FullScreenAndMuteFollowThePlayersKeys) {
    // Key names are given as strings and an action may hold several of them; here "Keypad 0"
    // matches SDL_SCANCODE_KP_0.
    WindowState state;
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_M, false)), WindowRequest::ToggleMute);
    PlayerSettings settings = default_settings();
    settings.keys[static_cast<int>(Action::Fullscreen)] = {"F"};
    settings.keys[static_cast<int>(Action::Mute)] = {"F9", "Keypad 0"};
    state.bind(KeyBindings(settings));
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_F, false)), WindowRequest::ToggleFullscreen);
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_F11, false)), WindowRequest::None);
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_KP_0, false)), WindowRequest::ToggleMute);
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_M, false)), WindowRequest::None);
}

TEST(WindowEvents, PadButtonsForFullScreenAndMute) {
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    WindowState state;
    EXPECT_EQ(state.note(press), WindowRequest::None);  // none by default
    PlayerSettings settings = default_settings();
    // Pad buttons are named by strings too, and once bound the same button press yields a request.
    settings.pad_buttons[static_cast<int>(Action::Fullscreen)] = {"back"};
    settings.pad_buttons[static_cast<int>(Action::Mute)] = {"guide"};
    state.bind(KeyBindings(settings));
    EXPECT_EQ(state.note(press), WindowRequest::ToggleFullscreen);
    press.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;
    EXPECT_EQ(state.note(press), WindowRequest::ToggleMute);
}

TEST(WindowEvents, AnUncoveredOrResizedWindowAsksForARedraw) {
    WindowState state;
    EXPECT_EQ(state.note(window_event(SDL_WINDOWEVENT_EXPOSED)), WindowRequest::Redraw);
    EXPECT_EQ(state.note(window_event(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowRequest::Redraw);
    EXPECT_EQ(state.note(window_event(SDL_WINDOWEVENT_MOVED)), WindowRequest::None);
}

TEST(WindowEvents, TheRenderersResetsAskForWhatTheyLostToBeMadeAgain) {
    WindowState state;
    SDL_Event targets{}, device{};
    targets.type = SDL_RENDER_TARGETS_RESET;
    device.type = SDL_RENDER_DEVICE_RESET;
    // Lost render targets and a lost device ask for different restorations, and neither makes the
    // window inactive.
    EXPECT_EQ(state.note(targets), WindowRequest::RestoreTargets);
    EXPECT_EQ(state.note(device), WindowRequest::RestoreTextures);
    EXPECT_TRUE(state.active());
}

TEST(TerminationSignals, RaiseTheFlagInsteadOfEndingTheProcess) {
    for (int signal : {SIGINT, SIGTERM}) {
        // A fresh watch each time starts unrequested even after the previous signal. std::raise
        // runs the handler before it returns, so the flag is already set at the next check.
        TerminationWatch watch;
        EXPECT_FALSE(watch.requested());
        std::raise(signal);
        EXPECT_TRUE(watch.requested()) << signal;
    }
}

}  // namespace
