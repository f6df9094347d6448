/*
 * Turns input into the resume question's choice and answer, and draws the question. press_of sorts
 * a key or pad press into moving the cursor, answering or nothing. note applies that to go_on_ and
 * answered_, or answers at once with a tapped choice. Once answered, note takes nothing more, so
 * input passes on to the game.
 */
#include "screens/resume_question.h"

#include <type_traits>

namespace {

enum class Press { None, Move, Answer };

Press press_of(const OverlayInput& input) {
    if (const auto* key = std::get_if<OverlayKey>(&input)) {
        switch (key->position) {
            case key_position::kUp:
            case key_position::kDown:
            case key_position::kLeft:
            case key_position::kRight: return Press::Move;
            case key_position::kReturn:
            case key_position::kKeypadEnter:
            // Only a key's first press answers; its repeats do nothing, while held arrows go on
            // flipping the choice.
            case key_position::kSpace: return key->repeat ? Press::None : Press::Answer;
            default: return Press::None;
        }
    }
    if (const auto* pad = std::get_if<OverlayButton>(&input)) {
        switch (pad->button) {
            case pad_button::kUp:
            case pad_button::kDown:
            case pad_button::kLeft:
            case pad_button::kRight: return Press::Move;
            case pad_button::kA:
            case pad_button::kStart: return Press::Answer;
            default: return Press::None;
        }
    }
    return Press::None;
}

// A choice's tap box runs from 6 left of kChoiceX to 200 right of it, and from 2 above its row to
// 2 below the row's bottom.
bool on_choice(const OverlayTap& tap, int y) {
    return tap.x >= ResumeQuestion::kChoiceX - 6 && tap.x < ResumeQuestion::kChoiceX + 200 &&
           tap.y >= y - 2 && tap.y < y + KeptGameWords::kRowHeight + 2;
}

}  // namespace

bool ResumeQuestion::note(const OverlayInput& input) {
    if (answered_) return false;
    if (const auto* tap = std::get_if<OverlayTap>(&input)) {
        // A tap on neither choice is still taken, and changes nothing.
        if (on_choice(*tap, kGoOnY)) go_on_ = answered_ = true;
        else if (on_choice(*tap, kEndItY)) go_on_ = false, answered_ = true;
        return true;
    }
    switch (press_of(input)) {
        // With two choices, any arrow flips between them.
        case Press::Move: go_on_ = !go_on_; break;
        case Press::Answer: answered_ = true; break;
        case Press::None: break;
    }
    return true;
}

void ResumeQuestion::draw(OverlaySurface& surface) {
    draw_panel(surface, 100, 150, 540, 330);
    words_.draw(surface, KeptGameWord::LeftUnfinished, 130, 170);
    surface.draw_text(where_, 130, 206, 530);
    words_.draw(surface, KeptGameWord::GoOn, kChoiceX, kGoOnY);
    words_.draw(surface, KeptGameWord::EndIt, kChoiceX, kEndItY);
    draw_choice(surface, kChoiceX, go_on_ ? kGoOnY : kEndItY, true);
}
