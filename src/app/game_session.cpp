#include "app/game_session.h"

#include <ctime>
#include <iostream>
#include <optional>

#include "games/game_keeper.h"
#include "games/game_library.h"
#include "kit/sdl/sdl_kit.h"
#include "platform/platform.h"
#include "replay/replay.h"
#include "settings/settings_store.h"
#include "shell/frame_loop.h"

namespace {

constexpr const char* kRecordingHeader =
    "# A game of garubondo " GARUBONDO_VERSION ", recorded with --record.\n"
    "# Play it again with `garubondo --replay FILE`. `garubondo-scenario FILE` runs it and dumps\n"
    "# its last frame, which must equal the state the game had (the last line, once the\n"
    "# window was closed).\n";

constexpr const char* kKeptGameHeader =
    "# A game of garubondo " GARUBONDO_VERSION ", kept as it was played.\n"
    "# Play it again with `garubondo --replay FILE`; `garubondo-scenario FILE` runs it and dumps\n"
    "# its last frame, which must equal the state the game had (the `# state` line at the end,\n"
    "# once the game was over or the window closed).\n";

// The game in the window, every game kept in the player's games folder as it is played.
int play_kept(KitBackend& window, const std::string& folder) {
    const GameLibrary library(folder);
    library.prune();
    GameKeeper keeper(window, library, kKeptGameHeader,
                      [] { return static_cast<long long>(std::time(nullptr)); }, std::cerr);
    kit_install_backend(&keeper);
    const int status = run_game([&](GameRecord& g) { keeper.set_record(g); });
    kit_install_backend(nullptr);
    return status;
}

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
    if (!line.replay_path.empty()) return replay_recording(window, line.replay_path, std::cerr);
    if (!line.recording_path.empty())
        return write_recording(window, line.recording_path, kRecordingHeader, std::cerr);
    // --no-settings keeps nothing of the player's.
    const std::string folder = line.use_settings ? games_folder() : "";
    if (!folder.empty()) return play_kept(window, folder);
    kit_install_backend(&window);
    return run_game();
}
