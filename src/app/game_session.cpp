#include "app/game_session.h"

#include <iostream>
#include <optional>

#include "kit/sdl/sdl_kit.h"
#include "platform/platform.h"
#include "replay/recording_date.h"
#include "replay/replay.h"
#include "screens/replay_screen.h"
#include "settings/settings_store.h"
#include "shell/frame_loop.h"

namespace {

constexpr const char* kRecordingHeader =
    "# A game of garubondo " GARUBONDO_VERSION ", recorded with --record.\n"
    "# Play it again with `garubondo --replay FILE`. `garubondo-scenario FILE` runs it and dumps\n"
    "# its last frame, which must equal the state the game had (the last line, once the\n"
    "# window was closed).\n";

}  // namespace

int play_game(const CommandLine& line) {
    std::optional<SettingsStore> store;
    PlayerSettings settings = default_settings();
    if (line.use_settings) {
        store.emplace(settings_folder());
        settings = store->load(std::cerr);
    }
    SdlKit window(chosen_language(line, settings.language));
    window.apply_settings(settings);
    if (store)
        window.on_settings_changed([&](const PlayerSettings& changed) {
            store->save(changed, std::cerr);
        });
    if (!line.recording_path.empty())
        return write_recording(window, line.recording_path, kRecordingHeader, std::cerr);
    // A recording dropped on the window ends what it shows and plays instead, again and again
    // (not while a game is recorded: that would end the recording).
    std::string dropped;
    window.on_file_dropped([&](const std::string& path) { dropped = path; });
    std::string replay = line.replay_path;
    if (replay.empty()) {
        kit_install_backend(&window);
        const int status = run_game();
        kit_install_backend(nullptr);
        if (dropped.empty()) return status;
        replay = dropped;
    }
    for (;;) {
        dropped.clear();
        const int status = replay_recording(window, replay, std::cerr, [&](ReplayPlayer& player) {
            ReplayScreen screen(player, recording_date(replay),
                                [&] { return window.settings_showing(); });
            window.install_overlay(screen);
            while (player.show()) {
            }
            window.remove_overlay(screen);
        });
        if (dropped.empty()) return status;
        replay = dropped;
    }
}
