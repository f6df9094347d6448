/*
 * Chooses how the game is driven: live, recording each drawn value and key sample to a file, or
 * replaying a recorded scenario. Each path installs a kit back end built on the SDL window before
 * run_game starts.
 */
#include "shell/game_session.h"

#include <iostream>
#include <sstream>

#include "kit/journal/journal_kit.h"
#include "kit/sdl/sdl_kit.h"
#include "scenario/json_out.h"
#include "scenario/recording_writer.h"
#include "scenario/replay_kit.h"
#include "scenario/scenario_runner.h"
#include "shell/frame_loop.h"

namespace {

constexpr const char* kRecordingHeader =
    "# A game of garubondo " GARUBONDO_VERSION ", recorded with --record.\n"
    "# Play it again with `garubondo --replay FILE`. `garubondo-scenario FILE` runs it and dumps\n"
    "# its last frame, which must equal the state the game had (the last line, once the\n"
    "# window was closed).\n";

// Returns 1 if the writer cannot be created. Otherwise the journal forwards each drawn value and
// key-table sample to the writer during play, and the final state line is appended once the window
// closes.
int record(SdlKit& window, const std::string& path) {
    std::string error;
    const std::unique_ptr<RecordingWriter> writer =
        RecordingWriter::create(path, kRecordingHeader, error);
    if (!writer) {
        std::cerr << "garubondo: cannot record to " << path << ": " << error << "\n";
        return 1;
    }
    JournalKit journal(
        window, [&](int n, int value) { writer->drawn(n, value); },
        [&](int frames_played, const unsigned char* table) { writer->sampled(frames_played, table); });
    kit_install_backend(&journal);
    GameRecord* game = nullptr;
    // The hook only captures the record's address; it is dereferenced after run_game returns.
    const int status = run_game([&](GameRecord& g) { game = &g; });
    std::ostringstream state;
    write_state_line(state, journal.frames_played(), *game);
    writer->finish("# state " + state.str());
    return status;
}

int replay(SdlKit& window, const std::string& path) {
    Scenario s;
    std::string error;
    if (!read_scenario_file(path, s, error)) {
        std::cerr << "garubondo: bad replay: " << error << "\n";
        return kScenarioBadFile;
    }
    ReplayKit replay(window, s);
    kit_install_backend(&replay);
    // A divergence from the recorded random draws leaves run_game as an exception and becomes
    // kScenarioRandomMismatch.
    try {
        return run_game([&](GameRecord& g) { replay.set_record(g); });
    } catch (const RandomExpectationFailed& f) {
        std::cerr << "garubondo: the replay went another way: ";
        describe_random_failure(std::cerr, f);
        return kScenarioRandomMismatch;
    }
}

}  // namespace

int play_game(const CommandLine& line, PictureLanguage language) {
    SdlKit window(language);
    // A replay path is checked before a record path, so replay wins when both are set.
    if (!line.replay_path.empty()) return replay(window, line.replay_path);
    if (!line.record_path.empty()) return record(window, line.record_path);
    kit_install_backend(&window);
    return run_game();
}
