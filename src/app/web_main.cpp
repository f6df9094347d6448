// The game in a web page, where the browser owns the loop and the program's main must return:
// main installs the SDL back end, starts the game up and hands its frames to the browser's
// display callback, which runs them on the 60-a-second schedule of a desktop window at any
// display refresh. While the page has no focus, is hidden (another tab or app in front) or
// shows its settings screen the game pauses; it goes on when it is back. The page's touch
// controls hold keys through TouchKit; NarrationKit tells the page's live region what the screen
// shows change, for a screen reader; its settings (keys, volumes, speed) come as a settings
// file's text before the game starts and whenever the player changes them.
// Every game is kept as on the desktop (KeptPlay) in the page's games folder, which the page
// keeps in the browser's IndexedDB (web/games.js); a game a dropped tab cut off is offered on
// the next visit. Pause (P, a pad's X, the page's pause button) and the question over the first
// frame hold the game by running no frame while they show.
// The game starts with the title's pictures alone (web/loader.js fetches the rest meanwhile): a
// frame that drew a picture not arrived yet is held, and no frame runs until it is shown.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/kept_play.h"
#include "kit/kit.h"
#include "kit/sdl/frame_deadline.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/touch/touch_kit.h"
#include "narration/narration_kit.h"
#include "platform/platform.h"
#include "screens/notices.h"
#include "screens/pause_screen.h"
#include "settings/settings_file.h"
#include "shell/frame_loop.h"

