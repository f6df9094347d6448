// The player's bests over the game's own frames: the best score on the title, and on the
// game-over screen the place the game takes among the ten best ("New best!", "3rd of your 10
// best") with its score, lines, level and length. It takes no input and holds nothing.
#pragma once

#include <functional>

#include "kit/overlay.h"
#include "screens/kept_game_words.h"

// What is on the screen now, as the program tells it.
struct BestsMoment {
    enum class Kind { Nothing, Title, GameOver };
    Kind kind = Kind::Nothing;
    // Title: the best score kept, if any game is.
    bool any_best = false;
    int best_score = 0;
    // GameOver: the game's place among the ten best (1 a new best, 0 none) and the game.
    int place = 0;
    int score = 0, lines = 0, level = 0, frames = 0;
};

// "SCORE 1234  LINES 5  LEVEL 3  4:56": a game as the screens show it, in the glyphs.
std::string game_line(int score, int lines, int level, int frames);

class BestsScreen : public Overlay {
public:
    explicit BestsScreen(std::function<BestsMoment()> moment) : moment_(std::move(moment)) {}

    bool showing() const override { return moment_().kind != BestsMoment::Kind::Nothing; }
    void draw(OverlaySurface& surface) override;

private:
    std::function<BestsMoment()> moment_;
    KeptGameWords words_;
};
