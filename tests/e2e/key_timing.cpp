// The real window's key timing, watched from outside the game: the game runs in a window on a
// virtual display, keys reach it through the X server (XTest) at chosen moments of chosen
// frames, and the window's picture is read back after each present.
//   1. A key pressed as frame k's present begins (it reaches the game while the present waits
//      for the frame's time) moves the piece in frame k + 1: the picture frame k presents still
//      shows the piece where it was, the next one shows it moved.
//   2. A key already held when the window gets the focus counts in the next sample: pressed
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
constexpr int kCellSize = 20;
constexpr int kFirstCellCentre = 40;
constexpr auto kWaitingFrame = 250ms;  // a frame that took this long was waiting for the focus

[[noreturn]] void fail(const char* what) {
    std::printf("FAIL: %s\n", what);
    std::exit(EXIT_FAILURE);
}

// Runs a hook as frame k's present begins, before its wait for the frame's time.
class PresentHookKit : public ForwardingKit {
public:
    using ForwardingKit::ForwardingKit;
    template <class Hook>
    void once_at_present(Hook hook) {
        hook_ = hook;
    }
    int present() override {
        if (hook_) std::exchange(hook_, nullptr)();
        return ForwardingKit::present();
    }

private:
    std::function<void()> hook_;
};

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

std::set<Cell> moved_left(const std::set<Cell>& cells) {
    std::set<Cell> moved;
    for (const auto& [column, row] : cells) moved.insert({column - 1, row});
    return moved;
}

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
    PresentHookKit kit(sdl);
    kit_install_backend(&kit);
    static GameRecord g;  // as the game keeps it: for the whole run
    start_up(g);
    auto frame = [&] {
        if (!run_frame(g)) fail("the window closed");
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

    // 1. Pressed during frame k's present.
    const std::set<Cell> before = piece_cells(g);
    kit.once_at_present([&] { keys.press(XK_Left); });
    frame();
    if (piece_cells(g) != before) fail("the piece moved before the key was pressed");
    if (!picture.take(window) || !shows(picture, before, {}))
        fail("frame k's picture does not show the piece where it was");
    frame();
    const std::set<Cell> after = moved_left(before);
    if (piece_cells(g) != after) fail("the key pressed in frame k did not act in frame k + 1");
    if (!picture.take(window) || !shows(picture, after, before))
        fail("the picture of frame k + 1 does not show the piece moved");
    keys.release(XK_Left);
    frames(3);

    // 2. Held when the window gets the focus. A gamepad pressed meanwhile does not end the wait.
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
