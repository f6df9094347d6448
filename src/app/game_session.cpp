#include "app/game_session.h"

#include <iostream>
#include <optional>

#include "app/kept_play.h"
#include "kit/sdl/sdl_kit.h"
#include "platform/platform.h"
#include "replay/recording_date.h"
#include "replay/replay.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_runner.h"
#include "screens/notices.h"
#include "screens/pause_screen.h"
#include "screens/replay_screen.h"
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

// The notice that says why a recording was not played: its draws do not fit this game's, or
// it is no recording at all.
NoticeWord notice_of_replay(int status) {
    return status == kScenarioRandomMismatch ? NoticeWord::RecordingFromAnotherVersion
                                             : NoticeWord::RecordingUnplayable;
}

constexpr const char* kKeptGameHeader =
    "# A game of garubondo " GARUBONDO_VERSION ", kept as it was played.\n"
    "# Play it again with `garubondo --replay FILE`; `garubondo-scenario FILE` runs it and dumps\n"
    "# its last frame, which must equal the state the game had (the `# state` line at the end,\n"
    "# once the game was over or the window closed).\n";

// The game in the window, every game kept in the player's games folder as it is played.
int play_kept(SdlKit& window, PauseScreen& pause, Notices& notices, const std::string& folder) {
    KeptPlay kept(window, window, pause, notices, folder, kKeptGameHeader);
    kit_install_backend(&kept.backend());
    const int status = run_game([&](GameRecord& g) { kept.set_record(g); });
    kit_install_backend(nullptr);
    return status;
}

// The game played by the player: every game kept in the player's games folder, unless
// --no-settings keeps nothing of the player's.
int play_live(const CommandLine& line, SdlKit& window, PauseScreen& pause, Notices& notices) {
    const std::string folder = line.use_settings ? games_folder() : "";
    if (!folder.empty()) return play_kept(window, pause, notices, folder);
    kit_install_backend(&window);
    const int status = run_game();
    kit_install_backend(nullptr);
    return status;
}

}  // namespace

int play_game(const CommandLine& line) {
    // What went wrong is said in the window as well as on stderr: a player who started the
    // game from a menu has no terminal. Said before the window opens, it shows once it does.
    Notices notices;
    std::optional<SettingsStore> store;
    PlayerSettings settings = default_settings();
    if (line.use_settings) {
        // An older settings file names keys by their labels on the keyboard's layout, which
        // SDL knows once its video is up; where it cannot start, the window will say so.
        SdlKit::start_video();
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
    // over. The settings screen sits over the pause: it opens from a paused game, and while it
    // waits for a key to bind, P is that key, not a pause.
    PauseScreen pause([&] { return window.active(); });
    window.install_overlay(pause);
    SettingsScreen settings_screen({[&] { return window.settings(); },
                                    [&](const PlayerSettings& changed) {
                                        window.change_settings(changed);
                                    }});
    window.install_overlay(settings_screen);
    window.install_overlay(notices);
    if (!line.recording_path.empty())
        return write_recording(window, line.recording_path, kRecordingHeader, std::cerr,
                               [&] { notices.say(NoticeWord::RecordingCutShort); });
    // A recording dropped on the window ends what it shows and plays instead, again and again
    // (not while a game is recorded: that would end the recording).
    // One that cannot be read or is no recording is said and left: what the window shows goes on.
    std::string dropped;
    window.on_file_dropped([&](const std::string& path) {
        Scenario s;
        std::string error;
        if (!read_scenario_file(path, s, error)) {
            std::cerr << "garubondo: bad replay: " << error << "\n";
            notices.say(NoticeWord::RecordingUnplayable);
            return false;
        }
        dropped = path;
        return true;
    });
    // A recording that cannot be played is said over the title, where a player who opened it
    // from the desktop looks; the program still ends with the refusal's status.
    std::string replay = line.replay_path;
    int refused = 0;
    for (;;) {
        if (replay.empty()) {
            const int status = play_live(line, window, pause, notices);
            if (dropped.empty()) return refused ? refused : status;
            replay = dropped;
        }
        dropped.clear();
        const int status = replay_recording(window, replay, std::cerr, [&](ReplayPlayer& player) {
            // Over the settings screen: while that shows, this one keeps out of its way.
            ReplayScreen screen(player, recording_date(replay),
                                [&] { return settings_screen.showing(); });
            window.install_overlay(screen);
            window.install_overlay(notices);  // again on top, over the replay's screen
            while (player.show()) {
            }
            window.remove_overlay(screen);
        });
        if (status != 0) {
            notices.say(notice_of_replay(status));
            window.set_start_failure_status(refused = status);
            replay.clear();
            continue;
        }
        if (dropped.empty()) return status;
        replay = dropped;
    }
}
