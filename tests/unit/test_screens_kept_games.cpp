// The screens about kept games as the player works them: what each press does to the question
// after a game was cut off and to the pause, and what they hold of the game meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "screens/pause_screen.h"
#include "screens/resume_question.h"

namespace {

// Builders for the three kinds of OverlayInput: a key by position with an optional repeat flag, a
// pad button, and a tap at screen coordinates.
OverlayInput key(int position, bool repeat = false) { return OverlayKey{position, "", repeat}; }
OverlayInput pad(int button) { return OverlayButton{button, ""}; }
OverlayInput tap(int x, int y) { return OverlayTap{x, y}; }

// presses are fed in order; go_on is checked only when the presses answer the question.
struct QuestionCase {
    const char* name;
    std::vector<OverlayInput> presses;
    bool answered;
    bool go_on;
};

class ResumeQuestionPresses : public testing::TestWithParam<QuestionCase> {};

TEST_P(ResumeQuestionPresses, AnswerAsThePlayerMeant) {
    const QuestionCase& c = GetParam();
    ResumeQuestion q("SCORE 1");
    EXPECT_TRUE(q.holds_game());
    // Every press is taken while the question is open, even one that gives no answer.
    for (const OverlayInput& p : c.presses) EXPECT_TRUE(q.note(p));
    EXPECT_EQ(q.answered(), c.answered);
    EXPECT_EQ(q.holds_game(), !c.answered);
    EXPECT_EQ(q.takes_input(), !c.answered);
    if (c.answered) EXPECT_EQ(q.go_on(), c.go_on);
}

// Down moves the choice to ending the game and Up moves it back, while a repeating key gives no
// answer. A tap answers only inside the band that starts at kChoiceX and at each choice's top row.
INSTANTIATE_TEST_SUITE_P(
    Table, ResumeQuestionPresses,
    testing::Values(
        QuestionCase{"enter_goes_on", {key(key_position::kReturn)}, true, true},
        QuestionCase{"down_then_enter_ends_it", {key(key_position::kDown), key(key_position::kReturn)}, true, false},
        QuestionCase{"down_up_space_goes_on",
                     {key(key_position::kDown), key(key_position::kUp), key(key_position::kSpace)}, true, true},
        QuestionCase{"a_held_enter_repeating_is_no_answer", {key(key_position::kReturn, true)}, false, true},
        QuestionCase{"other_keys_are_no_answer", {key(key_position::kEscape), key(4)}, false, true},
        QuestionCase{"pad_down_then_a_ends_it", {pad(pad_button::kDown), pad(pad_button::kA)}, true, false},
        QuestionCase{"pad_start_goes_on", {pad(pad_button::kStart)}, true, true},
        QuestionCase{"tap_on_end_it", {tap(ResumeQuestion::kChoiceX + 10, ResumeQuestion::kEndItY + 5)}, true, false},
        QuestionCase{"tap_on_go_on", {tap(ResumeQuestion::kChoiceX + 10, ResumeQuestion::kGoOnY + 5)}, true, true},
        QuestionCase{"tap_beside_both", {tap(20, 20)}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResumeQuestion, OnceAnsweredItLetsEveryPressBy) {
    ResumeQuestion q("");
    // After the answer the question stops showing and lets later presses through, and its choice
    // stays as given.
    q.note(key(key_position::kReturn));
    EXPECT_FALSE(q.showing());
    EXPECT_FALSE(q.note(key(key_position::kDown)));
    EXPECT_TRUE(q.go_on());
}

TEST(PauseScreen, PPausesAndAnyOfItsKeysGoesOn) {
    PauseScreen p;
    EXPECT_FALSE(p.showing());
    // Before a pause, note gives Enter and taps back to the game by returning false.
    EXPECT_FALSE(p.note(key(key_position::kReturn)));  // Enter is the game's while not paused
    EXPECT_FALSE(p.note(tap(10, 10)));
    EXPECT_TRUE(p.note(key(PauseScreen::kPauseKey)));
    EXPECT_TRUE(p.showing() && p.holds_game() && p.takes_input());
    EXPECT_TRUE(p.note(key(key_position::kDown)));  // taken, and the game still waits
    // A repeat of the pause key is taken but does not close the pause.
    EXPECT_TRUE(p.note(key(PauseScreen::kPauseKey, true)));
    EXPECT_TRUE(p.showing());
    for (const OverlayInput& go_on : {key(PauseScreen::kPauseKey), key(key_position::kReturn),
                                      pad(pad_button::kA), pad(PauseScreen::kPauseButton), tap(5, 5)}) {
        p.pause();
        // The first tick after pause() returns true because a draw is needed; the second has
        // nothing new to draw.
        EXPECT_TRUE(p.tick(16));  // shown at once, also over a game held before any frame
        EXPECT_FALSE(p.tick(16));
        EXPECT_TRUE(p.note(go_on));
        EXPECT_FALSE(p.showing());
    }
    // The pad's pause button opens the pause as the key does.
    EXPECT_TRUE(p.note(pad(PauseScreen::kPauseButton)));
    EXPECT_TRUE(p.showing());
}

TEST(PauseScreen, TheWordShowsWhileTheWindowIsInactiveWithoutTakingAnything) {
    bool active = true;
    // The callback reports whether the window is active, and each tick asks it again.
    PauseScreen p([&] { return active; });
    EXPECT_FALSE(p.showing());
    active = false;
    EXPECT_TRUE(p.tick(16));  // drawn again with the word
    EXPECT_TRUE(p.showing());
    // While inactive, the word shows but neither holds the game nor takes input.
    EXPECT_FALSE(p.holds_game());  // the kit holds an inactive window's game itself
    EXPECT_FALSE(p.takes_input());
    EXPECT_FALSE(p.tick(16));
    active = true;
    EXPECT_TRUE(p.tick(16));
    EXPECT_FALSE(p.showing());
}

}  // namespace
