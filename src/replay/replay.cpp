/*
 * Links the game to a recording or a replay. write_recording wraps the back end in a RecordingKit
 * whose two hooks pass each random pick and each key sample to a RecordingWriter, runs the game,
 * then closes the file with the game's last state. replay_recording reads a scenario file and
 * hands it to a ReplayPlayer. If a random pick does not fit the file, it turns that into the
 * runner's mismatch status.
 */
#include "replay/replay.h"

#include <chrono>
#include <memory>
#include <sstream>

#include "replay/recording_kit.h"
#include "replay/recording_writer.h"
#include "replay/replay_player.h"
#include "scenario/json_out.h"
#include "scenario/scenario_runner.h"
#include "shell/frame_loop.h"

namespace {

// Installs a back end for the length of a game, whichever way the game ends.
struct Installed {
    explicit Installed(KitBackend& backend) { kit_install_backend(&backend); }
    ~Installed() { kit_install_backend(nullptr); }
};

}  // namespace

int write_recording(KitBackend& backend, const std::string& path, const std::string& header,
                    std::ostream& err, const std::function<void()>& cut_short) {
    std::string error;
    const std::unique_ptr<RecordingWriter> writer = RecordingWriter::create(path, header, error, err);
    if (!writer) {
        err << "garubondo: cannot record to " << path << ": " << error << "\n";
        return 1;
    }
    writer->on_cut_short(cut_short);
    RecordingKit recording(
        backend, [&](int n, int value) { writer->picked(n, value); },
        [&](int frames_played, const unsigned char* table) { writer->sampled(frames_played, table); });
    // Declared after the writer and the recording kit, so it is destroyed first: the back end is
    // taken out before either of them goes, whichever way the game ends.
    const Installed installed(recording);
    GameRecord* game = nullptr;
    // The callback keeps a pointer to the game's record, so its last state can be written once
    // run_game returns; the line after dereferences it on the understanding that run_game called
    // the callback.
    const int status = run_game([&](GameRecord& g) { game = &g; });
    std::ostringstream state;
    write_state_line(state, recording.frames_played(), *game);
    // The frame count comes from the recording kit. finish puts this line after the file's last
    // lines, and the writer writes nothing after it.
    writer->finish("# state " + state.str());
    return status;
}

int replay_recording(KitBackend& backend, const std::string& path, std::ostream& err,
                     const std::function<void(ReplayPlayer&)>& watch) {
    Scenario s;
    std::string error;
    if (!read_scenario_file(path, s, error)) {
        err << "garubondo: bad replay: " << error << "\n";
        return kScenarioBadFile;
    }
    try {
        ReplayPlayer player(backend, s, [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        });
        if (watch)
            watch(player);
        else
            while (player.show()) {
            }
        return 0;
    } catch (const RandomExpectationFailed& f) {
        err << "garubondo: the replay went another way: ";
        describe_random_failure(err, f);
        return kScenarioRandomMismatch;
    }
}
