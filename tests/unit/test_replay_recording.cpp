// Recording a game as a scenario file and playing one back over another back end: the file
// is right after every frame (a kill loses nothing sampled), the runner reaches the state the
// game had, and the replay hands the game the file's keys and numbers, not the player's.
#include <gtest/gtest.h>

#include <fstream>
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
#include "test_kit_fixtures.h"

namespace {

using Table = std::vector<unsigned char>;

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Scenario parsed(const std::string& text) {
    std::istringstream in(text);
    Scenario s;
    std::string error;
    EXPECT_TRUE(parse_scenario(in, s, error)) << error << "\n" << text;
    return s;
}

// A player at the keys: presses of random length on the game's keys and a few others, now and
// then two at once, sometimes nothing for a while.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : rng_(seed) {}
    void fill(unsigned char* table) {
        static constexpr int kKeys[] = {kKeyEnter, kKeyN, kKeyUp, kKeyLeft, kKeyRight, kKeyDown, 42, 57};
        if (frames_left_-- <= 0) {
            down_.clear();
            frames_left_ = std::uniform_int_distribution<int>(1, 40)(rng_);
            const int pressed = std::uniform_int_distribution<int>(0, 3)(rng_) % 3;  // 0, 1 or 2
            for (int k = 0; k < pressed; ++k)
                down_.push_back(kKeys[std::uniform_int_distribution<int>(0, 7)(rng_)]);
        }
        for (int key : down_) table[key] = 1;
    }

private:
    std::mt19937 rng_;
    int frames_left_ = 0;
    std::vector<int> down_;
};

TEST(RecordingWriter, AfterEverySampleTheFileHoldsEveryFrameSoFar) {
    kit_fixtures::ScratchDir scratch;
    const std::string path = scratch.path() + "/game.scn";
    std::string error;
    auto writer = RecordingWriter::create(path, "# a test\n", error);
    ASSERT_TRUE(writer) << error;

    RandomPlayer player(7);
    std::mt19937 numbers(3);
    std::vector<Table> samples;        // samples[f - 1]: the table frame f reads
    std::vector<QueuedRandom> draws;   // in order, each with its frame in source_line
    for (int frames_played = 0; frames_played <= 300; ++frames_played) {
        if (frames_played > 0 && numbers() % 4 == 0) {
            for (unsigned k = numbers() % 3 + 1; k > 0; --k) {
                const int n = static_cast<int>(numbers() % 30);
                const int value = static_cast<int>(numbers() % (n + 1));
                writer->picked(n, value);
                draws.push_back({n, value, frames_played});
            }
        }
        Table table(kKeyTableSize, 0);
        player.fill(table.data());
        writer->sampled(frames_played, table.data());
        samples.push_back(table);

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

TEST(RecordingWriter, NeedsAFileItCanWriteOverInPlace) {
    kit_fixtures::ScratchDir scratch;
    std::string error;
    EXPECT_FALSE(RecordingWriter::create(scratch.path(), "", error));
    EXPECT_EQ(error, "Is a directory");
    EXPECT_FALSE(RecordingWriter::create("/dev/null", "", error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_FALSE(RecordingWriter::create(scratch.path() + "/no/such/folder/game.scn", "", error));
    EXPECT_EQ(error, "No such file or directory");
}

// The game played on a stand-in for the window (a random player, its own random numbers),
// recorded as the real program records it. The state the game ended in goes to `state`.
std::string record_a_game(const std::string& path, uint32_t seed, int frames, std::string& state) {
    ScriptKit window(seed);
    window.set_keep_calls(false);
    window.set_last_frame(frames);
    RandomPlayer player(seed);
    window.set_key_source([&](int, unsigned char* table) { player.fill(table); });
    std::ostringstream err;
    EXPECT_EQ(write_recording(window, path, "# a test\n", err), 0) << err.str();
    const std::string text = file_text(path);
    EXPECT_EQ(parsed(text).frames, frames);
    const size_t state_line = text.rfind("# state ");
    state = state_line == std::string::npos
                ? ""
                : text.substr(state_line + 8, text.find('\n', state_line) + 1 - (state_line + 8));
    return text;
}

std::string last_dump(const std::string& output) {
    const size_t start = output.rfind("{\"frame\":");
    return start == std::string::npos ? "" : output.substr(start);
}

TEST(Recording, TheRunnerReachesTheStateTheGameHad) {
    kit_fixtures::ScratchDir scratch;
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::string state;
        const std::string text = record_a_game(scratch.path() + "/game.scn", seed, 6000, state);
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

// The replay over a stand-in window whose player holds Left all along and which closes at
// frame 41.
struct ReplayOverAWindow : testing::Test {
    ScriptKit window{99};
    void SetUp() override {
        window.set_last_frame(40);
        window.set_key_source([](int, unsigned char* table) { table[kKeyLeft] = 1; });
    }
    kit_fixtures::ScratchDir scratch;
    std::ostringstream err;
    // Replays `text` from a file as the program does, expecting `status`; the state at the end.
    std::string replay(const std::string& text, int status = kScenarioRanToEnd) {
        const std::string path = scratch.path() + "/replayed.scn";
        std::ofstream(path) << text;
        GameRecord* game = nullptr;
        EXPECT_EQ(replay_recording(window, path, err, [&](GameRecord& g) { game = &g; }), status)
            << err.str();
        std::ostringstream line;
        if (game) write_state_line(line, parsed(text).frames, *game);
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
