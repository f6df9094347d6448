// Scenario files are sent from one person to another (recordings attached to bug reports), so
// the runner takes any bytes: a broken file is refused with its line and the reason, exit 2,
// before anything runs; it never crashes, hangs or reads outside its input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "scenario/scenario_runner.h"
#include "scenario/shot_paths.h"
#include "test_kit_fixtures.h"

namespace {

using namespace std::string_literals;

// One refused file: name becomes the test's suffix, text may hold NUL bytes through the s literals
// below, and error is the exact reason after the prefix.
struct BadFile {
    const char* name;
    std::string text;
    std::string error;  // what standard error must say after "bad scenario: "
};

class BadScenarioFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadScenarioFile, IsRefusedWithItsLineBeforeAnythingRuns) {
    const BadFile& c = GetParam();
    std::istringstream in(c.text);
    std::ostringstream out, err;
    // The "." argument is the folder shot paths are checked against; the result must be
    // kScenarioBadFile, with nothing on standard output and exactly one line on standard error.
    EXPECT_EQ(run_scenario_file(in, out, err, "."), kScenarioBadFile);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "bad scenario: " + c.error + "\n");
}

// 1 << 20 is 1048576 bytes, far past the 4096-byte line limit, so the refusal must come without
// reading the line whole first.
const std::string kMegabyte(1 << 20, 'x');

