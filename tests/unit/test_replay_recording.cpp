// Recording a game as a scenario file and playing one back over another back end: the file
// is right after every frame (a kill loses nothing sampled), the runner reaches the state the
// game had, and the replay hands the game the file's keys and numbers, not the player's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/script/script_kit.h"
#include "replay/recording_writer.h"
#include "replay/replay.h"
#include "scenario/held_keys.h"
#include "scenario/json_out.h"
#include "scenario/scenario_runner.h"
#include "replay_fixtures.h"
#include "test_kit_fixtures.h"

namespace {

using Table = std::vector<unsigned char>;

// What a game hands the writer frame by frame: now and then a few picks, then the key sample;
// the same for the same seeds every time.
class FakeGame {
public:
    FakeGame(uint32_t player_seed, uint32_t number_seed) : player_(player_seed), numbers_(number_seed) {}

    // The frame that ends with `frames_played` frames played: its picks (added to `draws`), then
    // the sample the next frame reads, which it returns.
    Table frame(RecordingWriter& writer, int frames_played, std::vector<QueuedRandom>& draws) {
        if (frames_played > 0 && numbers_() % 4 == 0) {
            for (unsigned k = numbers_() % 3 + 1; k > 0; --k) {
                const int n = static_cast<int>(numbers_() % 30);
                const int value = static_cast<int>(numbers_() % (n + 1));
                writer.picked(n, value);
                draws.push_back({n, value, frames_played});
            }
        }
        Table table(kKeyTableSize, 0);
        player_.fill(table.data());
        writer.sampled(frames_played, table.data());
        return table;
    }

private:
    RandomPlayer player_;
    std::mt19937 numbers_;
};

TEST(RecordingWriter, AfterEverySampleTheFileHoldsEveryFrameSoFar) {
    kit_fixtures::ScratchDir scratch;
    const std::string path = scratch.path() + "/game.scn";
    std::string error;
    auto writer = RecordingWriter::create(path, "# a test\n", error, std::cerr);
    ASSERT_TRUE(writer) << error;

    FakeGame game(7, 3);
    std::vector<Table> samples;        // samples[f - 1]: the table frame f reads
    std::vector<QueuedRandom> draws;   // in order, each with its frame in source_line
    for (int frames_played = 0; frames_played <= 300; ++frames_played) {
        samples.push_back(game.frame(*writer, frames_played, draws));

        // What a kill now would leave on disk.
        const Scenario s = parsed(file_text(path));
        ASSERT_EQ(s.frames, frames_played);
        ASSERT_EQ(s.dumps, std::set<int>{frames_played});
        HeldKeys held(s.holds);
        for (int f = 1; f <= frames_played + 1; ++f) {
            Table replayed(kKeyTableSize, 0);
            held.fill(f, replayed.data());
            ASSERT_EQ(replayed, samples[f - 1]) << "frame " << f << " after " << frames_played;
        }
        ASSERT_EQ(s.randoms.size(), draws.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            ASSERT_EQ(s.randoms[i].expected_n, draws[i].expected_n);
            ASSERT_EQ(s.randoms[i].value, draws[i].value);
        }
    }
    writer->finish("# the end\n");
    const std::string text = file_text(path);
    // The finishing lines come last but for the check of the whole file.
    const size_t check = text.rfind("check ");
    ASSERT_NE(check, std::string::npos);
    EXPECT_EQ(text.substr(check - 10, 10), "# the end\n");
    EXPECT_EQ(text.size(), check + 15);
    EXPECT_EQ(parsed(text).frames, 300);
}

// The disk fills at some byte of a write (a file size limit stands in for it, at each of many
// sizes in turn): the file is taken back to its last frame written whole, exactly as it was
// after that frame's sample, `frames` and `dump` counting what it holds; the writer says where
// it ends, once (to whoever shows it in the window too), and writes nothing more. Too little room for the first lines leaves no file.
TEST(RecordingWriter, DiskFullEndsTheFileAtItsLastWholeFrame) {
    kit_fixtures::ScratchDir scratch;
    constexpr int kFrames = 200;
    std::vector<std::string> after_frame;  // the whole file after each frame's sample
    {
        const std::string path = scratch.path() + "/whole.scn";
        std::string error;
        auto writer = RecordingWriter::create(path, "# a test\n", error, std::cerr);
        ASSERT_TRUE(writer) << error;
        FakeGame game(5, 9);
        std::vector<QueuedRandom> draws;
        for (int f = 0; f <= kFrames; ++f) {
            game.frame(*writer, f, draws);
            after_frame.push_back(file_text(path));
        }
    }
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const size_t largest = after_frame.back().size();
    for (size_t room = 0; room < largest; room += largest / 97 + 1) {
        SCOPED_TRACE(room);
        const std::string path = scratch.path() + "/full" + std::to_string(room) + ".scn";
        std::ostringstream said;
        std::string error;
        rlimit limit = unlimited;
        limit.rlim_cur = room;
        setrlimit(RLIMIT_FSIZE, &limit);
        auto writer = RecordingWriter::create(path, "# a test\n", error, said);
        int cut_short = 0;
        if (writer) writer->on_cut_short([&] { ++cut_short; });
        std::vector<QueuedRandom> draws;
        FakeGame game(5, 9);
        for (int f = 0; writer && f <= kFrames; ++f) game.frame(*writer, f, draws);
        if (writer) writer->finish("# state {}\n");
        writer.reset();
        setrlimit(RLIMIT_FSIZE, &unlimited);
        if (room < after_frame.front().size()) {
            EXPECT_EQ(error, "File too large");
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        const std::string text = file_text(path);
        const int frames = parsed(text).frames;
        ASSERT_GE(frames, 0);
        ASSERT_LE(frames, kFrames);
        EXPECT_EQ(text, after_frame[frames]);
        EXPECT_EQ(said.str(), "garubondo: the recording " + path +
                                  " cannot be written any further (File too large); it ends at "
                                  "frame " + std::to_string(frames) + "\n");
        EXPECT_EQ(cut_short, 1);
    }
    sigaction(SIGXFSZ, &previous, nullptr);
}

// A recording is a new file: whatever stands at its path (a recording, a folder, a device, a
// FIFO, a link) is refused and left as it was, the link's target too.
TEST(RecordingWriter, NeedsANewFileAndTouchesNothingThere) {
    kit_fixtures::ScratchDir scratch;
    const std::string old_game = scratch.path() + "/old.scn";
    const std::string target = scratch.path() + "/target";
    std::ofstream(old_game) << "frames 1330\n";
    std::ofstream(target) << "kept\n";
    ASSERT_EQ(mkfifo((scratch.path() + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink(target.c_str(), (scratch.path() + "/link").c_str()), 0);
    constexpr const char* kThere =
        "it is there already, and a recording never replaces a file: name a new one";
    for (const std::string& path : {old_game, scratch.path(), std::string("/dev/null"),
                                   scratch.path() + "/fifo", scratch.path() + "/link"}) {
        std::string error;
        EXPECT_FALSE(RecordingWriter::create(path, "# header\n", error, std::cerr)) << path;
        EXPECT_EQ(error, kThere) << path;
    }
    EXPECT_EQ(file_text(old_game), "frames 1330\n");
    EXPECT_EQ(file_text(target), "kept\n");
    std::string error;
    EXPECT_FALSE(RecordingWriter::create(scratch.path() + "/no/such/folder/game.scn", "", error, std::cerr));
    EXPECT_EQ(error, "No such file or directory");
}

std::string last_dump(const std::string& output) {
    const size_t start = output.rfind("{\"frame\":");
    return start == std::string::npos ? "" : output.substr(start);
}

TEST(Recording, TheRunnerReachesTheStateTheGameHad) {
    kit_fixtures::ScratchDir scratch;
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::string state;
        const std::string text = record_a_game(scratch.path() + "/game" + std::to_string(seed) + ".scn", seed, 6000, state);
        ASSERT_NE(state, "") << "no state at the end of the recording";
        EXPECT_NE(text.find("\nrandom "), std::string::npos) << "no game was played";
        std::istringstream in(text);
        std::ostringstream out, err;
        ASSERT_EQ(run_scenario_file(in, out, err, "."), kScenarioRanToEnd) << err.str();
        const std::string output = out.str();
        EXPECT_EQ(output.substr(output.rfind('\n', output.size() - 2) + 1), "{\"frames\":6000}\n");
        EXPECT_EQ(last_dump(output.substr(0, output.rfind("{\"frames\""))), state) << "seed " << seed;
    }
}

// The replay over a stand-in window whose player holds every key of the game all along (the
// replay's controls are presses to its screen, not the key table) and which closes at frame 41.
struct ReplayOverAWindow : testing::Test {
    ScriptKit window{99};
    void SetUp() override {
        window.set_last_frame(40);
        window.set_key_source([](int, unsigned char* table) {
            for (const KitKeyName& k : kKeyNames) table[k.key] = 1;
        });
    }
    kit_fixtures::ScratchDir scratch;
    std::ostringstream err;
    // Replays `text` from a file as the program does, expecting `status`; the state at the end.
    std::string replay(const std::string& text, int status = kScenarioRanToEnd) {
        const std::string path = scratch.path() + "/replayed.scn";
        std::ofstream(path) << text;
        std::ostringstream line;
        EXPECT_EQ(replay_recording(window, path, err,
                                   [&](ReplayPlayer& p) {
                                       while (p.show()) {
                                       }
                                       write_state_line(line, p.frame(), p.record());
                                   }),
                  status)
            << err.str();
        return line.str();
    }
    int count(KitCall::Kind kind) const {
        int n = 0;
        for (const KitCall& c : window.calls()) n += c.kind == kind;
        return n;
    }
};

TEST_F(ReplayOverAWindow, PlaysTheFilesKeysNumbersAndEditsThenHoldsTheLastPicture) {
    const std::string text =
        "frames 30\nhold enter 1\nhold right 5 6\nhold down 8 30\nrandom 2:1 8:0 18:3\n"
        "at 3 set score 777\nat 3 cell 0 19 5\ndump 30\n";
    const std::string state = replay(text);
    std::istringstream in(text);
    std::ostringstream out, err;
    ASSERT_EQ(run_scenario_file(in, out, err, "."), kScenarioRanToEnd) << err.str();
    EXPECT_EQ(state, last_dump(out.str().substr(0, out.str().rfind("{\"frames\""))));
    EXPECT_NE(state.find("\"score\":777"), std::string::npos);
    // Thirty frames of the game, then the last picture shown again until the window closed.
    EXPECT_EQ(count(KitCall::Kind::Clear), 30);
    EXPECT_EQ(count(KitCall::Kind::Present), 40);
    EXPECT_EQ(window.end_calls(), 1);
}

TEST_F(ReplayOverAWindow, ADrawTheFileDoesNotFitStopsIt) {
    window.set_last_frame(300);
    replay("frames 200\nhold enter 1\nhold down 2 200\nrandom 6:1\n", kScenarioRandomMismatch);
    EXPECT_NE(err.str().find("the replay went another way: line 4: random pick 1 expected "
                             "kit_random(6) but the game called kit_random(2) in frame"),
              std::string::npos)
        << err.str();
}

TEST(HeldKeys, OverlappingHoldsOfOneKeyHoldItWhileAnyCoversTheFrame) {
    HeldKeys held({{kKeyEnter, 3, 10}, {kKeyEnter, 1, 5}, {kKeyDown, 7, 7}, {kKeyEnter, 12, 12}});
    std::string seen;
    for (int frame = 1; frame <= 13; ++frame) {
        Table table(kKeyTableSize, 0);
        held.fill(frame, table.data());
        seen += table[kKeyEnter] ? (table[kKeyDown] ? 'B' : 'E') : (table[kKeyDown] ? 'D' : '.');
    }
    EXPECT_EQ(seen, "EEEEEEBEEE.E.");
}

}  // namespace
