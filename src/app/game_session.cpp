#include "app/game_session.h"

#include <ctime>
#include <iostream>
#include <optional>

#include <filesystem>

#include "games/game_keeper.h"
#include "games/game_library.h"
#include "games/unfinished_game.h"
#include "platform/utf8_path.h"
#include "replay/resume_kit.h"
#include "screens/pause_screen.h"
#include "screens/resume_question.h"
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

// Where a game stands, as the question shows it.
std::string standing(const UnfinishedGame& u) {
    const int seconds = u.recording.frames / 60;
    const std::string ss = std::to_string(seconds % 60);
    return "SCORE " + std::to_string(u.score) + "  LINES " + std::to_string(u.lines) +
           "  LEVEL " + std::to_string(u.level) + "  " + std::to_string(seconds / 60) + ":" +
           (ss.size() < 2 ? "0" : "") + ss;
}

// The game in the window, every game kept in the player's games folder as it is played; a game
// cut off last time offered first, and gone on with if the player wants.
int play_kept(SdlKit& window, PauseScreen& pause, const std::string& folder) {
    const GameLibrary library(folder);
    library.prune();
    std::string problem;
    std::optional<UnfinishedGame> unfinished = unfinished_game(library, problem);
    if (!problem.empty()) std::cerr << "garubondo: " << problem << "\n";
    std::optional<ResumeQuestion> question;
    if (unfinished) {
        question.emplace(standing(*unfinished));
        window.install_overlay(*question);
    }
    const auto go_on = [&] {
        if (!unfinished) return false;
        if (question->go_on()) return true;
        std::string error;
        if (!end_unfinished_game(*unfinished, error))
            std::cerr << "garubondo: cannot end " << unfinished->game.path << ": " << error << "\n";
        return false;
    };
    // The game goes on in a file of its own from its start; the one it was cut off in goes.
    const auto handed_over = [&] {
        std::error_code ignored;
        std::filesystem::remove(path_from_utf8(unfinished->game.path), ignored);
        pause.pause();
    };
    Scenario none;
    none.frames = 0;
    ResumeKit resume(window, unfinished ? unfinished->recording : none, go_on, handed_over);
    GameKeeper keeper(resume, library, kKeptGameHeader,
                      [] { return static_cast<long long>(std::time(nullptr)); }, std::cerr);
    kit_install_backend(&keeper);
    const int status = run_game([&](GameRecord& g) {
        resume.set_record(g);
        keeper.set_record(g);
    });
    kit_install_backend(nullptr);
    if (question) window.remove_overlay(*question);
    return status;
}

int play_as_asked(const CommandLine& line, SdlKit& window, PauseScreen& pause) {
    if (!line.replay_path.empty()) return replay_recording(window, line.replay_path, std::cerr);
    if (!line.recording_path.empty())
        return write_recording(window, line.recording_path, kRecordingHeader, std::cerr);
    // --no-settings keeps nothing of the player's.
    const std::string folder = line.use_settings ? games_folder() : "";
    if (!folder.empty()) return play_kept(window, pause, folder);
    kit_install_backend(&window);
    return run_game();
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
    PauseScreen pause;
    window.install_overlay(pause);
    const int status = play_as_asked(line, window, pause);
    window.remove_overlay(pause);
    return status;
}
