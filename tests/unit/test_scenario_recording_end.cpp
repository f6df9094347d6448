// A recording's end as a crash, a kill or a power cut leaves it: whatever is torn off or
// written half over the old end, the reader takes the frames the file holds whole (at most a
// second fewer than were played) and never a frame that was not played; a whole file is read
// whole.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "kit/kit.h"
#include "replay/recording_writer.h"
#include "scenario/held_keys.h"
#include "scenario/record_edits.h"
#include "scenario/scenario_file.h"
#include "test_kit_fixtures.h"

namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool read_text(const std::string& text, Scenario& s) {
    std::istringstream in(text);
    std::string error;
    const bool ok = parse_scenario(in, s, error);
    EXPECT_EQ(error, "");
    return ok;
}

// What the writer leaves after every frame of a short game: keys pressed on a pattern, two of
// them across the second's marks, a pick every 7th frame.
struct Written {
    std::vector<std::string> after;  // after[f]: the file once frame f was sampled
    std::vector<std::vector<unsigned char>> tables;  // tables[f - 1]: what frame f read
};

Written write_a_game(int frames) {
    kit_fixtures::ScratchDir scratch;
    const std::string path = scratch.path() + "/game.txt";
    std::string error;
    auto writer = RecordingWriter::create(path, "# a game\n", error, std::cerr);
    EXPECT_TRUE(writer) << error;
    Written w;
    for (int played = 0; played <= frames; ++played) {
        if (played > 0 && played % 7 == 0) writer->picked(played % 11, played % 5 % (played % 11 + 1));
        std::vector<unsigned char> table(kKeyTableSize, 0);
        const int frame = played + 1;
        table[kKeyLeft] = frame % 50 < 30;
        table[kKeyDown] = frame % 13 < 2;
        table[kKeyEnter] = frame == 61 || frame == 120;  // pressed right at a mark, and before one
        writer->sampled(played, table.data());
        w.tables.push_back(table);
        w.after.push_back(file_text(path));
    }
    return w;
}

// The keys and picks of `s` are those of the first s.frames frames played.
void expect_played(const Scenario& s, const Written& w, const std::string& what) {
    HeldKeys held(s.holds);
    for (int f = 1; f <= s.frames; ++f) {
        std::vector<unsigned char> table(kKeyTableSize, 0);
        held.fill(f, table.data());
        ASSERT_EQ(table, w.tables[f - 1]) << what << ": frame " << f;
    }
    for (const QueuedRandom& r : s.randoms) ASSERT_LE(r.expected_n, 10) << what;
    ASSERT_EQ(s.randoms.size(), static_cast<size_t>(s.frames / 7)) << what;
}

TEST(RecordingEnd, AWholeFileIsReadWholeAfterEveryFrame) {
    const Written w = write_a_game(200);
    for (int f = 0; f <= 200; ++f) {
        Scenario s;
        ASSERT_TRUE(read_text(w.after[f], s));
        EXPECT_EQ(s.rules, kRulesVersion);
        EXPECT_FALSE(s.torn) << f;
        EXPECT_EQ(s.frames, f);
        expect_played(s, w, "frame " + std::to_string(f));
    }
}

TEST(RecordingEnd, AFileCutAnywhereIsReadUpToItsLastWholeSecond) {
    const Written w = write_a_game(200);
    const std::string& text = w.after[200];
    const size_t kept_180 = text.find('\n', text.rfind("kept 180")) + 1;  // the line whole
    // Before its `rules` line a file is no recording yet: the library makes nothing of it.
    for (size_t cut = text.find("rules 1\n") + 8; cut < text.size(); ++cut) {
        Scenario s;
        ASSERT_TRUE(read_text(text.substr(0, cut), s)) << cut;
        EXPECT_TRUE(s.torn) << cut;
        EXPECT_EQ(s.frames % 60, 0) << cut;
        EXPECT_GE(s.frames, cut < kept_180 ? 0 : 180) << cut;
        EXPECT_EQ(s.dumps, std::set<int>{s.frames});
        expect_played(s, w, "cut at " + std::to_string(cut));
    }
}

// A write of the new end that stopped part way over the old one (a kill between two pages,
// a power cut), or a shorter end written over a longer one that was not cut yet.
TEST(RecordingEnd, ANewEndWrittenPartWayOverTheOldIsNeverReadAsFramesNotPlayed) {
    const Written w = write_a_game(200);
    for (int f = 1; f <= 200; ++f) {
        const std::string& old_text = w.after[f - 1];
        const std::string& new_text = w.after[f];
        for (size_t k = 0; k <= new_text.size(); ++k) {
            std::string mixed = new_text.substr(0, k);
            if (old_text.size() > k) mixed += old_text.substr(k);
            Scenario s;
            ASSERT_TRUE(read_text(mixed, s)) << f << " " << k;
            ASSERT_LE(s.frames, f) << f << " " << k;
            ASSERT_GE(s.frames, f - 60) << f << " " << k;
            expect_played(s, w, std::to_string(f) + " mixed at " + std::to_string(k));
        }
    }
}

TEST(RecordingEnd, AByteChangedInTheBodyCutsTheFileBeforeIt) {
    const Written w = write_a_game(200);
    std::string text = w.after[200];
    const size_t at = text.find("kept 120");
    text[at - 3] ^= 1;  // in a line of the second before 120
    Scenario s;
    ASSERT_TRUE(read_text(text, s));
    EXPECT_TRUE(s.torn);
    EXPECT_EQ(s.frames, 60);
    expect_played(s, w, "changed");
}

// What a file ends in after every frame: its check line, whatever it held before, and lines
// someone adds after it are read as in any scenario.
TEST(RecordingEnd, NothingOfAnOlderEndStaysAfterTheCheckAndAddedLinesAreRead) {
    const Written w = write_a_game(200);
    for (int f = 0; f <= 200; ++f) {
        const std::string& text = w.after[f];
        const size_t check = text.rfind("\ncheck ");
        ASSERT_NE(check, std::string::npos);
        EXPECT_EQ(text.find('\n', check + 1), text.size() - 1) << "frame " << f;
    }
    Scenario s;
    ASSERT_TRUE(read_text(w.after[150] + "dump 7\nlog sound\n", s));
    EXPECT_FALSE(s.torn);
    EXPECT_EQ(s.frames, 150);
    EXPECT_EQ(s.dumps, (std::set<int>{7, 150}));
    EXPECT_TRUE(s.log_sound);
    std::istringstream bad(w.after[150] + "hold\n");
    std::string error;
    EXPECT_FALSE(parse_scenario(bad, s, error));
    EXPECT_NE(error.find("usage: hold"), std::string::npos) << error;
}

TEST(RecordingEnd, ACountEditSetsTheKeysCounter) {
    Scenario s;
    ASSERT_TRUE(read_text("frames 1\nat 1 count enter 10\n", s));
    GameRecord g;
    reset_module_tables();
    EditSchedule(s.edits).apply(1, g);
    EXPECT_EQ(KeyCounters[kKeyEnter], 10);
}

}  // namespace
