// The settings screen's rules: presses on each item, the binding flow with its refusals, and
// what closes the screen, as a table of presses and the settings and cursor they leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screens/settings_menu.h"

namespace {

// The cases use an action's number as its row on the screen, so the same number works for
// at(drop), tap(gag, ...) and the expected cursor after a binding.
constexpr int item(MenuItem i) { return static_cast<int>(i); }
constexpr int item(Action a) { return static_cast<int>(a); }

// The first default key of an action is built once from the defaults, so a case can press a key
// another action already holds without spelling it out.
const std::string& first_key(Action action) {
    static const PlayerSettings defaults = default_settings();
    return defaults.keys[static_cast<size_t>(action)].front();
}

// "up", "down", "left", "right", "enter", "esc"; "key:NAME" and "pad:NAME" while a binding is
// awaited; "at:N" moves the cursor to item N by the arrows; "tap:N:left|right" a click on the
// left or right half of item N; "yes" and "no" a tap on an answer of the question.
MenuOutcome run(SettingsMenu& menu, const std::string& step) {
    // Only these six words are plain presses.
    static const std::vector<std::pair<std::string, MenuPress>> presses = {
        {"up", MenuPress::Up},       {"down", MenuPress::Down},      {"left", MenuPress::Left},
        {"right", MenuPress::Right}, {"enter", MenuPress::Choose}, {"esc", MenuPress::Cancel}};
    const auto press_named = [&](const std::string& name) {
        for (const auto& [word, press] : presses)
            if (word == name) return press;
        // An unknown word fails the case but does not stop it; Cancel is returned only so the step
        // still has a press to make.
        ADD_FAILURE() << "no press " << name;
        return MenuPress::Cancel;
    };
    // Answers go to the menu whatever state it is in, so the menu itself must ignore an answer
    // when no question is open (AnAnswerWithNoQuestionDoesNothing).
    if (step == "yes" || step == "no") return menu.answer(step == "yes");
    if (step.starts_with("key:")) return menu.bind_key(step.substr(4));
    if (step.starts_with("pad:")) return menu.bind_button(step.substr(4));
    // Down is pressed until the cursor reaches N, relying on Down wrapping from Back to the top.
    // This is usable only while Down moves the cursor: while a key is awaited or the question is
    // open, Down does nothing and the loop would never end.
    if (step.starts_with("at:")) {
        const int target = std::stoi(step.substr(3));
        while (menu.cursor() != target) menu.press(MenuPress::Down);
        return MenuOutcome::None;
    }
    if (step.starts_with("tap:")) {
        // The second colon is looked for from index 4, just past "tap:". For "tap:12:right" the
        // colon is at 6, so the item is substr(4, 2), which is "12". Any word after it other than
        // "right" means the left half.
        const size_t colon = step.find(':', 4);
        return menu.tap(std::stoi(step.substr(4, colon - 4)), step.substr(colon + 1) == "right");
    }
    // Every other step is a plain arrow, Enter or Esc press.
    return menu.press(press_named(step));
}

// These build the step words that run() parses back, so a case can name rows by number.
std::string at(int i) { return "at:" + std::to_string(i); }
std::string tap(int i, const char* press) { return "tap:" + std::to_string(i) + ":" + press; }

// One row of the table: its steps run from the defaults, and the expected settings are written as
// a change to the defaults. The outcome checked is the last step's only, so the outcomes of
// earlier steps are not checked.
struct MenuCase {
    const char* name;
    std::vector<std::string> steps;
    std::function<void(PlayerSettings&)> expected_change;  // from the defaults
    int cursor;
    MenuOutcome last_outcome;
    // binding is the action awaiting a key, refused_by is the action whose key was last refused
    // during that binding, and asking_yes is whether Yes is chosen in the Defaults question. Each
    // stays nullopt when there is no such state.
    std::optional<Action> binding = std::nullopt;
    std::optional<Action> refused_by = std::nullopt;
    std::optional<bool> asking_yes = std::nullopt;
};

// Expects the settings to equal the defaults exactly.
const auto unchanged = [](PlayerSettings&) {};

std::vector<MenuCase> menu_cases() {
    const int music = item(MenuItem::MusicVolume), voice = item(MenuItem::VoiceVolume);
    const int speed = item(MenuItem::Speed), language = item(MenuItem::Language);
    const int mute = item(MenuItem::Mute), fullscreen = item(MenuItem::Fullscreen);
    const int back = item(MenuItem::Back), defaults = item(MenuItem::Defaults);
    const int drop = item(Action::Drop), gag = item(Action::Gag);
    // Closed is only expected from Esc, or from Enter or a tap on Back.
    const MenuOutcome none = MenuOutcome::None, changed = MenuOutcome::Changed;
    const MenuOutcome closed = MenuOutcome::Closed;
    // Drop bound to X alone. The Defaults cases start from this so that a Yes has something to put
    // back.
    const auto drop_on_x = [](PlayerSettings& s) { s.keys[static_cast<size_t>(Action::Drop)] = {"X"}; };
    // Worked numbers behind the rows: volumes and speed move by ten from 100. Music goes from 100
    // to 90, and two lefts give a speed of 80. Eleven lefts drive the voice to 0 and then it holds
    // there; seven lefts stop the speed at 50. Right at 100 still reports Changed. Language goes
    // round three choices: right from automatic gives Japanese, left gives English, and three
    // Enters come back to the start.
    return {
        {"DownMovesOn", {"down"}, unchanged, 1, none},
        {"UpFromTheTopWrapsToBack", {"up"}, unchanged, back, none},
        {"DownFromBackWrapsToTheTop", {at(back), "down"}, unchanged, 0, none},
        {"LeftLowersMusicByTen", {at(music), "left"}, [](auto& s) { s.music_volume = 90; },
         music, changed},
        {"VolumeStopsAtZero", {at(voice), "left", "left", "left", "left", "left", "left", "left",
                               "left", "left", "left", "left"},
         [](auto& s) { s.voice_volume = 0; }, voice, changed},
        {"VolumeStopsAtHundred", {at(music), "right"}, unchanged, music, changed},
        {"EnterLeavesAVolume", {at(music), "enter"}, unchanged, music, none},
        {"LeftSlowsTheGame", {at(speed), "left", "left"}, [](auto& s) { s.speed = 80; }, speed,
         changed},
        {"SpeedStopsAtFifty", {at(speed), "left", "left", "left", "left", "left", "left", "left"},
         [](auto& s) { s.speed = 50; }, speed, changed},
        {"RightGoesBackToFullSpeed", {at(speed), "left", "right"}, unchanged, speed, changed},
        {"EnterTogglesMute", {at(mute), "enter"}, [](auto& s) { s.mute = true; }, mute, changed},
        {"LeftTogglesMuteBack", {at(mute), "enter", "left"}, unchanged, mute, changed},
        {"RightTogglesFullScreen", {at(fullscreen), "right"}, [](auto& s) { s.fullscreen = true; },
         fullscreen, changed},
        {"RightPicksJapanese", {at(language), "right"},
         [](auto& s) { s.language = LanguageChoice::Japanese; }, language, changed},
        {"LeftFromAutomaticGoesRoundToEnglish", {at(language), "left"},
         [](auto& s) { s.language = LanguageChoice::English; }, language, changed},
        {"EnterStepsTheLanguageRound", {at(language), "enter", "enter", "enter"}, unchanged,
         language, changed},
        {"EnterOnAnActionAwaitsItsKey", {at(drop), "enter"}, unchanged, drop, none, Action::Drop},
        {"ArrowsDoNothingWhileAKeyIsAwaited", {at(drop), "enter", "down", "left"}, unchanged,
         drop, none, Action::Drop},
        {"TheNewKeyReplacesTheAction'sKeys", {at(drop), "enter", "key:X"},
         [](auto& s) { s.keys[static_cast<size_t>(Action::Drop)] = {"X"}; }, drop, changed},
        {"AKeyOfAnotherActionIsRefused", {at(drop), "enter", "key:" + first_key(Action::Left)},
         unchanged, drop, none, Action::Drop, Action::Left},
        {"AnotherKeyAfterARefusalIsTaken",
         {at(gag), "enter", "key:" + first_key(Action::Turn), "key:G"},
         [](auto& s) { s.keys[static_cast<size_t>(Action::Gag)] = {"G"}; }, gag, changed},
        {"TheAction'sOwnKeyIsKeptAlone", {at(gag), "enter", "key:" + first_key(Action::Gag)},
         [](auto& s) {
             // Binding an action's own key is not a conflict. The action's list becomes that one
             // key, and the outcome is Changed even when that list equals the default.
             s.keys[static_cast<size_t>(Action::Gag)] = {first_key(Action::Gag)};
         },
         gag, changed},
        {"EscCancelsTheBinding", {at(drop), "enter", "esc"}, unchanged, drop, none},
        {"AKeyWithNoBindingAwaitedDoesNothing", {"key:X"}, unchanged, 0, none},
        {"APadButtonReplacesTheAction'sButtons", {at(drop), "enter", "pad:x"},
         [](auto& s) { s.pad_buttons[static_cast<size_t>(Action::Drop)] = {"x"}; }, drop,
         changed},
        {"EscClosesTheScreen", {"esc"}, unchanged, 0, closed},
        {"EnterOnBackClosesTheScreen", {at(back), "enter"}, unchanged, back, closed},
        {"EnterOnDefaultsAsksWithNoChosen", {at(drop), "enter", "key:X", at(defaults), "enter"},
         drop_on_x, defaults, none, {}, {}, false},
        {"RightOnDefaultsAsksToo", {at(defaults), "right"}, unchanged, defaults, none, {}, {},
         false},
        {"LeftChoosesYesAndRightNo", {at(defaults), "enter", "left", "right", "left"}, unchanged,
         defaults, none, {}, {}, true},
        {"UpAndDownStayOnTheQuestion", {at(defaults), "enter", "down", "up"}, unchanged, defaults,
         none, {}, {}, false},
        {"YesPutsBackTheKeysAndButtonsOnly",
         {at(music), "left", at(mute), "enter", at(drop), "enter", "key:X", at(gag), "enter",
          "pad:x", at(defaults), "enter", "left", "enter"},
         [](auto& s) {
             // Yes on Defaults resets only keys and pad buttons. The music and mute changes made
             // earlier in the same run survive, and the X and x bindings are gone.
             s.music_volume = 90;
             s.mute = true;
         },
         defaults, changed},
        {"EnterOnNoKeepsEverything", {at(drop), "enter", "key:X", at(defaults), "enter", "enter"},
         drop_on_x, defaults, none},
        {"EscAnswersNoAndKeepsTheScreen",
         {at(drop), "enter", "key:X", at(defaults), "enter", "left", "esc"}, drop_on_x, defaults,
         none},
        {"ATapOnDefaultsAsks", {tap(defaults, "right")}, unchanged, defaults, none, {}, {}, false},
        {"ATapOnYesPutsTheKeysBack", {at(drop), "enter", "key:X", tap(defaults, "left"), "yes"},
         unchanged, defaults, changed},
        {"ATapOnNoKeepsThem", {at(drop), "enter", "key:X", tap(defaults, "left"), "no"},
         drop_on_x, defaults, none},
        {"ATapOnAnItemWhileAskingDoesNothing", {at(defaults), "enter", tap(mute, "left")},
         unchanged, defaults, none, {}, {}, false},
        {"AnAnswerWithNoQuestionDoesNothing", {at(drop), "enter", "key:X", "yes"}, drop_on_x, drop,
         none},
        {"ATapTogglesMute", {tap(mute, "left")}, [](auto& s) { s.mute = true; }, mute, changed},
        {"ATapOnARightHalfRaises", {at(speed), "left", tap(speed, "right")}, unchanged, speed,
         changed},
        {"ATapOnALeftHalfLowers", {tap(music, "left")}, [](auto& s) { s.music_volume = 90; },
         music, changed},
        {"ATapOnAnActionAwaitsItsKey", {tap(gag, "right")}, unchanged, gag, none, Action::Gag},
        {"ATapOnBackClosesTheScreen", {tap(back, "left")}, unchanged, back, closed},
        {"ATapOutsideTheItemsDoesNothing", {tap(kMenuItemCount, "left")}, unchanged, 0, none},
        {"ATapWhileAKeyIsAwaitedDoesNothing", {at(drop), "enter", tap(mute, "left")}, unchanged,
         drop, none, Action::Drop},
    };
}

// The table runs as a parameterised suite, one test per row.
class SettingsMenuTable : public testing::TestWithParam<MenuCase> {};

TEST_P(SettingsMenuTable, LeavesTheSettingsAndCursor) {
    const MenuCase& c = GetParam();
    SettingsMenu menu(default_settings());
    MenuOutcome outcome = MenuOutcome::None;
    // Each step overwrites the outcome, which is why only the last step's outcome is compared.
    for (const std::string& step : c.steps) outcome = run(menu, step);
    PlayerSettings expected = default_settings();
    // The expected settings are the defaults with the row's change applied.
    c.expected_change(expected);
    EXPECT_EQ(menu.settings(), expected);
    EXPECT_EQ(menu.cursor(), c.cursor);
    EXPECT_EQ(outcome, c.last_outcome);
    EXPECT_EQ(menu.binding(), c.binding);
    EXPECT_EQ(menu.refused_by(), c.refused_by);
    EXPECT_EQ(menu.asking_yes(), c.asking_yes);
}

INSTANTIATE_TEST_SUITE_P(Presses, SettingsMenuTable, testing::ValuesIn(menu_cases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Apostrophes are dropped because GoogleTest accepts only letters,
                             // digits and underscores in parameter names.
                             std::erase(name, '\'');
                             return name;
                         });

// Yes on Defaults resets the bindings but keeps the settings-file lines the game did not
// understand.
TEST(SettingsMenu, DefaultsKeepTheFileLinesTheGameDoesNotKnow) {
    PlayerSettings settings = default_settings();
    settings.unknown_lines = {"colour = blue"};
    settings.keys[static_cast<size_t>(Action::Drop)] = {"X"};
    SettingsMenu menu(settings);
    // A tap on Defaults opens the question, and answer(true) says Yes whichever answer was chosen.
    menu.tap(static_cast<int>(MenuItem::Defaults), false);
    menu.answer(true);
    PlayerSettings expected = default_settings();
    expected.unknown_lines = {"colour = blue"};
    EXPECT_EQ(menu.settings(), expected);
}

TEST(SettingsMenu, OpeningAgainForgetsABindingUnderWay) {
    SettingsMenu menu(default_settings());
    // A tap on Drop's row starts waiting for Drop's key.
    menu.tap(static_cast<int>(Action::Drop), false);
    menu.reset_cursor();
    EXPECT_EQ(menu.cursor(), 0);
    EXPECT_EQ(menu.binding(), std::nullopt);
    // With no binding awaited, a key is not taken and returns None.
    EXPECT_EQ(menu.bind_key("X"), MenuOutcome::None);
}

TEST(SettingsMenu, OpeningAgainForgetsTheQuestion) {
    SettingsMenu menu(default_settings());
    // A tap on Defaults opens the question, which reset_cursor must close.
    menu.tap(static_cast<int>(MenuItem::Defaults), false);
    menu.reset_cursor();
    EXPECT_EQ(menu.asking_yes(), std::nullopt);
    // With no question open, an answer gives None.
    EXPECT_EQ(menu.answer(true), MenuOutcome::None);
}

}  // namespace
