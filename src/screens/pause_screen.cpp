/*
 * Turns the pause on and off from inputs and draws it. note uses toggles to decide whether an
 * input switches the pause and whether the input is taken. tick reports the frames on which the
 * picture must change. draw always shows the word, and adds the choice to continue only when the
 * player paused.
 */
#include "screens/pause_screen.h"

namespace {

// Whether the press pauses (while not paused) or goes on (while paused).
bool toggles(const OverlayInput& input, bool paused) {
    if (const auto* key = std::get_if<OverlayKey>(&input)) {
        // A held key's repeats never toggle, so holding P does not switch the pause on and off.
        if (key->repeat) return false;
        if (key->position == PauseScreen::kPauseKey) return true;
        return paused && (key->position == key_position::kReturn ||
                          key->position == key_position::kKeypadEnter ||
                          key->position == key_position::kSpace);
    }
    if (const auto* pad = std::get_if<OverlayButton>(&input)) {
        if (pad->button == PauseScreen::kPauseButton) return true;
        return paused && (pad->button == pad_button::kA || pad->button == pad_button::kStart);
    }
    // The remaining input, a tap, only goes on from a pause and never starts one.
    return paused;  // a tap
}

}  // namespace

bool PauseScreen::note(const OverlayInput& input) {
    if (toggles(input, showing_)) {
        showing_ = !showing_;
        return true;
    }
    // While paused, every input is taken and none reaches the game; while not paused, inputs other
    // than the pause pass on.
    return showing_;
}

bool PauseScreen::tick(int) {
    const bool now = active();
    // std::exchange stores the focus seen now and returns the one seen before, so each focus
    // change is reported on one tick only.
    const bool focus_changed = now != std::exchange(was_active_, now);
    // opened_ is cleared as it is read, so a pause() call yields exactly one true tick.
    return std::exchange(opened_, false) || focus_changed;
}

void PauseScreen::draw(OverlaySurface& surface) {
    draw_panel(surface, 180, 190, 470, 290);
    words_.draw(surface, KeptGameWord::Paused, 230, 206);
    if (!showing_) return;  // only the window's focus gone: it comes back by itself
    words_.draw(surface, KeptGameWord::Continue, 250, 246);
    draw_choice(surface, 250, 246, true);
}
