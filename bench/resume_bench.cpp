// How long going on with a cut-off game takes: FRAMES frames (default 108000, half an hour) of
// the bench's random keys on the scripted kit, recorded from start-up in one file of the games
// folder (games one after another, as a player who never tops out would play one long game:
// the same frames of play to go through), cut off before its end; then the next start's work, timed: finding it and playing it through
// to check it (unfinished_game), and playing it again to its last frame with nothing drawn
// before the hand-over (ResumeKit). Prints the figures; run by hand (docs/benchmark.md).
// KEEP: a path the cut-off file is also copied to (tools/bench-web-resume.sh plays it on the
// page).
//     build/garubondo-bench-resume [FRAMES [KEEP]]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include <unistd.h>

#include "clocks.h"
#include "games/unfinished_game.h"
#include "kit/script/script_kit.h"
#include "play_keys.h"
#include "replay/replay.h"
#include "replay/resume_kit.h"
#include "shell/frame_loop.h"

namespace {
constexpr unsigned kKeySeed = 11;
constexpr int kKeptFrames = 60;
}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 108000;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("garubondo-bench-resume-" + std::to_string(::getpid()));
    const GameLibrary library(folder.string());
    {
        ScriptKit window;
        window.set_keep_calls(false);
        window.set_last_frame(frames + kKeptFrames / 2);
        std::mt19937 chance(kKeySeed);
        window.set_key_source([&](int, unsigned char* table) { hold_play_keys(chance, table); });
        std::filesystem::create_directories(folder);
        if (write_recording(window, (folder / game_file_name(1800000000, 1)).string(), "# bench\n",
                            std::cerr) != 0)
            return EXIT_FAILURE;
    }
    std::vector<KeptGame> games = library.games();
    // Cut off: the file as a kill leaves it, without the lines a closing window writes.
    std::filesystem::path newest = games.back().path;
    std::string text;
    {
        FILE* f = std::fopen(newest.c_str(), "rb");
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    text.resize(text.rfind("\nkept ") + 1);
    text += "hold le";  // torn mid-line
    {
        FILE* f = std::fopen(newest.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    if (argc > 2)
        std::filesystem::copy_file(newest, argv[2], std::filesystem::copy_options::overwrite_existing);

    const double found_at = wall_seconds();
    std::string problem;
    const std::optional<UnfinishedGame> u = unfinished_game(library, problem);
    const double checked_at = wall_seconds();
    if (!u) {
        std::fprintf(stderr, "garubondo-bench-resume: no game to go on with (%zu games): %s\n",
                     games.size(), problem.c_str());
        return EXIT_FAILURE;
    }
    ScriptKit window;
    window.set_keep_calls(false);
    window.set_last_frame(1);
    double handed_over_at = 0;
    ResumeKit resume(window, u->recording, [] { return true; }, [&] { handed_over_at = wall_seconds(); });
    kit_install_backend(&resume);
    run_game([&](GameRecord& g) { resume.set_record(g); });
    kit_install_backend(nullptr);
    std::printf("games kept: %zu; the one cut off: %d frames (%.1f min), %zu bytes, score %d, level %d\n",
                games.size(), u->recording.frames, u->recording.frames / 3600.0, text.size(), u->score,
                u->level);
    std::printf("found and checked (read, played through): %.3f s\n", checked_at - found_at);
    std::printf("played again to its last frame (start-up included): %.3f s\n",
                handed_over_at - checked_at);
    std::printf("from the start to the hand-over: %.3f s\n", handed_over_at - found_at);
    std::filesystem::remove_all(folder);
    return EXIT_SUCCESS;
}
