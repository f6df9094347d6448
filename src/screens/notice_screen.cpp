/*
 * Counts down the one notice's time and draws its word in a panel near the foot of the screen.
 */
#include "screens/notice_screen.h"

bool NoticeScreen::tick(int elapsed_ms) {
    // Once the notice is gone, later ticks report no change.
    if (left_ms_ <= 0) return false;
    left_ms_ -= elapsed_ms;
    return left_ms_ <= 0;  // gone: the picture without it
}

void NoticeScreen::draw(OverlaySurface& surface) {
    draw_panel(surface, 150, 440, 490, 472);
    words_.draw(surface, word_, 160, 444);
}
