// The player's kept games: every game of a run in a file of its own that replays by itself to the
// state the game had; the folder bounded to the last 100 games and the best 10; no game written
// over; the bests after a series of games.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "games/bests.h"
#include "games/game_keeper.h"
#include "games/game_library.h"
#include "games/unfinished_game.h"
#include "replay/resume_kit.h"
#include "scenario/held_keys.h"
#include "kit/script/script_kit.h"
#include "scenario/scenario_runner.h"
#include "shell/frame_loop.h"
#include "test_kit_fixtures.h"

namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A player who mostly drops pieces at once (so games end soon), turns and moves now and then,
// presses Enter often and sometimes holds it, and the interjection key.
class HastyPlayer {
public:
    explicit HastyPlayer(uint32_t seed) : rng_(seed) {}
    void fill(unsigned char* table) {
        static constexpr int kKeys[] = {kKeyEnter, kKeyN, kKeyUp, kKeyLeft, kKeyRight, kKeyDown};
        if (frames_left_-- <= 0) {
            down_.clear();
            frames_left_ = std::uniform_int_distribution<int>(1, 25)(rng_);
            for (int k = std::uniform_int_distribution<int>(0, 2)(rng_); k > 0; --k)
                down_.push_back(kKeys[std::uniform_int_distribution<int>(0, 5)(rng_)]);
        }
        table[kKeyDown] = 1;
        for (int key : down_) table[key] = 1;
    }

private:
    std::mt19937 rng_;
    int frames_left_ = 0;
    std::vector<int> down_;
};

std::string last_dump(const std::string& output) {
    const size_t end = output.rfind("{\"frames\"");
    const size_t start = output.rfind("{\"frame\":", end);
    return output.substr(start, end - start);
}

TEST(KeptGames, EveryGameOfARunReplaysByItselfToTheStateItHad) {
    kit_fixtures::ScratchDir scratch;
    const GameLibrary library(scratch.path() + "/games");
    for (uint32_t seed : {1u, 2u}) {
        ScriptKit window(seed);
        window.set_keep_calls(false);
        window.set_last_frame(30000);
        HastyPlayer player(seed);
        window.set_key_source([&](int, unsigned char* table) { player.fill(table); });
        long long clock = 1800000000;
        {
            GameKeeper keeper(window, library, "# a test\n", [&] { return clock++; }, std::cerr);
            kit_install_backend(&keeper);
            run_game([&](GameRecord& g) { keeper.set_record(g); });
            kit_install_backend(nullptr);
        }
    }
    const std::vector<KeptGame> games = library.games();
    ASSERT_GE(games.size(), 6u);
    int carried = 0, over = 0;
    for (const KeptGame& g : games) {
        ASSERT_TRUE(g.summed) << g.name;
        over += g.over;
        const std::string text = file_text(g.path);
        carried += text.find("\nat 1 ") != std::string::npos;
        const size_t state = text.rfind("# state ") + 8;
        std::istringstream in(text);
        std::ostringstream out, err;
        ASSERT_EQ(run_scenario_file(in, out, err, "."), kScenarioRanToEnd) << err.str();
        EXPECT_EQ(last_dump(out.str()), text.substr(state, text.find('\n', state) + 1 - state))
            << g.name;
        EXPECT_NE(out.str().find("\"frames\":" + std::to_string(g.frames) + "}"), std::string::npos);
    }
    EXPECT_GE(over, static_cast<int>(games.size()) - 2);  // the two runs closed mid-game at most
    EXPECT_GE(carried, 2) << "no game started from what the last one left";
}

struct Played {
    int score, lines;
    bool over;
};

// Files as the keeper ends them, one a second from `start`.
void keep_games(const GameLibrary& library, long long start, const std::vector<Played>& games) {
    for (size_t i = 0; i < games.size(); ++i) {
        std::string error, path;
        auto writer = library.new_game(start + static_cast<long long>(i), "# a test\n", error, path, std::cerr);
        ASSERT_TRUE(writer) << error;
        writer->finish(result_line(games[i].over, games[i].score, games[i].lines, 3, 600 + i));
    }
}

