// The window's logic without a window: fitting the screen, the frame schedule, what window
// events mean, and the signals that end the game.
#include <gtest/gtest.h>

#include <csignal>

#include "kit/sdl/frame_deadline.h"
#include "kit/sdl/screen_fit.h"
#include "kit/sdl/window_state.h"
#include "platform/platform.h"

namespace {

struct FitCase {
    int output_width, output_height;
    ScreenRect expected;
};

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, OneScaleCentredBetweenBars) {
    const ScreenRect r = fit_screen(GetParam().output_width, GetParam().output_height);
    const ScreenRect& e = GetParam().expected;
    EXPECT_EQ(r.x, e.x);
    EXPECT_EQ(r.y, e.y);
    EXPECT_EQ(r.width, e.width);
    EXPECT_EQ(r.height, e.height);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ScreenFit,
    ::testing::Values(FitCase{640, 480, {0, 0, 640, 480}},
                      FitCase{1280, 960, {0, 0, 1280, 960}},      // HiDPI: twice the pixels
                      FitCase{1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
                      FitCase{640, 1000, {0, 260, 640, 480}},     // tall: bars above and below
                      FitCase{321, 240, {0, 0, 320, 240}}, FitCase{0, 480, {0, 0, 0, 0}},
                      FitCase{-5, -5, {0, 0, 0, 0}}));

constexpr uint64_t kTicks = 1'000'000'000;  // a nanosecond clock
constexpr uint64_t kFrame = kTicks / kFramesPerSecond;
// The time of frame k of a schedule started at 0.
constexpr uint64_t frame_time(uint64_t k) { return k * kTicks / kFramesPerSecond; }

TEST(FrameSchedule, SixtyFramesOnTimeTakeExactlyOneSecond) {
    FrameDeadline deadline(kTicks);
    const uint64_t start = 5'000;
    uint64_t due = deadline.next(start);
    EXPECT_EQ(due, start);
    for (int frame = 1; frame <= 600; ++frame) {
        const uint64_t previous = due;
        due = deadline.next(due);  // the game is quick: each frame asks right at its time
        EXPECT_GE(due - previous, kFrame);
        EXPECT_LE(due - previous, kFrame + 1);
        if (frame % kFramesPerSecond == 0) {
            EXPECT_EQ(due, start + frame / kFramesPerSecond * kTicks);
        }
    }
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
    EXPECT_EQ(deadline.next(late), frame_time(1));
    EXPECT_EQ(deadline.next(late), frame_time(2));
    EXPECT_EQ(deadline.next(late), frame_time(3));
}

TEST(FrameSchedule, AfterAStallTheScheduleRestartsInsteadOfRacing) {
    FrameDeadline deadline(kTicks);
    deadline.next(0);
    const uint64_t resumed = 10 * kTicks;  // ten seconds later
    EXPECT_EQ(deadline.next(resumed), resumed);
    EXPECT_EQ(deadline.next(resumed), resumed + kFrame);
}

TEST(FrameSchedule, AWiderCatchUpKeepsTheScheduleThroughALongerHitch) {
    FrameDeadline narrow(kTicks), wide(kTicks, 12);
    narrow.next(0);
    wide.next(0);
    const uint64_t late = 10 * kFrame;  // frame 1 asked ten frames late
    EXPECT_EQ(narrow.next(late), late);
    EXPECT_EQ(wide.next(late), frame_time(1));
    EXPECT_EQ(wide.next(late), frame_time(2));
}

TEST(FrameSchedule, AClockThatDoesNotDivideBySixtyStillAveragesSixty) {
    constexpr uint64_t kOddTicks = 1'000'003;
    FrameDeadline deadline(kOddTicks);
    uint64_t due = deadline.next(0);
    for (int frame = 1; frame <= 120; ++frame) due = deadline.next(due);
    EXPECT_EQ(due, 2 * kOddTicks);
}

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

TEST(WindowEvents, F11TogglesFullScreenOncePerPress) {
    WindowState state;
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_F11, false)), WindowRequest::ToggleFullscreen);
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_F11, true)), WindowRequest::None);
    EXPECT_EQ(state.note(key_down(SDL_SCANCODE_RETURN, false)), WindowRequest::None);
}

TEST(WindowEvents, AnUncoveredOrResizedWindowAsksForARedraw) {
    WindowState state;
    EXPECT_EQ(state.note(window_event(SDL_WINDOWEVENT_EXPOSED)), WindowRequest::Redraw);
    EXPECT_EQ(state.note(window_event(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowRequest::Redraw);
    EXPECT_EQ(state.note(window_event(SDL_WINDOWEVENT_MOVED)), WindowRequest::None);
}

TEST(TerminationSignals, RaiseTheFlagInsteadOfEndingTheProcess) {
    for (int signal : {SIGINT, SIGTERM}) {
        TerminationWatch watch;
        EXPECT_FALSE(watch.requested());
        std::raise(signal);
        EXPECT_TRUE(watch.requested()) << signal;
    }
}

}  // namespace
