// The question on the first frame after a game was cut off (the window closed, a kill, a crash):
// go on with it, or end it where it stands. It holds the game until answered. Arrows (or the
// d-pad) choose, Enter, Space, A or Start answers; a tap answers for the choice tapped.
#pragma once

#include <string>

#include <utility>

#include "kit/overlay.h"
#include "screens/kept_game_words.h"

class ResumeQuestion : public Overlay {
public:
    // `where`: where the game stands, in ASCII ("SCORE 1234  LINES 5  LEVEL 3  4:56").
    explicit ResumeQuestion(std::string where) : where_(std::move(where)) {}

    bool answered() const { return answered_; }
    bool go_on() const { return go_on_; }

    bool showing() const override { return !answered_; }
    bool holds_game() const override { return !answered_; }
    bool takes_input() const override { return !answered_; }
    bool note(const OverlayInput& input) override;
    // True once after it opened: a game held before any frame shows it only then.
    bool tick(int) override { return std::exchange(opened_, false); }
    void draw(OverlaySurface& surface) override;

    // Where the two choices are drawn (for taps), top left of their words.
    static constexpr int kChoiceX = 200;
    static constexpr int kGoOnY = 250;
    static constexpr int kEndItY = 286;

private:
    std::string where_;
    KeptGameWords words_;
    bool go_on_ = true;  // the choice under the cursor, then the answer
    bool answered_ = false;
    bool opened_ = true;
};
