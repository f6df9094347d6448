// The real window's key timing, watched from outside the game: the game runs in a window on a
// virtual display, keys reach it through the X server (XTest) at chosen moments of chosen
// frames, and the window's picture is read back after each present.
//   1. The keys are sampled late, shortly before the next frame's time: a key pressed after
//      frame k is shown but before the sample after it moves the piece in the very next
//      present, k + 1.
//   2. A key pressed after the sample, as frame k's present begins (it reaches the game while
//      the present waits for the frame's time), moves the piece in frame k + 1: the picture
//      frame k presents still shows the piece where it was, the next one shows it moved.
//   3. Meanwhile the presents keep their schedule, by the kit's own clock: each frame's time is
//      one sixtieth of a second after the one before (unless the schedule restarted), no frame
//      is shown before its time, and each sample was planned at the next frame's time less the
//      margin, within the margin's bounds, and not taken before.
//   4. The player's settings, applied while the game plays: A bound to Left moves the piece as
//      Left did (and Left no longer does), and at half speed the frames' times are a thirtieth
//      of a second apart on the kit's clock, by the same rules as 3.
//   5. A tap shorter than a frame (5 or 12 ms), down and up between two samples, moves the
//      piece once, in the frame after the sample that followed it, every time.
//   6. A key already held when the window gets the focus counts in the next sample: pressed
//      while the window is in the background (and the game waits), it moves the piece in the
//      frame after the one that was waiting, and a gamepad pressed meanwhile does not end the
//      wait.
// Prints what failed and exits 1, or exits 0.
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "kit/forwarding_kit.h"
#include "kit/sdl/sdl_kit.h"
#include "shell/frame_loop.h"
#include "synthetic_keys.h"
#include "window_picture.h"
// Last: the X11 headers it brings define macros (None) that would clash with the kit's names.
#include <SDL_syswm.h>

namespace {

using Cell = std::pair<int, int>;  // column, row
using namespace std::chrono_literals;

constexpr int kFocusFrames = 300;
constexpr int kTaps = 10;  // of each length
constexpr int kCellSize = 20;
constexpr int kFirstCellCentre = 40;
constexpr auto kWaitingFrame = 250ms;  // a frame that took this long was waiting for the focus

[[noreturn]] void fail(const char* what) {
    std::printf("FAIL: %s\n", what);
    std::exit(EXIT_FAILURE);
}

// Runs a hook once: as frame k's present begins, before its wait for the frame's time; or as
// the key sample after it is asked for, before its wait for the sample's time.
class HookKit : public ForwardingKit {
public:
    using ForwardingKit::ForwardingKit;
    void once_at_present(std::function<void()> hook) { at_present_ = std::move(hook); }
    void once_at_sample(std::function<void()> hook) { at_sample_ = std::move(hook); }
    int present() override {
        if (at_present_) std::exchange(at_present_, nullptr)();
        return ForwardingKit::present();
    }
    int read_keys(unsigned char table[kKeyTableSize]) override {
        if (at_sample_) std::exchange(at_sample_, nullptr)();
        return ForwardingKit::read_keys(table);
    }

private:
    std::function<void()> at_present_;
    std::function<void()> at_sample_;
};

// The schedule restarted at this frame (after a stall): it was shown as soon as it was ready.
bool restarted(const FrameTimes& t) { return t.due == t.ready; }

// What the kit's clock log says against the schedule at `speed` percent, or nullptr.
const char* schedule_fault(const std::vector<FrameTimes>& log, int speed = 100) {
    for (size_t k = 0; k + 1 < log.size(); ++k) {
        const FrameTimes& t = log[k];
        const FrameTimes& next = log[k + 1];
        const uint64_t period = t.ticks_per_second * 100 / (kFramesPerSecond * speed);
        if (t.shown < t.due) return "a frame was shown before its time";
        if (t.sampled < t.sample_due) return "the keys were sampled before the planned time";
        if (t.margin > period) return "the margin is longer than a frame";
        if (restarted(next)) continue;
        if (next.due - t.due < period || next.due - t.due > period + 1)
            return "a frame's time is not one period after the one before";
        if (t.sample_due + t.margin != next.due)
            return "the sample was not planned at the next frame's time less the margin";
    }
    return nullptr;
}

// The game's X window once SDL has seen it get the keyboard focus, else 0.
unsigned long focused_game_window() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

std::set<Cell> piece_cells(const GameRecord& g) {
    std::set<Cell> cells;
    for (const PieceBlock& b : g.active)
        if (b.code != 0) cells.insert({b.column, b.row});
    return cells;
}

bool piece_in_view(const GameRecord& g) {
    for (const auto& [column, row] : piece_cells(g))
        if (row < 1) return false;
    return true;
}

std::set<Cell> moved_by(const std::set<Cell>& cells, int columns) {
    std::set<Cell> moved;
    for (const auto& [column, row] : cells) moved.insert({column + columns, row});
    return moved;
}
std::set<Cell> moved_left(const std::set<Cell>& cells) { return moved_by(cells, -1); }

// The picture shows a block on every cell of `piece` and the black of the empty well on every
// cell of `vacated`.
bool shows(const WindowPicture& picture, const std::set<Cell>& piece,
           const std::set<Cell>& vacated) {
    auto centre = [&](const Cell& c) {
        return picture.at(kFirstCellCentre + kCellSize * c.first,
                          kFirstCellCentre + kCellSize * c.second);
    };
    for (const Cell& c : piece)
        if (centre(c).black()) return false;
    for (const Cell& c : vacated)
        if (!piece.contains(c) && !centre(c).black()) return false;
    return true;
}

}  // namespace

