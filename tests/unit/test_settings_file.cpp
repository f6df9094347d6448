// The settings file: what each kind of line gives, what each wrong line costs (one problem, that
// setting's default, nothing else), and a written file read back as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/settings_file.h"

namespace {

// Every case reads under the name "settings.ini", which begins each problem message, as in
// "settings.ini:2: ...".
PlayerSettings read(const std::string& text, std::vector<std::string>& problems) {
    return read_settings(text, "settings.ini", problems);
}

// These pick one action's keys or pad buttons out of the arrays by the action's number and return
// a copy.
std::vector<std::string> keys_of(const PlayerSettings& s, Action a) {
    return s.keys[static_cast<int>(a)];
}
std::vector<std::string> buttons_of(const PlayerSettings& s, Action a) {
    return s.pad_buttons[static_cast<int>(a)];
}

struct GoodLine {
    const char* name;
    const char* text;
    // The change is applied to the defaults to give the settings the line should produce.
    std::function<void(PlayerSettings&)> change;  // what the line changes from the defaults
};

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ChangeOnlyTheirSetting) {
    std::vector<std::string> problems;
    const PlayerSettings read_back = read(GetParam().text, problems);
    PlayerSettings expected = default_settings();
    GetParam().change(expected);
    // The message streamed here is evaluated only when the check fails, so front() is never
    // reached on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(read_back, expected);
}

// Worked cases: "a, left" is read as A and Left, so names are taken in any case and given one
// spelling. "Space,space" keeps Space once. An empty value leaves fullscreen_key (index 6) with no
// keys. The CR, tab and trailing space in Volumes are trimmed; voice at 100 is already its
// default. Speed needs no final newline.
INSTANTIATE_TEST_SUITE_P(
    Settings, GoodLines,
    ::testing::Values(
        GoodLine{"Key", "turn = X\n", [](auto& s) { s.keys[2] = {"X"}; }},
        GoodLine{"KeysInAnyCase", "left = a, left\n", [](auto& s) { s.keys[0] = {"A", "Left"}; }},
        GoodLine{"KeyTwiceOnce", "drop = Space,space\n", [](auto& s) { s.keys[3] = {"Space"}; }},
        GoodLine{"NoKey", "fullscreen_key =\n", [](auto& s) { s.keys[6] = {}; }},
        GoodLine{"PadButtons", "pad_gag = x, b\n", [](auto& s) { s.pad_buttons[4] = {"x", "b"}; }},
        GoodLine{"Volumes", "music_volume = 0\neffects_volume=55\r\n\tvoice_volume = 100 \n",
                 [](auto& s) { s.music_volume = 0; s.effects_volume = 55; }},
        GoodLine{"Mute", "mute = true\n", [](auto& s) { s.mute = true; }},
        GoodLine{"Speed", "speed = 50", [](auto& s) { s.speed = 50; }},
        GoodLine{"Language", "language = ja\n",
                 [](auto& s) { s.language = LanguageChoice::Japanese; }},
        GoodLine{"Fullscreen", "fullscreen = true\n", [](auto& s) { s.fullscreen = true; }},
        GoodLine{"CommentsAndBlanks", "# a note\n\n; another\n   \n", [](auto&) {}},
        GoodLine{"UnknownNameKept", "colour = blue\n",
                 [](auto& s) { s.unknown_lines = {"colour = blue"}; }},
        // A file's binding wins over another action's default: N moves from gag to left.
        GoodLine{"KeyTakenFromADefault", "left = N\n", [](auto& s) {
                     // N is gag's default key (index 4), so left takes it and gag is left with no
                     // key rather than the line being refused.
                     s.keys[0] = {"N"};
                     s.keys[4] = {};
                 }}),
    [](const auto& info) { return info.param.name; });