TEST(KeptGames, TheBestsAfterASeriesOfGames) {
    kit_fixtures::ScratchDir scratch;
    const GameLibrary library(scratch.path());
    keep_games(library, 1800000000,
               {{500, 5, true}, {900, 9, true}, {900, 12, true}, {100, 1, true}, {9999, 50, false},
                {700, 7, true}, {900, 12, true}, {0, 0, true}, {300, 3, true}, {200, 2, true},
                {800, 8, true}, {600, 6, true}, {50, 1, true}});
    const std::vector<KeptGame> games = library.games();
    ASSERT_EQ(games.size(), 13u);
    const std::vector<KeptGame> best = best_games(games);
    ASSERT_EQ(best.size(), 10u);
    std::vector<std::pair<int, int>> table;
    for (const KeptGame& g : best) table.emplace_back(g.score, g.lines);
    // The game left mid-way is no best; of two equal games the earlier comes first.
    EXPECT_EQ(table, (std::vector<std::pair<int, int>>{{900, 12}, {900, 12}, {900, 9}, {800, 8},
                                                        {700, 7}, {600, 6}, {500, 5}, {300, 3},
                                                        {200, 2}, {100, 1}}));
    EXPECT_EQ(best[0].name, games[2].name);
    EXPECT_EQ(best[0].frames, 602);
    EXPECT_EQ(place_among_bests(games, games[6].name), 2);
    EXPECT_EQ(place_among_bests(games, games[12].name), 0);
    EXPECT_EQ(place_among_bests(games, games[4].name), 0);
}

TEST(KeptGames, TheFolderKeepsTheLastHundredAndTheBestTen) {
    kit_fixtures::ScratchDir scratch;
    const GameLibrary library(scratch.path());
    std::vector<Played> played;
    for (int i = 0; i < 130; ++i) played.push_back({i < 12 ? 10000 + i : i, 1, true});
    keep_games(library, 1800000000, played);
    std::ofstream(scratch.path() + "/notes.txt") << "the player's own file\n";
    EXPECT_EQ(library.prune(), 130 - 100 - 10);
    const std::vector<KeptGame> games = library.games();
    ASSERT_EQ(games.size(), 110u);
    // The best ten of the first twelve, then the last hundred.
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(games[i].score, 10002 + static_cast<int>(i));
    EXPECT_EQ(games[10].score, 30);
    EXPECT_TRUE(std::filesystem::exists(scratch.path() + "/notes.txt"));
    EXPECT_EQ(library.prune(), 0);
}

TEST(KeptGames, AGameIsNeverWrittenOverNorWrittenThroughALink) {
    kit_fixtures::ScratchDir scratch;
    const GameLibrary library(scratch.path());
    const long long now = 1800000000;
    const std::string taken = scratch.path() + "/" + game_file_name(now, 1);
    std::ofstream(taken) << "an older game\n";
    const std::string elsewhere = scratch.path() + "/elsewhere";
    ASSERT_EQ(::symlink(elsewhere.c_str(), (scratch.path() + "/" + game_file_name(now, 2)).c_str()), 0);
    std::string error, path;
    auto writer = library.new_game(now, "# new\n", error, path, std::cerr);
    ASSERT_TRUE(writer) << error;
    EXPECT_EQ(path, scratch.path() + "/" + game_file_name(now, 3));
    EXPECT_EQ(file_text(taken), "an older game\n");
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

TEST(KeptGames, BrokenFilesInTheFolderAreListedAsGamesCutOff) {
    kit_fixtures::ScratchDir scratch;
    const GameLibrary library(scratch.path());
    std::ofstream(scratch.path() + "/" + game_file_name(1800000000, 1)) << "";
    std::ofstream(scratch.path() + "/" + game_file_name(1800000001, 1)) << "# result over score x\n";
    std::ofstream(scratch.path() + "/" + game_file_name(1800000002, 1))
        << std::string(100000, '\0');
    std::filesystem::create_directory(scratch.path() + "/" + game_file_name(1800000003, 1));
    std::ofstream(scratch.path() + "/game-20261399-000000.txt") << "not a date\n";
    const std::vector<KeptGame> games = library.games();
    ASSERT_EQ(games.size(), 3u);
    for (const KeptGame& g : games) EXPECT_FALSE(g.summed) << g.name;
    EXPECT_TRUE(best_games(games).empty());
}

}  // namespace