int main() {
    SyntheticKeys keys;  // first: it sets Xlib up for the threads below
    if (!keys.usable()) fail("no display with XTest");
    WindowPicture picture;
    SdlKit sdl;
    HookKit kit(sdl);
    kit_install_backend(&kit);
    static GameRecord g;  // as the game keeps it: for the whole run
    start_up(g);
    std::vector<FrameTimes> clock_log;
    auto frame = [&] {
        if (!run_frame(g)) fail("the window closed");
        clock_log.push_back(sdl.frame_times());
        // The piece only moves when the keys move it.
        g.gravity_counter = 0;
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
    };

    unsigned long window = 0;
    for (int i = 0; i < kFocusFrames && !window; ++i) {
        frame();
        window = focused_game_window();
    }
    if (!window) fail("the game's window never got the keyboard focus");

    keys.press(XK_Return);
    frames(3);
    keys.release(XK_Return);
    frames(2);
    if (g.scene != Scene::Playing) fail("Enter did not start a game");
    keys.press(XK_Down);
    for (int i = 0; i < kFocusFrames && !piece_in_view(g); ++i) frame();
    keys.release(XK_Down);
    frames(3);
    if (!piece_in_view(g)) fail("the piece did not come into view");

    // A key pressed in frame k (by the hook `arm` sets) moves the piece by `columns` in frame
    // k + 1: frame k's picture shows the piece where it was, the next present shows it moved.
    auto moves_in_next_frame = [&](auto arm, Keysym key, int columns) {
        const std::set<Cell> before = piece_cells(g);
        arm([&] { keys.press(key); });
        frame();
        if (piece_cells(g) != before) fail("the piece moved before the key was sampled");
        if (!picture.take(window) || !shows(picture, before, {}))
            fail("frame k's picture does not show the piece where it was");
        frame();
        const std::set<Cell> after = moved_by(before, columns);
        if (piece_cells(g) != after) fail("the key pressed in frame k did not act in frame k + 1");
        if (!picture.take(window) || !shows(picture, after, before))
            fail("the picture of frame k + 1 does not show the piece moved");
        keys.release(key);
        frames(3);
    };
    clock_log.clear();
    // 1. Pressed after frame k is shown, before the sample.
    moves_in_next_frame([&](auto press) { kit.once_at_sample(press); }, XK_Right, 1);
    // 2. Pressed after the sample, during frame k's present.
    moves_in_next_frame([&](auto press) { kit.once_at_present(press); }, XK_Left, -1);

    // 3. The schedule, over the frames of 1 and 2.
    if (const char* fault = schedule_fault(clock_log)) fail(fault);

    // 4. A bound to Left at half speed, then the defaults again.
    PlayerSettings settings = default_settings();
    settings.keys[static_cast<int>(Action::Left)] = {"A"};
    settings.speed = 50;
    sdl.apply_settings(settings);
    frames(3);
    clock_log.clear();
    moves_in_next_frame([&](auto press) { kit.once_at_sample(press); }, XK_a, -1);
    if (const char* fault = schedule_fault(clock_log, settings.speed)) fail(fault);
    const std::set<Cell> unbound = piece_cells(g);
    keys.press(XK_Left);
    frames(3);
    keys.release(XK_Left);
    frames(2);
    if (piece_cells(g) != unbound) fail("Left still moved the piece once A stood for it");
    sdl.apply_settings(default_settings());
    frames(3);

    // 5. Taps of 5 and 12 ms, down and up within frame k's present, between two samples.
    for (const auto length : {5ms, 12ms})
        for (int tap = 0; tap < kTaps; ++tap) {
            const int columns = tap % 2 ? -1 : 1;
            const Keysym key = tap % 2 ? XK_Left : XK_Right;
            const std::set<Cell> before = piece_cells(g);
            kit.once_at_present([&] {
                keys.press(key);
                std::this_thread::sleep_for(length);
                keys.release(key);
            });
            frames(2);
            if (piece_cells(g) != moved_by(before, columns))
                fail("a tap shorter than a frame did not move the piece in the next frame");
            frames(3);
            if (piece_cells(g) != moved_by(before, columns)) fail("a short tap counted twice");
        }

    // 6. Held when the window gets the focus. A gamepad pressed meanwhile does not end the wait.
    const int pad_device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (pad_device < 0) fail("no virtual gamepad");
    frame();  // the frame's message pump opens it
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad_device));
    if (!pad) fail("the gamepad was not opened");
    keys.focus_elsewhere();
    std::atomic<std::chrono::steady_clock::rep> focus_back{0};
    std::thread elsewhere([&] {
        std::this_thread::sleep_for(2 * kWaitingFrame);
        keys.press(XK_Left);  // while another window has the focus
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
        std::this_thread::sleep_for(kWaitingFrame);
        focus_back = std::chrono::steady_clock::now().time_since_epoch().count();
        keys.focus(window);
    });
    const std::set<Cell> unfocused = piece_cells(g);
    bool waited = false;
    auto waited_until = std::chrono::steady_clock::now();
    for (int i = 0; i < kFocusFrames && !waited; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        waited_until = std::chrono::steady_clock::now();
        waited = waited_until - start >= kWaitingFrame;
    }
    elsewhere.join();
    if (!waited) fail("the game did not wait while its window was in the background");
    if (waited_until.time_since_epoch().count() < focus_back)
        fail("the gamepad ended the wait for the focus");
    if (piece_cells(g) != unfocused) fail("the held key acted before it was sampled");
    frame();
    if (piece_cells(g) != moved_left(unfocused))
        fail("the key held when the window got the focus did not count in the next sample");
    if (!picture.take(window) || !shows(picture, moved_left(unfocused), unfocused))
        fail("the picture does not show the piece moved after the focus came back");
    keys.release(XK_Left);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);

    kit_end();
    std::printf("key timing test passed\n");
    return EXIT_SUCCESS;
}
