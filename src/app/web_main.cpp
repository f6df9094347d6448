// The game in a web page, where the browser owns the loop and the program's main must return:
// main installs the SDL back end, starts the game up and hands its frames to the browser's
// display callback, which runs them on the 60-a-second schedule of a desktop window at any
// display refresh. While the page has no focus or is hidden (another tab or app in front) the
// game pauses; it goes on when it is back. The page's touch controls hold keys through TouchKit.
// The game starts with the title's pictures alone (web/loader.js fetches the rest meanwhile): a
// frame that drew a picture not arrived yet is held, and no frame runs until it is shown.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <iostream>
#include <optional>

#include "app/command_line.h"
#include "kit/kit.h"
#include "kit/sdl/frame_deadline.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/touch/touch_kit.h"
#include "shell/frame_loop.h"

namespace {

constexpr uint64_t kMicrosecondsPerSecond = 1'000'000;
constexpr double kMicrosecondsPerMillisecond = 1000.0;
// A busy browser may hold its callback back by several frames now and then; the game catches
// up on them rather than lose them, up to a fifth of a second.
constexpr uint64_t kMaxLateFrames = 12;

// Everything the page's frames share; it outlives main, which returns once the loop is set.
struct Page {
    explicit Page(PictureLanguage language) : kit(language) {}
    SdlKit kit;
    TouchKit touch{kit};  // the page's touch controls hold keys here
    GameRecord record;
    FrameDeadline deadline{kMicrosecondsPerSecond, kMaxLateFrames};
    std::optional<uint64_t> next_due;  // the clock reading at which the next frame may run
    bool focused = true;
    bool visible = true;  // another tab or app in front hides the page
    bool waiting = false;  // a frame is held for its pictures, and the page says so
    unsigned frames_run = 0;
};

Page* page = nullptr;

uint64_t now_microseconds() {
    return static_cast<uint64_t>(emscripten_get_now() * kMicrosecondsPerMillisecond);
}

// One frame; false once the window was closed, when the page's game is over for good.
bool run_one_frame() {
    if (!run_frame(page->record)) {
        emscripten_cancel_main_loop();
        kit_end();
        return false;
    }
    ++page->frames_run;
    return true;
}

// Tells the page whether a frame is held for pictures still on their way (web/loader.js then
// shows how far they have come).
void say_waiting(bool waiting) {
    if (waiting == page->waiting) return;
    page->waiting = waiting;
    EM_ASM({ Module.waitingForData($0); }, waiting);
}

// One display refresh: every frame whose time has come, usually one; none at a refresh faster
// than 60 Hz, two now and then at a slower one; none while a held frame's pictures are on
// their way, after which the schedule starts afresh.
void run_due_frames() {
    if (!page->focused || !page->visible || !page->kit.show_held_frame()) return;
    say_waiting(false);
    const uint64_t now = now_microseconds();
    if (!page->next_due) page->next_due = page->deadline.next(now);
    while (*page->next_due <= now) {
        if (!run_one_frame()) return;
        if (page->kit.frame_held()) {
            say_waiting(true);
            page->next_due.reset();
            return;
        }
        page->next_due = page->deadline.next(now);
    }
}

EM_BOOL note_focus(int event_type, const EmscriptenFocusEvent*, void*) {
    page->focused = event_type == EMSCRIPTEN_EVENT_FOCUS;
    // The paused time is no debt to pay back: the schedule starts afresh.
    page->next_due.reset();
    return EM_FALSE;
}

EM_BOOL note_visibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    page->visible = !event->hidden;
    page->next_due.reset();
    return EM_FALSE;
}

}  // namespace

// The frames run so far, for the page's own tests and measurements.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned garubondo_frames_run() {
    return page ? page->frames_run : 0;
}

// Runs `count` frames at once, for the page's tests, which pause the browser's loop and step
// the game frame by frame; the schedule then starts afresh, as after any pause, instead of
// catching up on the paused time when the loop goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void garubondo_step_frames(unsigned count) {
    if (!page) return;
    for (unsigned i = 0; i < count; ++i) {
        if (!run_one_frame()) return;
    }
    page->next_due.reset();
}

// The page's touch control for the key of DirectInput code `code` is pressed (1) or let go (0).
extern "C" EMSCRIPTEN_KEEPALIVE void garubondo_touch_key(int code, int held) {
    if (page) page->touch.hold(code, held != 0);
}

int main(int argc, char** argv) {
    const CommandLine line = read_command_line(argc, argv, std::cout, std::cerr);
    if (!line.play) return line.exit_status;
    page = new Page(chosen_language(line));  // never freed: the page ends with the tab
    kit_install_backend(&page->touch);
    start_up(page->record);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, note_focus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, note_focus);
    // Leaving the tab or the app (pagehide comes with it) pauses as a blur does.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, note_visibility);
    // 0: called at each display refresh; false: main returns instead of unwinding.
    emscripten_set_main_loop(run_due_frames, 0, EM_FALSE);
    return 0;
}
