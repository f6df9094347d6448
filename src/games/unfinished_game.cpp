#include "games/unfinished_game.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "kit/script/script_kit.h"
#include "replay/resume_kit.h"
#include "scenario/scenario_runner.h"
#include "shell/frame_loop.h"

namespace {

// Plays the recording on the scripted kit: where it stands at its last frame; false with the
// reason in `problem` if a pick of the game does not fit the file.
bool play_through(UnfinishedGame& u, std::string& problem) {
    // Gone on with on a window that closes as soon as it has it: the record is the file's last
    // frame's.
    ScriptKit quiet;
    quiet.set_keep_calls(false);
    quiet.set_last_frame(1);
    ResumeKit replay(quiet, u.recording, [] { return true; }, [] {});
    kit_install_backend(&replay);
    const GameRecord* game = nullptr;
    bool fits = true;
    try {
        run_game([&](GameRecord& g) {
            replay.set_record(g);
            game = &g;
        });
    } catch (const RandomExpectationFailed& f) {
        std::ostringstream why;
        describe_random_failure(why, f);
        problem = why.str();
        fits = false;
    }
    kit_install_backend(nullptr);
    if (!fits) return false;
    u.score = game->score;
    u.lines = game->lines;
    u.level = game->level;
    return true;
}

}  // namespace

std::optional<UnfinishedGame> unfinished_game(const GameLibrary& library, std::string& problem) {
    problem.clear();
    const std::vector<KeptGame> games = library.games();
    if (games.empty() || games.back().over) return std::nullopt;
    UnfinishedGame u;
    u.game = games.back();
    std::string error;
    if (!read_scenario_file(u.game.path, u.recording, error)) {
        problem = u.game.name + " cannot be played again: " + error;
        return std::nullopt;
    }
    if (u.recording.frames == 0) return std::nullopt;  // cut off before its first second
    std::string why;
    if (!play_through(u, why)) {
        problem = u.game.name + " no longer plays as it was played: " + why;
        return std::nullopt;
    }
    u.game.frames = u.recording.frames;
    return u;
}

bool end_unfinished_game(const UnfinishedGame& u, std::string& error) {
    std::ofstream out(u.game.path, std::ios::binary | std::ios::app);
    out << "\n" << result_line(true, u.score, u.lines, u.level, u.recording.frames);
    out.flush();
    if (out) return true;
    error = std::strerror(errno);
    return false;
}