namespace {

constexpr uint64_t kMicrosecondsPerSecond = 1'000'000;
constexpr double kMicrosecondsPerMillisecond = 1000.0;
// A busy browser may hold its callback back by several frames now and then; the game catches
// up on them rather than lose them, up to a fifth of a second.
constexpr uint64_t kMaxLateFrames = 12;
// A cut-off game is played again in slices of this long a display refresh, so that the page
// stays alive meanwhile.
constexpr double kResumeSliceMs = 50.0;

constexpr const char* kKeptGameHeader =
    "# A game of garubondo " GARUBONDO_VERSION ", kept as it was played on the web page.\n"
    "# Play it again with `garubondo --replay FILE`; `garubondo-scenario FILE` runs it and dumps\n"
    "# its last frame, which must equal the state the game had (the `# state` line at the end,\n"
    "# once the game was over).\n";

// What the screen shows change, for the page's live region (web/narration.js words it).
EM_JS(void, tell_page_narration, (int kind, int level, int score, int lines, const char* banner), {
    Module.narrate(kind, level, score, lines, UTF8ToString(banner));
});

void narrate(const Narration& n) {
    tell_page_narration(static_cast<int>(n.kind), n.level, n.score, n.lines, n.banner.c_str());
}

// Everything the page's frames share; it outlives main, which returns once the loop is set.
struct Page {
    explicit Page(PictureLanguage language) : kit(language) {}
    SdlKit kit;
    TouchKit touch{kit};  // the page's touch controls hold keys here
    NarrationKit narration{touch, narrate};
    // The screens over the game, bottom to top (KeptPlay adds the question and the bests).
    PauseScreen pause;
    Notices notices;
    std::optional<KeptPlay> kept;
    GameRecord record;
    FrameDeadline deadline{kMicrosecondsPerSecond, kMaxLateFrames};
    std::optional<uint64_t> next_due;  // the clock reading at which the next frame may run
    bool focused = true;
    bool visible = true;  // another tab or app in front hides the page
    bool settings_showing = false;  // the page's settings screen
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
    if (!page->focused || !page->visible || page->settings_showing) return;
    if (!page->kit.show_held_frame()) return;
    say_waiting(false);
    if (page->kit.held_by_overlay()) {
        page->next_due.reset();
        return;
    }
    if (page->kept->resuming()) {
        const double until = emscripten_get_now() + kResumeSliceMs;
        while (page->kept->resuming() && emscripten_get_now() < until) {
            if (!run_one_frame()) return;
        }
        page->next_due.reset();
        return;
    }
    const uint64_t now = now_microseconds();
    if (!page->next_due) page->next_due = page->deadline.next(now);
    while (*page->next_due <= now) {
        if (!run_one_frame()) return;
        if (page->kit.frame_held()) {
            say_waiting(true);
            page->next_due.reset();
            return;
        }
        // The pause pressed, or a game handed over paused: no frame more until it goes on.
        if (page->kit.held_by_overlay()) {
            page->next_due.reset();
            return;
        }
        page->next_due = page->deadline.next(now);
    }
}

// The page's settings, the text of a settings file that web/settings.js keeps in the browser.
EM_JS(void, copy_page_settings, (char* buffer, int size), {
    stringToUTF8(Module.settingsText(), buffer, size);
});

// The whole settings file as the game took it, for the page's settings screen.
EM_JS(void, tell_page_settings, (const char* text), {
    Module.settingsTaken(UTF8ToString(text));
});

// The whole settings file after the player changed a setting through the game (its mute key),
// for the page to keep.
EM_JS(void, keep_page_settings, (const char* text), {
    Module.settingsKept(UTF8ToString(text));
});

// A line of the page's settings the game did not understand, said on the page (web/storage.js)
// as well as in the console: a player has no console open.
EM_JS(void, say_page_settings_problem, (), {
    if (typeof pageNotice !== 'undefined') pageNotice.show('badLine');
});

// The page's settings, read as the desktop reads its file.
PlayerSettings read_page_settings() {
    std::string text(kMaxSettingsFileSize + 1, '\0');
    copy_page_settings(text.data(), static_cast<int>(text.size()));
    text.resize(text.find('\0'));
    std::vector<std::string> problems;
    const PlayerSettings settings = read_settings(text, "the page's settings", problems);
    for (const std::string& problem : problems) std::cerr << problem << '\n';
    if (!problems.empty()) say_page_settings_problem();
    return settings;
}

// The player's settings, taken or changed: the page's schedule runs at the speed's share of 60
// frames a second, afresh.
void follow_settings(const PlayerSettings& settings) {
    page->deadline.set_speed(settings.speed);
    page->next_due.reset();
}

// The kit maps the keys and scales the volumes, the schedule follows the speed, and the page's
// settings screen shows what was taken.
void take_settings(const PlayerSettings& settings) {
    page->kit.apply_settings(settings);
    follow_settings(settings);
    tell_page_settings(write_settings(settings).c_str());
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

// The page's settings changed: the game takes them at once.
extern "C" EMSCRIPTEN_KEEPALIVE void garubondo_settings_changed() {
    if (page) take_settings(read_page_settings());
}

// The page's settings screen shows (1) or is gone (0): the game waits meanwhile, as it does
// while the page has no focus. The screen took the keys and the pads: whatever is held as it
// closes (the pad's A that chose Close, say) reaches the game only once let go and pressed anew.
extern "C" EMSCRIPTEN_KEEPALIVE void garubondo_hold_frames(int showing) {
    if (!page) return;
    page->settings_showing = showing != 0;
    page->next_due.reset();
    if (!page->settings_showing) page->kit.input_returned();
}

// The page's pause button: as P.
extern "C" EMSCRIPTEN_KEEPALIVE void garubondo_pause() {
    if (!page) return;
    const bool was_paused = page->pause.showing();
    page->pause.note(OverlayKey{PauseScreen::kPauseKey, "P", false});
    if (was_paused && !page->pause.showing()) page->kit.input_returned();
}

// Whether the game shows its game-over screen, for the page's own tests.
extern "C" EMSCRIPTEN_KEEPALIVE int garubondo_game_over() {
    return page && page->record.scene == Scene::Playing &&
           page->record.round_state == RoundState::GameOver;
}

// Whether the question over the first frame waits for an answer, for the page's own tests.
extern "C" EMSCRIPTEN_KEEPALIVE int garubondo_asking() { return page && page->kept->asking() ? 1 : 0; }

// Whether the game is paused, for the page's pause button and tests.
extern "C" EMSCRIPTEN_KEEPALIVE int garubondo_paused() { return page && page->pause.showing() ? 1 : 0; }

// The page cannot keep the games folder in the browser (storage blocked or full): the game
// plays on, its games kept for the visit only, and says so.
extern "C" EMSCRIPTEN_KEEPALIVE void garubondo_games_not_kept() {
    if (page) page->notices.say(NoticeWord::GamesNotKept);
}

// The page's touch control for the key of DirectInput code `code` is pressed (1) or let go (0).
extern "C" EMSCRIPTEN_KEEPALIVE void garubondo_touch_key(int code, int held) {
    if (page) page->touch.hold(code, held != 0);
}

int main(int argc, char** argv) {
    const CommandLine line = read_command_line(argc, argv, std::cout, std::cerr);
    if (!line.play) return line.exit_status;
    const PlayerSettings settings = read_page_settings();
    // Never freed: the page ends with the tab.
    page = new Page(chosen_language(line, settings.language));
    take_settings(settings);
    page->kit.on_settings_changed([](const PlayerSettings& changed) {
        follow_settings(changed);
        keep_page_settings(write_settings(changed).c_str());
    });
    page->kit.install_overlay(page->pause);
    page->kit.install_overlay(page->notices);
    page->kept.emplace(page->narration, page->kit, page->pause, page->notices, games_folder(),
                       kKeptGameHeader);
    kit_install_backend(&page->kept->backend());
    start_up(page->record);
    page->kept->set_record(page->record);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, note_focus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, note_focus);
    // Leaving the tab or the app (pagehide comes with it) pauses as a blur does.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, note_visibility);
    // 0: called at each display refresh; false: main returns instead of unwinding.
    emscripten_set_main_loop(run_due_frames, 0, EM_FALSE);
    return 0;
}
