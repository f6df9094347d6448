/*
 * Tests read_command_line with a table of argument lists. Each row is checked for whether the game
 * plays, the exit status, a telling piece of text on standard output or error (or that the stream
 * stays empty), and the recording path, replay path and settings choice the line gives. Separate
 * tests check three more things: the help takes its language wording from
 * preferred_languages_help, the help's key names follow a layout lookup passed in as a function,
 * and chosen_language puts --language above the remembered setting.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/platform.h"

namespace {

// One row of the table. name becomes the test's name, so it must be unique and made only of
// letters, digits and underscores.
struct OptionCase {
    const char* name;
    std::vector<const char*> args;  // after the program's name
    bool play;
    int exit_status;
    const char* out_has;  // "" when nothing may be printed there
    const char* err_has;
    // The last three fields default to what a line without --record, --replay or --no-settings
    // must give, so rows spell them out only where they differ.
    const char* recording_path = "";
    const char* replay_path = "";
    bool use_settings = true;
};

class CommandLineTest : public testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineTest, AnswersOrPlays) {
    const OptionCase& c = GetParam();
    // argv as the process would get it: the program's name first, then the row's arguments.
    std::vector<const char*> argv{"garubondo"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    const CommandLine line = read_command_line(static_cast<int>(argv.size()), argv.data(), out, err);
    EXPECT_EQ(line.play, c.play);
    EXPECT_EQ(line.exit_status, c.exit_status);
    // An empty expectation means the stream must stay entirely empty. Otherwise only containment
    // is checked, so rows quote just the telling part of a message.
    const auto check = [](const std::string& text, const std::string& has) {
        if (has.empty()) {
            EXPECT_EQ(text, "");
        } else {
            EXPECT_NE(text.find(has), std::string::npos) << text;
        }
    };
    check(out.str(), c.out_has);
    check(err.str(), c.err_has);
    EXPECT_EQ(line.recording_path, c.recording_path);
    EXPECT_EQ(line.replay_path, c.replay_path);
    EXPECT_EQ(line.use_settings, c.use_settings);
}

// Every row with status 2 also has play false and nothing on standard output. Order counts: --help
// before a bad option answers with status 0, while a bad option before --help is an error.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    testing::Values(
        OptionCase{"none", {}, true, 0, "", ""},
        OptionCase{"help", {"--help"}, false, 0, "Controls:", ""},
        OptionCase{"short_help", {"-h"}, false, 0, "Usage: garubondo", ""},
        OptionCase{"help_names_the_pad", {"--help"}, false, 0, "A or Start           as Enter", ""},
        OptionCase{"version", {"--version"}, false, 0, "garubondo 1.2.0\n", ""},
        OptionCase{"help_wins_over_what_follows", {"--help", "--bogus"}, false, 0, "Usage:", ""},
        OptionCase{"unknown", {"--bogus"}, false, 2, "", "unknown option '--bogus'"},
        // A file alone is watched: a double-click, a file dragged onto the program.
        OptionCase{"a_file_alone", {"game.garubondo"}, true, 0, "", "", "", "game.garubondo"},
        OptionCase{"two_files", {"a.garubondo", "b"}, false, 2, "", "more than one file to watch: 'b'"},
        OptionCase{"a_file_and_replay", {"--replay", "a", "b"}, false, 2, "", "more than one file to watch: 'b'"},
        OptionCase{"a_file_and_record", {"--record", "a", "b"}, false, 2, "",
                   "--record and --replay cannot be used together"},
        OptionCase{"unknown_before_help", {"-x", "--help"}, false, 2, "", "--help"},
        OptionCase{"help_names_record", {"--help"}, false, 0, "--record FILE", ""},
        OptionCase{"help_names_replay", {"--help"}, false, 0, "--replay FILE", ""},
        OptionCase{"help_names_no_settings", {"--help"}, false, 0, "--no-settings", ""},
        OptionCase{"help_names_the_settings_file", {"--help"}, false, 0, "garubondo/settings.ini\n", ""},
        OptionCase{"no_settings", {"--no-settings"}, true, 0, "", "", "", "", false},
        OptionCase{"record", {"--record", "game.scn"}, true, 0, "", "", "game.scn"},
        OptionCase{"replay", {"--replay", "game.scn"}, true, 0, "", "", "", "game.scn"},
        OptionCase{"record_a_file_named_like_an_option", {"--record", "--x"}, true, 0, "", "", "--x"},
        OptionCase{"record_without_file", {"--record"}, false, 2, "", "--record needs a FILE"},
        OptionCase{"replay_without_file", {"--replay"}, false, 2, "", "--replay needs a FILE"},
        OptionCase{"record_empty_file", {"--record", ""}, false, 2, "", "--record needs a FILE"},
        OptionCase{"record_twice", {"--record", "a", "--record", "b"}, false, 2, "", "--record given twice"},
        OptionCase{"record_and_replay", {"--record", "a", "--replay", "b"}, false, 2, "",
                   "--record and --replay cannot be used together"},
        OptionCase{"unknown_after_record", {"--record", "a", "--bogus"}, false, 2, "",
                   "unknown option '--bogus'"}),
    [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

// The help says where this platform finds the player's languages, in its own words (Linux's
// locale variables would be wrong on Windows, whose display languages decide there).
TEST(CommandLineHelp, SaysWhereThisPlatformFindsTheLanguages) {
    // Only the printed help matters here; the returned CommandLine is dropped.
    const char* argv[] = {"garubondo", "--help"};
    std::ostringstream out, err;
    read_command_line(2, argv, out, err);
    const std::string words(preferred_languages_help());
    ASSERT_FALSE(words.empty());
    // The words must sit between "Japanese" and a comma at the end of their help line, so the
    // check also pins where they appear.
    EXPECT_NE(out.str().find("Japanese\n                 where " + words + ",\n"), std::string::npos)
        << out.str();
}

// A French keyboard, as far as M's place goes.
SDL_Keycode french_key_at(SDL_Scancode place) {
    // Every place but M's keeps the system's own key, so only the sound key's label can differ
    // between the two help texts.
    return place == SDL_SCANCODE_M ? SDLK_COMMA : system_key_at(place);
}

// The help names the keys as the keyboard's layout labels them: on a French one the sound's key,
// M's place, shows a comma.
TEST(CommandLineHelp, NamesTheKeysAsTheLayoutLabelsThem) {
    const char* argv[] = {"garubondo", "--help"};
    std::ostringstream us, french, err;
    read_command_line(2, argv, us, err);
    // The same help is read twice: once with the default layout lookup, once with french_key_at.
    read_command_line(2, argv, french, err, french_key_at);
    EXPECT_NE(us.str().find("\n  M            sound off/on\n"), std::string::npos) << us.str();
    EXPECT_NE(french.str().find("\n  ,            sound off/on\n"), std::string::npos) << french.str();
    // N and the arrows are not at M's place, so the French text keeps their usual labels.
    EXPECT_NE(french.str().find("\n  N            What the heck?!"), std::string::npos);
    EXPECT_NE(french.str().find("\n  Left, Right  Move\n"), std::string::npos);
}

// The settings' language counts where no --language is given.
TEST(CommandLineLanguage, RememberedChoiceGivesWayToTheOption) {
    const char* plain[] = {"garubondo"};
    const char* english[] = {"garubondo", "--language", "en"};
    std::ostringstream out, err;
    const CommandLine none = read_command_line(1, plain, out, err);
    const CommandLine option = read_command_line(3, english, out, err);
    // Without --language the LanguageChoice argument decides. With --language en, English wins
    // even over a remembered Japanese.
    EXPECT_EQ(chosen_language(none, LanguageChoice::Japanese), PictureLanguage::Japanese);
    EXPECT_EQ(chosen_language(none, LanguageChoice::English), PictureLanguage::English);
    EXPECT_EQ(chosen_language(option, LanguageChoice::Japanese), PictureLanguage::English);
}

}  // namespace
