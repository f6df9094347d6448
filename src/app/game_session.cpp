#include "app/game_session.h"

#include <iostream>
#include <optional>

#include "kit/sdl/sdl_kit.h"
#include "platform/platform.h"
#include "replay/replay.h"
#include "screens/notices.h"
#include "screens/settings_screen.h"
#include "settings/settings_store.h"
#include "shell/frame_loop.h"

namespace {

constexpr const char* kRecordingHeader =
    "# A game of garubondo " GARUBONDO_VERSION ", recorded with --record.\n"
    "# Play it again with `garubondo --replay FILE`. `garubondo-scenario FILE` runs it and dumps\n"
    "# its last frame, which must equal the state the game had (the last line, once the\n"
    "# window was closed).\n";

// The notice that says a failure of the settings in the window.
NoticeWord notice_of(SettingsFailure failure) {
    switch (failure) {
        case SettingsFailure::LineRefused: return NoticeWord::SettingsLineNotUnderstood;
        case SettingsFailure::FileUnreadable: return NoticeWord::SettingsFileUnreadable;
        case SettingsFailure::NotKept: break;
    }
    return NoticeWord::SettingsNotKept;
}

}  // namespace

int play_game(const CommandLine& line) {
    // What went wrong is said in the window as well as on stderr: a player who started the
    // game from a menu has no terminal. Said before the window opens, it shows once it does.
    Notices notices;
    std::optional<SettingsStore> store;
    PlayerSettings settings = default_settings();
    if (line.use_settings) {
        store.emplace(settings_folder());
        store->on_failure([&](SettingsFailure failure) { notices.say(notice_of(failure)); });
        settings = store->load(std::cerr);
    }
    SdlKit window(chosen_language(line, settings.language));
    window.apply_settings(settings);
    if (store)
        window.on_settings_changed([&](const PlayerSettings& changed) {
            store->save(changed, std::cerr);
        });
    // The screens over the game, bottom to top; the window calls on none of them once play is
    // over.
    SettingsScreen settings_screen({[&] { return window.settings(); },
                                    [&](const PlayerSettings& changed) {
                                        window.change_settings(changed);
                                    }});
    window.install_overlay(settings_screen);
    window.install_overlay(notices);
    if (!line.replay_path.empty()) return replay_recording(window, line.replay_path, std::cerr);
    if (!line.recording_path.empty())
        return write_recording(window, line.recording_path, kRecordingHeader, std::cerr);
    kit_install_backend(&window);
    return run_game();
}