// Literals with a NUL use operator""s, because a plain char pointer would end the text at the NUL.
// The overlong case splits its literal so that the b after the escape is not read as more hex
// digits. The expected errors show the reader's rules: each number is checked against a stated
// range before use, a stray byte is spelt out as an escape, and an unknown word is cut to 40
// characters plus an ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScenarioFile,
    testing::Values(
        BadFile{"nul_byte", "frames 5\nhold en\0ter 1\n"s, "line 2: a NUL byte: this is not a text file"},
        BadFile{"nul_in_a_comment", "frames 5 # \0\n"s, "line 1: a NUL byte: this is not a text file"},
        BadFile{"stray_continuation_byte", "frames 5\n# caf\x80\n", "line 2: not UTF-8 text"},
        BadFile{"sequence_cut_short", "frames 5\n# caf\xC3", "line 2: not UTF-8 text"},
        BadFile{"overlong_slash", "frames 5\nshot 1 a\xC0\xAF" "b.png\n", "line 2: not UTF-8 text"},
        BadFile{"surrogate", "# \xED\xA0\x80\nframes 5\n", "line 1: not UTF-8 text"},
        BadFile{"above_u10ffff", "# \xF4\x90\x80\x80\nframes 5\n", "line 1: not UTF-8 text"},
        BadFile{"megabyte_line", "frames 5\n#" + kMegabyte + "\n", "line 2: longer than 4096 bytes"},
        BadFile{"megabyte_without_newline", "frames 5\nhold " + kMegabyte,
                "line 2: longer than 4096 bytes"},
        BadFile{"recording_of_other_rules", "# a game\nrules 2\nframes 5\ncheck 00000000\n",
                "line 2: this recording was made with another version of the rules (rules 2); "
                "this game replays rules 1 only"},
        BadFile{"rules_nought", "rules 0\nframes 5\n", "line 1: rules 0 is outside 1..2147483647"},
        BadFile{"kept_without_rules", "frames 5\nkept 1 00000000\n",
                "line 2: 'kept' belongs to a recording, after its 'rules' line"},
        BadFile{"check_without_rules", "frames 5\ncheck 00000000\n",
                "line 2: 'check' belongs to a recording, after its 'rules' line"},
        BadFile{"count_of_a_key_past_the_table", "frames 5\nat 1 count 256 3\n",
                "line 2: key 256 is outside 0..255"},
        BadFile{"frames_past_int", "frames 99999999999\n",
                "line 1: frame count 99999999999 is outside 0..2147483646"},
        BadFile{"frame_below_int", "frames 5\nhold enter -99999999999\n",
                "line 2: first frame -99999999999 is outside 1..2147483646"},
        BadFile{"random_n_past_int", "frames 5\nrandom 99999999999:1\n",
                "line 2: random N 99999999999 is outside 0..2147483647"},
        BadFile{"set_value_past_int", "frames 5\nat 2 set score 2147483648\n",
                "line 2: value 2147483648 is outside -1000000..1000000"},
        BadFile{"set_value_the_game_would_overflow", "frames 5\nat 2 set score 2147483647\n",
                "line 2: value 2147483647 is outside -1000000..1000000"},
        BadFile{"a_sign_alone", "frames -\n", "line 1: frame count '-' is not a whole number"},
        BadFile{"hold_reversed", "frames 9\nhold enter 9 3\n",
                "line 2: last frame 3 comes before first frame 9"},
        BadFile{"rows_reversed", "frames 9\nat 2 rows 19 15 7\n",
                "line 2: last row 15 comes before first row 19"},
        BadFile{"second_frames_line", "frames 9\nhold enter 1\nframes 10\n",
                "line 3: a second 'frames' line"},
        BadFile{"escape_sequence_spelt_out", "frames 5\n\x1B[2Jjump 5\n",
                "line 2: unknown directive '\\x1B[2Jjump'"},
        BadFile{"long_word_cut_short", "frames 5\n" + std::string(100, 'z') + "\n",
                "line 2: unknown directive '" + std::string(40, 'z') + "...'"},
        BadFile{"recording_cut_before_frames", "# A game\nhold enter 68 86\nrandom 2:0\n",
                "line 3: the file has no 'frames N' line"},
        BadFile{"shot_absolute", "frames 5\nshot 5 /tmp/x.png\n",
                "line 2: shot an absolute path (screenshots go to relative paths inside the "
                "current folder)"},
        BadFile{"shot_up_and_out", "frames 5\nshot 5 ../x.png\n",
                "line 2: shot a path with '..' (screenshots go to relative paths inside the "
                "current folder)"},
        BadFile{"shot_down_and_up", "frames 5\nshot 5 a/../x.png\n",
                "line 2: shot a path with '..' (screenshots go to relative paths inside the "
                "current folder)"},
        BadFile{"shot_the_folder", "frames 5\nshot 5 .\n",
                "line 2: shot a path naming the folder itself (screenshots go to relative paths "
                "inside the current folder)"}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// A folder of its own as the current folder for the test, restored afterwards.
struct InScratchFolder : testing::Test {
    kit_fixtures::ScratchDir scratch;
    // Saved when the fixture is built, before SetUp moves into the scratch folder, so TearDown can
    // return there and later tests do not run inside the scratch folder.
    std::filesystem::path before = std::filesystem::current_path();
    void SetUp() override {
        std::filesystem::create_directory(scratch.path() + "/inside");
        std::filesystem::create_directory(scratch.path() + "/inside/sub");
        std::filesystem::create_directory(scratch.path() + "/outside");
        // Tests run in "inside", with "outside" as a sibling that a path may only reach through a
        // link or "..".
        std::filesystem::current_path(scratch.path() + "/inside");
    }
    void TearDown() override { std::filesystem::current_path(before); }
};

TEST_F(InScratchFolder, ShotsFollowNoLinkOutOfTheCurrentFolder) {
    // away and away_again lead out directly or through another link, and nearby stays inside.
    // trap.png names a file outside that does not exist yet, and trap_of_a_trap.png reaches it
    // through a second link.
    std::filesystem::create_directory_symlink("../outside", "away");
    std::filesystem::create_directory_symlink("sub", "nearby");
    std::filesystem::create_symlink("../outside/picture.png", "trap.png");
    std::filesystem::create_symlink("trap.png", "trap_of_a_trap.png");
    std::filesystem::create_directory_symlink("away", "away_again");
    const std::string out = "a path leading out of the current folder";
    EXPECT_EQ(shot_path_problem("away/x.png", "."), out);
    EXPECT_EQ(shot_path_problem("away_again/x.png", "."), out);
    // The ".." is reported, even though sub itself lies inside.
    EXPECT_EQ(shot_path_problem("sub/../away/x.png", "."), "a path with '..'");
    // Not there yet: the picture would be made where the link points.
    EXPECT_EQ(shot_path_problem("trap.png", "."), "a symbolic link to nothing");
    EXPECT_EQ(shot_path_problem("trap_of_a_trap.png", "."), "a symbolic link to nothing");
    // Once the target exists, trap.png resolves and is refused as leading out rather than as a
    // dangling link.
    std::ofstream("../outside/picture.png") << "x";
    EXPECT_EQ(shot_path_problem("trap.png", "."), out);
    // An empty string means no problem: links inside, plain subfolders, missing folders and a
    // leading "./" are all accepted.
    EXPECT_EQ(shot_path_problem("nearby/x.png", "."), "");
    EXPECT_EQ(shot_path_problem("sub/x.png", "."), "");
    EXPECT_EQ(shot_path_problem("not/yet/made.png", "."), "");
    EXPECT_EQ(shot_path_problem("./x.png", "."), "");
}

TEST_F(InScratchFolder, AShotLeadingOutStopsTheRunBeforeItsFirstFrame) {
    std::filesystem::create_directory_symlink("../outside", "away");
    // The dump at frame 1 would come before the shot at frame 5, so an empty output shows the file
    // was refused before any frame ran.
    std::istringstream in("frames 5\ndump 1\nshot 5 away/x.png\n");
    std::ostringstream out, err;
    EXPECT_EQ(run_scenario_file(in, out, err, "."), kScenarioBadFile);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("line 3: shot a path leading out"), std::string::npos) << err.str();
    // No screenshot was written through the link.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() + "/outside/x.png"));
}

TEST(ScenarioReading, ANumberingOfABillionFramesCostsNoMoreThanItsLines) {
    // Nothing is kept per frame: the holds and dumps are kept as written.
    std::istringstream in(
        "frames 2000000000\nhold enter 1 2000000000\nhold 42 5 1999999999\ndump 1999999999\n");
    Scenario s;
    std::string error;
    ASSERT_TRUE(parse_scenario(in, s, error)) << error;
    EXPECT_EQ(s.frames, 2000000000);
    EXPECT_EQ(s.holds.size(), 2u);
    EXPECT_EQ(s.dumps.size(), 1u);
}

}  // namespace
