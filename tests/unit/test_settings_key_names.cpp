// Keys by place, shown by label: every place's name leads back to it, each layout's labels lead
// to their places, and a file of places or of an older version's labels binds the keys the
// player meant, on a French and a German keyboard as on a US one.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "settings/key_names.h"
#include "settings/settings_file.h"

namespace {

using Keys = std::initializer_list<std::pair<SDL_Scancode, SDL_Keycode>>;
// The place bits are all zero, so no layout table can confuse this with a real key; key_label has
// to fall back to the place's own name, as the French LEFTBRACKET check further down shows with
// "[".
constexpr SDL_Keycode kDead = SDLK_SCANCODE_MASK;  // a dead key: SDL names it not at all

// Goes from place to SDL's scancode name and back to a keycode, e.g. SDL_SCANCODE_A gives "A",
// then 'a'. It serves as the US layout and as every table's fallback.
SDL_Keycode us_key(SDL_Scancode place) { return SDL_GetKeyFromName(SDL_GetScancodeName(place)); }

// Scans the pairs in order and returns the first match's key.
SDL_Keycode key_on(Keys keys, SDL_Scancode place) {
    for (const auto& [at, key] : keys)
        if (at == place) return key;
    // A place not in the table keeps its US key, so each table lists only differences:
    // french(SDL_SCANCODE_P) finds nothing and returns 'p'.
    return us_key(place);
}

// The keys that differ from a US keyboard's, as SDL reads them from X11's "fr" and "de".
SDL_Keycode french(SDL_Scancode place) {
    // A with Q and W with Z are swapped both ways, so reading the label "A" leads to Q's place.
    // LEFTBRACKET is dead.
    return key_on({{SDL_SCANCODE_A, 'q'}, {SDL_SCANCODE_Q, 'a'}, {SDL_SCANCODE_W, 'z'},
                   {SDL_SCANCODE_Z, 'w'}, {SDL_SCANCODE_M, ','}, {SDL_SCANCODE_SEMICOLON, 'm'},
                   {SDL_SCANCODE_MINUS, ')'}, {SDL_SCANCODE_LEFTBRACKET, kDead},
                   {SDL_SCANCODE_RIGHTBRACKET, '$'}, {SDL_SCANCODE_BACKSLASH, '*'},
                   {SDL_SCANCODE_APOSTROPHE, 0xF9}, {SDL_SCANCODE_GRAVE, 0xB2},
                   {SDL_SCANCODE_COMMA, ';'}, {SDL_SCANCODE_PERIOD, ':'},
                   {SDL_SCANCODE_SLASH, '!'}, {SDL_SCANCODE_NONUSBACKSLASH, '<'}},
                  place);
}

SDL_Keycode german(SDL_Scancode place) {
    // Y and Z are swapped here, and EQUALS and GRAVE are dead keys.
    return key_on({{SDL_SCANCODE_Y, 'z'}, {SDL_SCANCODE_Z, 'y'}, {SDL_SCANCODE_MINUS, 0xDF},
                   {SDL_SCANCODE_EQUALS, kDead}, {SDL_SCANCODE_LEFTBRACKET, 0xFC},
                   {SDL_SCANCODE_RIGHTBRACKET, '+'}, {SDL_SCANCODE_BACKSLASH, '#'},
                   {SDL_SCANCODE_SEMICOLON, 0xF6}, {SDL_SCANCODE_APOSTROPHE, 0xE4},
                   {SDL_SCANCODE_GRAVE, kDead}, {SDL_SCANCODE_SLASH, '-'},
                   {SDL_SCANCODE_NONUSBACKSLASH, '<'}},
                  place);
}

TEST(KeyNames, EveryPlacesNameLeadsBackToIt) {
    // Starts at A because SDL_SCANCODE_UNKNOWN has an empty name (checked at the end). Every code
    // up to SDL_NUM_SCANCODES must get a name, including codes SDL itself leaves unnamed.
    for (int n = SDL_SCANCODE_A; n < SDL_NUM_SCANCODES; ++n) {
        const auto place = static_cast<SDL_Scancode>(n);
        const std::string name = place_name(place);
        // ASSERT stops at the first empty name and reports its number, since an empty name could
        // never round-trip.
        ASSERT_FALSE(name.empty()) << n;
        EXPECT_EQ(place_of_name(name), place) << name;
    }
    EXPECT_EQ(place_name(SDL_SCANCODE_NONUSBACKSLASH), "IntlBackslash");
    EXPECT_EQ(place_name(SDL_SCANCODE_COMMA), "Comma") << "a name a comma list can hold";
    // Reading accepts the comma character as well as the word, and ignores case, as
    // "intlbackslash" and "left" show.
    EXPECT_EQ(place_of_name(","), SDL_SCANCODE_COMMA);
    EXPECT_EQ(place_of_name("intlbackslash"), SDL_SCANCODE_NONUSBACKSLASH);
    EXPECT_EQ(place_of_name("left"), SDL_SCANCODE_LEFT);
    // "ö" is a label, not a place name, and "Key 4000" lies beyond every scancode, so neither
    // finds a place.
    EXPECT_EQ(place_of_name("ö"), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(place_of_name("Key 4000"), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(place_name(SDL_SCANCODE_UNKNOWN), "");
}

// The layout is one of the functions above, mapping a place to the key it bears.
struct LabelCase {
    KeyLayout layout;
    SDL_Scancode place;
    const char* label;
};

TEST(KeyNames, LabelsFollowTheLayoutBothWays) {
    const LabelCase cases[] = {
        {us_key, SDL_SCANCODE_A, "A"},
        {us_key, SDL_SCANCODE_RETURN, "Return"},
        {french, SDL_SCANCODE_Q, "A"},
        {french, SDL_SCANCODE_SEMICOLON, "M"},
        {french, SDL_SCANCODE_M, ","},
        {french, SDL_SCANCODE_APOSTROPHE, "Ù"},
        {french, SDL_SCANCODE_GRAVE, "²"},
        {french, SDL_SCANCODE_NONUSBACKSLASH, "<"},
        {german, SDL_SCANCODE_SEMICOLON, "Ö"},
        {german, SDL_SCANCODE_LEFTBRACKET, "Ü"},
        {german, SDL_SCANCODE_APOSTROPHE, "Ä"},
        {german, SDL_SCANCODE_MINUS, "ß"},
        {german, SDL_SCANCODE_Y, "Z"},
    };
    for (const LabelCase& c : cases) {
        EXPECT_EQ(key_label(c.place, c.layout), c.label) << place_name(c.place);
        // twice starts true so that place_of_label must clear it itself whenever the label sits on
        // just one place.
        bool twice = true;
        EXPECT_EQ(place_of_label(c.label, twice, c.layout), c.place) << c.label;
        EXPECT_FALSE(twice) << c.label;
    }
    // A dead key has no name: its place's shows.
    EXPECT_EQ(key_label(SDL_SCANCODE_LEFTBRACKET, french), "[");
    // From here twice starts false, so these three checks only test the places returned.
    bool twice = false;
    EXPECT_EQ(place_of_label("ö", twice, german), SDL_SCANCODE_SEMICOLON) << "small letters";
    // A dead key's place shows "[" when labelled, but reading "[" finds no place: the fallback is
    // for display only.
    EXPECT_EQ(place_of_label("Ö", twice, french), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(place_of_label("[", twice, french), SDL_SCANCODE_UNKNOWN);
}

struct FileCase {
    const char* what;
    KeyLayout layout;
    const char* text;
    // Indexes keys (cast to int), the binding this case checks.
    Action action;
    std::vector<std::string> keys;  // the action's keys read
    const char* problem;            // a part of the one problem, or "" for none
};

class FileKeys : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileKeys, AreTheKeysThePlayerMeant) {
    const FileCase& c = GetParam();
    std::vector<std::string> problems;
    const PlayerSettings s = read_settings(c.text, "settings.ini", problems, c.layout);
    EXPECT_EQ(s.keys[static_cast<int>(c.action)], c.keys);
    // An empty problem string means the file must read with no problems at all.
    if (*c.problem == '\0') {
        // gtest streams the message only on failure, so front() is read only when problems is
        // non-empty.
        EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
        // ASSERT rather than EXPECT, so front() is never read from an empty vector.
        ASSERT_EQ(problems.size(), 1u);
        // Only a substring must match, leaving the problem's file and line prefix free.
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
    }
    // The default mute key, M's place, stays where it is unless the file takes that place.
    if (c.action != Action::Mute)
        EXPECT_EQ(s.keys[static_cast<int>(Action::Mute)], std::vector<std::string>{"M"}) << c.what;
}

// With no key_names line, names are read as labels and stored as places. On French, "turn = M"
// finds the label M on SEMICOLON and stores ";". An unknown key_names value is reported, yet A
// still reads as a label, giving "Q".
INSTANTIATE_TEST_SUITE_P(
    KeyNames, FileKeys,
    ::testing::Values(
        FileCase{"places on any layout", french, "key_names = positions\nleft = A\n",
                 Action::Left, {"A"}, ""},
        FileCase{"places in any case, the comma's by a word", german,
                 "key_names = positions\nleft = ;, intlbackslash, comma\n", Action::Left,
                 {";", "IntlBackslash", "Comma"}, ""},
        FileCase{"an older file's A on a French keyboard is Q's place", french, "left = A\n",
                 Action::Left, {"Q"}, ""},
        FileCase{"an older file's M on a French keyboard takes no place of mute's", french,
                 "turn = M\n", Action::Turn, {";"}, ""},
        FileCase{"an older file's ö on a German keyboard", german, "drop = ö\n", Action::Drop,
                 {";"}, ""},
        FileCase{"an older file's Z on a German keyboard", german, "left = Z, Left\n",
                 Action::Left, {"Y", "Left"}, ""},
        FileCase{"an older file on a US keyboard reads as it always did", us_key,
                 "left = A, Return\n", Action::Left, {"A", "Return"}, ""},
        FileCase{"labels said in so many words", german, "key_names = labels\nleft = Z\n",
                 Action::Left, {"Y"}, ""},
        FileCase{"an older file's label on no key of this keyboard", french, "left = ö\n",
                 Action::Left, {"Left"}, "\"ö\" is on no key of this keyboard; left keeps"},
        FileCase{"the French key beside P shows no label", french, "left = [\n", Action::Left,
                 {"Left"}, "\"[\" is on no key of this keyboard"},
        FileCase{"no key at all", french, "key_names = positions\nleft = Wibble\n",
                 Action::Left, {"Left"}, "\"Wibble\" is not a key; left keeps its default"},
        FileCase{"places conflict whatever their names", french,
                 "key_names = positions\nleft = a\nright = A\n", Action::Right, {"Right"},
                 "A is left's already; right keeps its default"},
        FileCase{"an older file's labels conflict by place", french, "left = A\nright = a\n",
                 Action::Right, {"Right"}, "Q is left's already"},
        FileCase{"an unknown way of naming keys", french, "key_names = sideways\nleft = A\n",
                 Action::Left, {"Q"}, "key_names is positions or labels, not \"sideways\""}),
    [](const auto& info) {
        // gtest parameter names may hold only letters, digits and underscores. Everything else is
        // dropped, including bytes above 0x7F, which the C locale's isalnum rejects.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(KeyNames, AWrittenFileKeepsPlacesOnAnyLayout) {
    PlayerSettings settings = default_settings();
    // Q, ";" and IntlBackslash bear different labels on each of the three layouts, so only places
    // can survive the round trip.
    settings.keys[static_cast<int>(Action::Left)] = {"Q", ";", "IntlBackslash"};
    for (KeyLayout layout : {us_key, french, german}) {
        std::vector<std::string> problems;
        // Writing and then reading under any layout must give back equal settings.
        EXPECT_EQ(read_settings(write_settings(settings), "settings.ini", problems, layout),
                  settings);
        // The message reads front() only when the check fails, that is, when problems holds
        // something.
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

}  // namespace