struct BadLine {
    const char* name;
    const char* text;
    const char* problem;  // the one problem it gives
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

// The bad line costs its own setting and nothing else: the good lines around it still count.
TEST_P(BadLines, GiveOneProblemAndTheDefault) {
    std::vector<std::string> problems;
    const PlayerSettings read_back =
        read(std::string("turn = X\n") + GetParam().text + "\nfullscreen = true\n", problems);
    PlayerSettings expected = default_settings();
    expected.keys[static_cast<int>(Action::Turn)] = {"X"};
    expected.fullscreen = true;
    // ASSERT, so problems[0] is never read when no problem was given.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], std::string("settings.ini:2: ") + GetParam().problem);
    EXPECT_EQ(read_back, expected);
}

// A wrong name or an empty name in a list refuses the whole line, not just that name: left keeps
// Left and does not gain A. A number too large for any integer type still gets the range message.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadLines,
    ::testing::Values(
        BadLine{"NoEquals", "left Left", "not a \"name = value\" line"},
        BadLine{"NoName", " = Left", "not a \"name = value\" line"},
        BadLine{"UnknownKey", "left = Left, Lefty", "\"Lefty\" is not a key; left keeps its default"},
        BadLine{"EmptyKeyName", "left = Left,,A", "an empty name is not a key; left keeps its default"},
        BadLine{"UnknownButton", "pad_enter = z", "\"z\" is not a pad button; pad_enter keeps its default"},
        BadLine{"VolumeTooHigh", "music_volume = 101", "music_volume is a whole number from 0 to 100, not \"101\""},
        BadLine{"VolumeNegative", "voice_volume = -1", "voice_volume is a whole number from 0 to 100, not \"-1\""},
        BadLine{"VolumeNotANumber", "effects_volume = 5O", "effects_volume is a whole number from 0 to 100, not \"5O\""},
        BadLine{"VolumeHuge", "effects_volume = 99999999999999999999", "effects_volume is a whole number from 0 to 100, not \"99999999999999999999\""},
        BadLine{"SpeedTooLow", "speed = 49", "speed is a whole number from 50 to 100, not \"49\""},
        BadLine{"MuteNotTruth", "mute = yes", "mute is true or false, not \"yes\""},
        BadLine{"Language", "language = fr", "language is auto, ja or en, not \"fr\""},
        BadLine{"NotText", "left = \x01\x02\x7f", "not text"}),
    [](const auto& info) { return info.param.name; });

TEST(SettingsFile, OverLongLineIsRefused) {
    std::vector<std::string> problems;
    const PlayerSettings read_back =
        read("left = A\nunknown = " + std::string(kMaxSettingsLineLength, 'x') + "\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "settings.ini:2: a line longer than 1024 characters");
    EXPECT_EQ(keys_of(read_back, Action::Left), std::vector<std::string>{"A"});
    EXPECT_TRUE(read_back.unknown_lines.empty());
}

// When a name is set twice, the first value stays and the second line is reported.
TEST(SettingsFile, SecondLineOfANameIsRefused) {
    std::vector<std::string> problems;
    const PlayerSettings read_back = read("speed = 60\nspeed = 80\n", problems);
    EXPECT_EQ(problems, std::vector<std::string>{"settings.ini:2: speed set again; the first is kept"});
    EXPECT_EQ(read_back.speed, 60);
}

// Two actions on one key: the first line keeps it, the second is refused and its action keeps
// its default.
TEST(SettingsFile, ConflictingBindingsKeepTheFirst) {
    // "space" matches turn's Space in any case, so drop's whole line is refused and drop keeps
    // Down; S is not taken either. pad_left takes a from pad_enter's default, so pad_right's A
    // then conflicts with pad_left.
    std::vector<std::string> problems;
    const PlayerSettings read_back =
        read("turn = Space\ndrop = space, S\npad_left = a\npad_right = A\n", problems);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "settings.ini:2: Space is turn's already; drop keeps its default",
                            "settings.ini:4: a is pad_left's already; pad_right keeps its default"}));
    EXPECT_EQ(keys_of(read_back, Action::Turn), std::vector<std::string>{"Space"});
    EXPECT_EQ(keys_of(read_back, Action::Drop), std::vector<std::string>{"Down"});
    EXPECT_EQ(buttons_of(read_back, Action::Left), std::vector<std::string>{"a"});
    EXPECT_EQ(buttons_of(read_back, Action::Right), std::vector<std::string>{"dpright"});
    // pad_enter's default A gave way to pad_left's.
    EXPECT_EQ(buttons_of(read_back, Action::Enter), std::vector<std::string>{"start"});
}

