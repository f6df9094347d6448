// The language of the pictures: chosen from --language or the locale as gettext reads it, and
// applied where a picture is loaded (an English sibling where one exists, else the catalogue's).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/sdl/offscreen_canvas.h"
#include "app/command_line.h"
#include "test_kit_fixtures.h"

namespace {

using namespace kit_fixtures;
// Short names for the two outcomes keep each row of the tables below on one line.
constexpr auto ja = PictureLanguage::Japanese;
constexpr auto en = PictureLanguage::English;

// The command line with these options after the program's name.
CommandLine read_args(const std::vector<const char*>& args, std::ostream& out, std::ostream& err) {
    // Prepends the program's name, so that callers list only the options.
    std::vector<const char*> argv{"garubondo"};
    argv.insert(argv.end(), args.begin(), args.end());
    return read_command_line(static_cast<int>(argv.size()), argv.data(), out, err);
}

struct ChoiceCase {
    const char* name;
    // Only LANGUAGE, LC_ALL, LC_MESSAGES and LANG are touched. Any of them missing from this map
    // is unset for the case, so the runner's own locale cannot leak in.
    std::map<std::string, std::string> environment;
    std::vector<const char*> args;  // after the program's name
    PictureLanguage expected;
};

class LanguageChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, FollowsTheOptionElseTheLocale) {
    const ChoiceCase& c = GetParam();
    std::ostringstream out, err;
    const CommandLine line = read_args(c.args, out, err);
    // The options must have been accepted, or chosen_language would be asked about a refused line.
    ASSERT_TRUE(line.play) << err.str();
    // The process's own environment, as the program reads it, put back afterwards.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        const auto it = c.environment.find(name);
        if (it == c.environment.end())
            unsetenv(name);
        else
            setenv(name, it->second.c_str(), 1);
    }
    // The check sits between setting and restoring the variables because chosen_language reads the
    // process environment.
    EXPECT_EQ(chosen_language(line), c.expected);
    // EXPECT_EQ does not return on failure, so this restore always runs and the next case starts
    // from the runner's environment.
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