namespace {

// A game cut off part way through a write at `cut_at` bytes of its file (a kill, a power cut):
// found on the next start, played again to its last whole frame with nothing drawn or sounded,
// handed to a window that goes on as the player did, finished: the same game, to the frame, as
// the one that was never cut off, and its new file replays to it.
TEST(UnfinishedGame, GoesOnToTheStateOfTheGameNeverCutOff) {
    kit_fixtures::ScratchDir scratch;
    // The game never cut off: 2500 frames of a careful player, the window closed mid-game.
    const GameLibrary whole(scratch.path() + "/whole");
    {
        ScriptKit window(5);
        window.set_keep_calls(false);
        window.set_last_frame(2500);
        window.set_key_source([](int sample, unsigned char* table) {
            table[kKeyEnter] = sample < 3;
            table[kKeyLeft] = sample % 97 < 20;
            table[kKeyUp] = sample % 61 == 7;
        });
        long long clock = 1800000000;
        GameKeeper keeper(window, whole, "# a test\n", [&] { return clock++; }, std::cerr);
        kit_install_backend(&keeper);
        run_game([&](GameRecord& g) { keeper.set_record(g); });
        kit_install_backend(nullptr);
    }
    ASSERT_EQ(whole.games().size(), 1u);
    const KeptGame full = whole.games()[0];
    ASSERT_FALSE(full.over);
    const std::string text = file_text(full.path);
    Scenario played;
    std::string error;
    ASSERT_TRUE(read_scenario_file(full.path, played, error)) << error;

    const GameLibrary cut(scratch.path() + "/cut");
    std::filesystem::create_directories(scratch.path() + "/cut");
    std::ofstream(scratch.path() + "/cut/" + full.name) << text.substr(0, text.find("kept 1200") + 30);
    std::string problem;
    const std::optional<UnfinishedGame> u = unfinished_game(cut, problem);
    ASSERT_TRUE(u) << problem;
    const int from = u->recording.frames;
    ASSERT_EQ(from, 1200);

    // The window after the hand-over: the keys and picks of the game never cut off, from there.
    ScriptKit window(99);
    window.set_keep_calls(false);
    // The scripted kit counts a frame from its clear to its present: the asking pump and the
    // file's last frame, the one drawn, with nothing presented between them, make its frame 1.
    window.set_last_frame(1 + 2500 - from);
    HeldKeys keys(played.holds);
    // Its first key sample is the one the game's frame from + 1 reads.
    window.set_key_source([&](int sample, unsigned char* table) {
        keys.fill(from + sample, table);
    });
    for (size_t i = u->recording.randoms.size(); i < played.randoms.size(); ++i)
        window.queue_random(played.randoms[i]);
    const GameLibrary resumed(scratch.path() + "/resumed");
    int handed_over = 0;
    {
        long long clock = 1900000000;
        ResumeKit resume(window, u->recording, [] { return true; }, [&] { ++handed_over; });
        GameKeeper keeper(resume, resumed, "# a test\n", [&] { return clock++; }, std::cerr);
        kit_install_backend(&keeper);
        run_game([&](GameRecord& g) {
            resume.set_record(g);
            keeper.set_record(g);
        });
        kit_install_backend(nullptr);
    }
    EXPECT_EQ(handed_over, 1);
    ASSERT_EQ(resumed.games().size(), 1u);
    const std::string again = file_text(resumed.games()[0].path);
    const auto state_of = [](const std::string& t) {
        const size_t at = t.rfind("# state ");
        return t.substr(at, t.find('\n', at) - at);
    };
    EXPECT_EQ(state_of(again), state_of(text));
    // Nothing of the game was drawn before the hand-over, and the music went on after it.
    std::istringstream in(again);
    std::ostringstream out, err;
    ASSERT_EQ(run_scenario_file(in, out, err, "."), kScenarioRanToEnd) << err.str();
    EXPECT_EQ("# state " + last_dump(out.str()), state_of(again) + "\n");
}

TEST(UnfinishedGame, AFileThatNoLongerPlaysIsSaidAndLeftAlone) {
    kit_fixtures::ScratchDir scratch;
    const GameLibrary library(scratch.path());
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"rules 2\nframes 5\n", "line 1: this recording was made with another version of the rules"},
        {"frames 5\nhold\n", "line 2: usage: hold KEY FIRST [LAST]"},
        {"frames 2000\nrandom 1000:1\nhold enter 1\n", "no longer plays as it was played"},
    };
    long long clock = 1800000000;
    for (const auto& c : cases) {
        const std::string path = scratch.path() + "/" + game_file_name(clock++, 1);
        std::ofstream(path) << c.text;
        std::string problem;
        EXPECT_FALSE(unfinished_game(library, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(file_text(path), c.text);
    }
}

}  // namespace