// There are 5000 bytes; 7919 is odd, so i * 7919 % 256 runs through all 256 byte values every 256
// steps. The file must give at most 21 problems, each starting with the file name (rfind at 0
// tests the prefix), and leave the defaults.
TEST(SettingsFile, BinaryFileGivesFewProblemsAndTheDefaults) {
    std::string junk;
    for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) % 256);
    std::vector<std::string> problems;
    const PlayerSettings read_back = read(junk, problems);
    EXPECT_LE(problems.size(), 21u);
    for (const std::string& problem : problems) EXPECT_EQ(problem.rfind("settings.ini", 0), 0u);
    EXPECT_EQ(read_back.keys, default_settings().keys);
    EXPECT_EQ(read_back.speed, 100);
}

// Comment filler pushes the text past kMaxSettingsFileSize. The second speed line lies beyond the
// cut, so speed stays at 90, and the size problem comes first with no line number.
TEST(SettingsFile, HugeFileIsCut) {
    std::string text = "speed = 90\n";
    while (text.size() <= kMaxSettingsFileSize) text += "# filler filler filler filler\n";
    text += "speed = 50\n";
    std::vector<std::string> problems;
    const PlayerSettings read_back = read(text, problems);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], "settings.ini: larger than 65536 bytes; the rest is not read");
    EXPECT_EQ(read_back.speed, 90);
}

// Covers every kind of setting: a key name with a space, an emptied key list, changed volumes,
// flags and language, and unknown lines kept in order.
TEST(SettingsFile, WrittenFileReadsBackTheSame) {
    PlayerSettings settings = default_settings();
    settings.keys[static_cast<int>(Action::Left)] = {"A", "Keypad 4"};
    settings.keys[static_cast<int>(Action::Mute)] = {};
    settings.pad_buttons[static_cast<int>(Action::Fullscreen)] = {"back"};
    settings.music_volume = 0;
    settings.effects_volume = 35;
    settings.voice_volume = 7;
    settings.mute = true;
    settings.speed = 80;
    settings.language = LanguageChoice::English;
    settings.fullscreen = true;
    settings.unknown_lines = {"colour = blue", "future_setting = 3"};
    const std::string text = write_settings(settings);
    std::vector<std::string> problems;
    EXPECT_EQ(read(text, problems), settings);
    EXPECT_TRUE(problems.empty());
    // The unknown lines stay at the end, as they were.
    EXPECT_TRUE(text.ends_with("colour = blue\nfuture_setting = 3\n"));
    // The defaults must survive a write followed by a read as well.
    EXPECT_EQ(read(write_settings(default_settings()), problems), default_settings());
}

// A conflict names the action that holds the key, matched in any case ("left" finds Left). An
// action's own key and a free key give nullopt.
TEST(SettingsFile, BindingConflicts) {
    const PlayerSettings settings = default_settings();
    EXPECT_EQ(binding_conflict(settings, Action::Turn, "left"), Action::Left);
    EXPECT_EQ(binding_conflict(settings, Action::Turn, "F11"), Action::Fullscreen);
    EXPECT_EQ(binding_conflict(settings, Action::Left, "Left"), std::nullopt);  // its own
    EXPECT_EQ(binding_conflict(settings, Action::Left, "A"), std::nullopt);
    EXPECT_EQ(pad_binding_conflict(settings, Action::Gag, "start"), Action::Enter);
    EXPECT_EQ(pad_binding_conflict(settings, Action::Gag, "x"), std::nullopt);
}

// The expected list has one entry per action, in the order of the actions' numbers.
TEST(SettingsFile, DefaultsAreTodaysKeys) {
    const PlayerSettings s = default_settings();
    const std::vector<std::vector<std::string>> keys = {
        {"Left"}, {"Right"}, {"Up"}, {"Down"}, {"N"}, {"Return"}, {"F11"}, {"M"}};
    for (int a = 0; a < kActionCount; ++a) EXPECT_EQ(s.keys[a], keys[a]) << a;
    EXPECT_EQ(buttons_of(s, Action::Enter), (std::vector<std::string>{"a", "start"}));
    // mute_key is the name the file uses for the Mute action's line.
    EXPECT_EQ(std::string(action_name(Action::Mute)), "mute_key");
}

}  // namespace