// The rows trace the precedence. --language comes first, then the first ja or en entry of
// LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, with an empty value passed over. LANGUAGE counts
// only when a locale is set that is not C or C.UTF-8. A whole code must match, so jam_JM is not
// ja. Any other language falls back to English.
INSTANTIATE_TEST_SUITE_P(
    Choices, LanguageChoiceTest,
    testing::Values(
        ChoiceCase{"no_locale_at_all", {}, {}, en},
        ChoiceCase{"lang_japanese", {{"LANG", "ja_JP.UTF-8"}}, {}, ja},
        ChoiceCase{"lang_bare_ja", {{"LANG", "ja"}}, {}, ja},
        ChoiceCase{"lang_english", {{"LANG", "en_US.UTF-8"}}, {}, en},
        ChoiceCase{"lang_french_is_english", {{"LANG", "fr_FR.UTF-8"}}, {}, en},
        ChoiceCase{"lang_c", {{"LANG", "C"}}, {}, en},
        ChoiceCase{"lang_posix", {{"LANG", "POSIX"}}, {}, en},
        ChoiceCase{"not_a_prefix_of_a_longer_code", {{"LANG", "jam_JM"}}, {}, en},
        ChoiceCase{"lc_messages_over_lang",
                   {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_GB"}}, {}, ja},
        ChoiceCase{"lc_all_over_lc_messages",
                   {{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, {}, en},
        ChoiceCase{"empty_lc_all_passes_on", {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, {}, ja},
        ChoiceCase{"language_over_locale", {{"LANGUAGE", "ja"}, {"LANG", "en_US.UTF-8"}}, {}, ja},
        ChoiceCase{"language_list_first_known_entry",
                   {{"LANGUAGE", "fr:de_DE:ja_JP:en"}, {"LANG", "en_US.UTF-8"}}, {}, ja},
        ChoiceCase{"language_list_english_first",
                   {{"LANGUAGE", "en_GB:ja"}, {"LANG", "ja_JP.UTF-8"}}, {}, en},
        ChoiceCase{"language_list_of_unknowns_leaves_the_locale",
                   {{"LANGUAGE", "fr:de"}, {"LANG", "ja_JP.UTF-8"}}, {}, ja},
        ChoiceCase{"language_ignored_in_the_c_locale",
                   {{"LANGUAGE", "ja"}, {"LANG", "C"}}, {}, en},
        ChoiceCase{"language_ignored_in_c_utf8",
                   {{"LANGUAGE", "ja"}, {"LC_ALL", "C.UTF-8"}}, {}, en},
        ChoiceCase{"language_ignored_without_locale", {{"LANGUAGE", "ja"}}, {}, en},
        ChoiceCase{"option_over_japanese_locale",
                   {{"LANG", "ja_JP.UTF-8"}}, {"--language", "en"}, en},
        ChoiceCase{"option_over_c_locale", {{"LANG", "C"}}, {"--language", "ja"}, ja},
        ChoiceCase{"option_over_language",
                   {{"LANGUAGE", "en"}, {"LANG", "en_US"}}, {"--language", "ja"}, ja}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// The player's languages in every form a platform reports them, most wanted first: the locale's
// (ja_JP.UTF-8, LANGUAGE's colon list), Windows' display languages and the browser's
// navigator.languages (ja-JP, joined by colons), or a bare code.
struct ListCase {
    const char* name;
    const char* preferred;
    PictureLanguage expected;
};

class PreferredList : public testing::TestWithParam<ListCase> {};

TEST_P(PreferredList, TheFirstJapaneseOrEnglishEntryDecides) {
    EXPECT_EQ(picture_language_for(GetParam().preferred), GetParam().expected)
        << GetParam().preferred;
}

// Worked through: in fr-FR:en-GB:ja-JP the first entry is neither, the second is English, so
// English wins although Japanese follows. jam-JM is passed over rather than read as ja. An empty
// list, or one of other languages only, gives English.
INSTANTIATE_TEST_SUITE_P(
    Forms, PreferredList,
    testing::Values(ListCase{"locale", "ja_JP.UTF-8", PictureLanguage::Japanese},
                    ListCase{"locale_with_modifier", "ja_JP@cjk", PictureLanguage::Japanese},
                    ListCase{"region_by_dash", "ja-JP", PictureLanguage::Japanese},
                    ListCase{"bare", "ja", PictureLanguage::Japanese},
                    ListCase{"others_first_by_dash", "fr-FR:de-DE:ja-JP:en-US",
                             PictureLanguage::Japanese},
                    ListCase{"english_first_by_dash", "fr-FR:en-GB:ja-JP",
                             PictureLanguage::English},
                    ListCase{"only_others", "fr-FR:de", PictureLanguage::English},
                    ListCase{"longer_code", "jam-JM:ja-JP", PictureLanguage::Japanese},
                    ListCase{"empty", "", PictureLanguage::English}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// An argument list that must be refused; err_has need only appear somewhere in the error text.
struct RefusalCase {
    const char* name;
    std::vector<const char*> args;
    const char* err_has;
};

class LanguageRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(LanguageRefusalTest, EndsWithStatusTwoAndSaysWhy) {
    const RefusalCase& c = GetParam();
    std::ostringstream out, err;
    const CommandLine line = read_args(c.args, out, err);
    EXPECT_FALSE(line.play);
    EXPECT_EQ(line.exit_status, 2);
    EXPECT_NE(err.str().find(c.err_has), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

// Only the exact codes ja and en are taken, so EN and ja_JP are refused. An empty value is refused
// as an unknown language, while a missing one gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Refusals, LanguageRefusalTest,
    testing::Values(RefusalCase{"unknown", {"--language", "fr"},
                                "unknown language 'fr': use ja or en"},
                    RefusalCase{"upper_case", {"--language", "EN"}, "unknown language 'EN'"},
                    RefusalCase{"a_locale_is_not_a_language", {"--language", "ja_JP"},
                                "unknown language"},
                    RefusalCase{"empty", {"--language", ""}, "unknown language ''"},
                    RefusalCase{"missing", {"--language"}, "--language needs ja or en"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(LanguageChoice, HelpNamesTheOption) {
    std::ostringstream out, err;
    read_args({"--help"}, out, err);
    EXPECT_NE(out.str().find("--language ja|en"), std::string::npos) << out.str();
}

// The fixture folder has "画像/mu.png" (red) with an English sibling "画像/en/mu.png" (blue),
// and "画像/aka.bmp" (green) without one.
const std::string kFixture = std::string(GARUBONDO_FIXTURES) + "/picture_language";

// An English sibling is sought in an en folder beside the catalogued file, under the given root.
// It is found for mu.png and absent for aka.bmp. Japanese keeps the catalogue name even where a
// sibling exists, and a picture that does not exist keeps its own path.
TEST(PicturePathInLanguage, TheSiblingWhereItExistsElseTheCatalogueName) {
    EXPECT_EQ(picture_path_in_language(kFixture, "画像/mu.png", en), "画像/en/mu.png");
    EXPECT_EQ(picture_path_in_language(kFixture, "画像/aka.bmp", en), "画像/aka.bmp");
    EXPECT_EQ(picture_path_in_language(kFixture, "画像/mu.png", ja), "画像/mu.png");
    EXPECT_EQ(picture_path_in_language(kFixture, "画像/absent.png", en), "画像/absent.png");
}

// Draws the picture at (320, 240) on a canvas rooted at the fixture folder in the given language
// and reads back that pixel. The pixel's colour tells which file the canvas chose.
Rgba drawn(PictureLanguage language, const char* path) {
    OffscreenCanvas canvas(kFixture, language);
    canvas.draw_image(320, 240, 1.0, 0.0, canvas.load_image(path), 0);
    return pixel_at(canvas.pixels(), 320, 240);
}

// The caption keeps the game's Japanese words; an English reader gets the name in Latin letters.
TEST(CaptionInLanguage, TheNameInLatinLettersFollowsInEnglish) {
    const std::string caption = "ガルボンドだってさ　ver1.2";
    // Japanese leaves the caption as it is. English appends the name in Latin letters, in
    // brackets, after the whole caption, version included.
    EXPECT_EQ(caption_in_language(caption, ja), caption);
    EXPECT_EQ(caption_in_language(caption, en), caption + " (garubondo)");
}

TEST(PicturePathInLanguage, TheCanvasDrawsTheChosenPicture) {
    // Red is mu.png and blue its English sibling. Green is aka.bmp, which has no sibling, so it is
    // drawn in English too.
    EXPECT_EQ(drawn(ja, "画像/mu.png"), (Rgba{200, 30, 30, 255}));
    EXPECT_EQ(drawn(en, "画像/mu.png"), (Rgba{30, 30, 200, 255}));
    EXPECT_EQ(drawn(en, "画像/aka.bmp"), (Rgba{30, 200, 30, 255}));
}

}  // namespace