namespace {

TEST(UnfinishedGame, AGameThatEndedIsNotOfferedNorAreOlderCutOffOnes) {
    kit_fixtures::ScratchDir scratch;
    const GameLibrary library(scratch.path());
    // A cut-off game, then one that ended: only the newest counts.
    std::ofstream(scratch.path() + "/" + game_file_name(1800000000, 1))
        << "rules 1\nhold enter 1 2\nkept 60 00000000\n";
    std::string error, path;
    auto writer = library.new_game(1800000001, "# a test\n", error, path, std::cerr);
    ASSERT_TRUE(writer) << error;
    for (int played = 0; played <= 120; ++played) {
        unsigned char table[kKeyTableSize] = {};
        table[kKeyEnter] = played == 0;
        writer->sampled(played, table);
    }
    writer->finish(result_line(true, 0, 0, 1, 120));
    writer.reset();
    std::string problem;
    EXPECT_FALSE(unfinished_game(library, problem));
    EXPECT_EQ(problem, "");
}

}  // namespace

namespace {

// A run of the careful player on the scripted kit, kept in `library`, the window closed mid-game
// after `frames`.
void play_and_close(const GameLibrary& library, int frames, long long clock) {
    ScriptKit window(5);
    window.set_keep_calls(false);
    window.set_last_frame(frames);
    window.set_key_source([](int sample, unsigned char* table) {
        table[kKeyEnter] = sample < 3;
        table[kKeyLeft] = sample % 97 < 20;
    });
    GameKeeper keeper(window, library, "# a test\n", [&] { return clock; }, std::cerr);
    kit_install_backend(&keeper);
    run_game([&](GameRecord& g) { keeper.set_record(g); });
    kit_install_backend(nullptr);
}

TEST(UnfinishedGame, DeclinedItIsKeptAsAnEndedGameWhereItStood) {
    kit_fixtures::ScratchDir scratch;
    const GameLibrary library(scratch.path());
    play_and_close(library, 1500, 1800000000);
    std::string problem;
    const std::optional<UnfinishedGame> u = unfinished_game(library, problem);
    ASSERT_TRUE(u) << problem;
    const std::string before = file_text(u->game.path);
    std::string error;
    ASSERT_TRUE(end_unfinished_game(*u, error)) << error;
    EXPECT_FALSE(unfinished_game(library, problem));
    const KeptGame g = library.games().back();
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.score, u->score);
    EXPECT_EQ(g.frames, 1500);
    // The game itself is as it was: it replays as before.
    EXPECT_EQ(file_text(g.path).substr(0, before.size()), before);
    Scenario s;
    ASSERT_TRUE(read_scenario_file(g.path, s, error)) << error;
    EXPECT_EQ(s.frames, 1500);
    EXPECT_FALSE(s.torn);
}

// Two programs keeping games in one folder in the same second: two files, each its own game.
TEST(KeptGames, TwoProgramsAtOnceKeepTheirGamesApart) {
    kit_fixtures::ScratchDir scratch;
    const GameLibrary library(scratch.path());
    std::string error, path_a, path_b;
    auto a = library.new_game(1800000000, "# a\n", error, path_a, std::cerr);
    auto b = library.new_game(1800000000, "# b\n", error, path_b, std::cerr);
    ASSERT_TRUE(a && b) << error;
    EXPECT_NE(path_a, path_b);
    unsigned char held[kKeyTableSize] = {}, none[kKeyTableSize] = {};
    held[kKeyLeft] = 1;
    for (int played = 0; played <= 90; ++played) {
        a->sampled(played, held);
        b->sampled(played, none);
    }
    a.reset();
    b.reset();
    Scenario sa, sb;
    ASSERT_TRUE(read_scenario_file(path_a, sa, error)) << error;
    ASSERT_TRUE(read_scenario_file(path_b, sb, error)) << error;
    EXPECT_EQ(sa.frames, 90);
    EXPECT_EQ(sb.frames, 90);
    EXPECT_FALSE(sa.holds.empty());
    EXPECT_TRUE(sb.holds.empty());
}

}  // namespace
