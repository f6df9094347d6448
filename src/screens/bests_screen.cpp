/*
 * Draws the player's bests from whatever moment_ reports at each draw, keeping nothing between
 * draws. On the title it shows only the best score, and only once a game is kept. On the game-over
 * screen it shows the game's place, if any, above a line of its figures built by game_line.
 */
#include "screens/bests_screen.h"

#include <string>

namespace {
constexpr int kFramesPerSecond = 60;
}

std::string game_line(int score, int lines, int level, int frames) {
    // Frames become whole seconds, then minutes and seconds, with a zero before seconds under ten:
    // 17 000 frames is 283 seconds, shown "4:43", and 305 frames is 5 seconds, shown "0:05".
    const int seconds = frames / kFramesPerSecond;
    const std::string ss = std::to_string(seconds % 60);
    return "SCORE " + std::to_string(score) + "  LINES " + std::to_string(lines) + "  LEVEL " +
           std::to_string(level) + "  " + std::to_string(seconds / 60) + ":" +
           (ss.size() < 2 ? "0" : "") + ss;
}

void BestsScreen::draw(OverlaySurface& surface) {
    const BestsMoment m = moment_();
    if (m.kind == BestsMoment::Kind::Title) {
        if (!m.any_best) return;
        // Under the title's words, clear of its picture's middle.
        draw_panel(surface, 8, 8, 250, 40);
        words_.draw(surface, KeptGameWord::YourBest, 16, 12);
        surface.draw_text(std::to_string(m.best_score), 130, 12, 244);
        return;
    }
    if (m.kind != BestsMoment::Kind::GameOver) return;
    draw_panel(surface, 60, 392, 580, 462);
    // Place 0 is a game outside the ten best, so only the line of figures shows.
    if (m.place == 1) {
        words_.draw(surface, KeptGameWord::NewBest, 80, 398);
    } else if (m.place > 1) {
        words_.draw(surface, KeptGameWord::OfYourBest, 80, 398);
        // The place after the words, then its word (位; nothing in English).
        const int x = surface.draw_text(std::to_string(m.place), 380, 398, 420);
        words_.draw(surface, KeptGameWord::Place, x + 4, 398);
    }
    surface.draw_text(game_line(m.score, m.lines, m.level, m.frames), 80, 430, 572);
}
