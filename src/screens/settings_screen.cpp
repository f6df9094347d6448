/*
 * Wraps a SettingsMenu and a SettingsDrawing as an overlay. note and draw each first reload the
 * menu's settings from access_. Esc or a pad's Back opens the screen. Once it is open, input is
 * sorted by kind to key, button or tap, each of which returns what the menu did. No result means
 * the input is not taken. Changed is handed to access_.change, and Closed hides the screen.
 */
#include "screens/settings_screen.h"

#include <utility>

namespace {

bool opens(const OverlayInput& input) {
    if (const auto* key = std::get_if<OverlayKey>(&input))
        return !key->repeat && key->position == key_position::kEscape;
    const auto* button = std::get_if<OverlayButton>(&input);
    // Pad presses have no repeat check here.
    return button && button->button == pad_button::kBack;
}

}  // namespace

// The defaults are used only until the first note or draw replaces them.
SettingsScreen::SettingsScreen(SettingsAccess access)
    : access_(std::move(access)), menu_(default_settings()) {}

bool SettingsScreen::note(const OverlayInput& input) {
    // The kit's settings may have changed meanwhile, by the full screen or the mute key.
    menu_.replace_settings(access_.current());
    if (!showing_) {
        // Input that does not open the screen passes on.
        if (!opens(input)) return false;
        menu_.reset_cursor();
        showing_ = true;
        return true;
    }
    std::optional<MenuOutcome> outcome;
    if (const auto* key = std::get_if<OverlayKey>(&input))
        outcome = this->key(*key);
    else if (const auto* button = std::get_if<OverlayButton>(&input))
        outcome = this->button(*button);
    else
        outcome = tap(std::get<OverlayTap>(input));
    // Keys the screen has no use for pass on, such as the full screen and mute keys.
    if (!outcome) return false;
    if (*outcome == MenuOutcome::Changed) access_.change(menu_.settings());
    if (*outcome == MenuOutcome::Closed) showing_ = false;
    return true;
}

void SettingsScreen::draw(OverlaySurface& surface) {
    menu_.replace_settings(access_.current());
    drawing_.draw(surface, menu_);
}

// Esc is checked before binding, so it always cancels and can never be bound. While a binding is
// awaited, each other first press with a place is bound, arrows included.
std::optional<MenuOutcome> SettingsScreen::key(const OverlayKey& key) {
    if (key.position == key_position::kEscape)
        return key.repeat ? MenuOutcome::None : menu_.press(MenuPress::Cancel);
    // A key pressed to be bound is the screen's, taken or refused: its place is bound, whatever
    // it shows; a key with no place is none.
    if (menu_.binding())
        return key.repeat || key.place.empty() ? MenuOutcome::None : menu_.bind_key(key.place);
    switch (key.position) {
        case key_position::kUp: return menu_.press(MenuPress::Up);
        case key_position::kDown: return menu_.press(MenuPress::Down);
        case key_position::kLeft: return menu_.press(MenuPress::Left);
        case key_position::kRight: return menu_.press(MenuPress::Right);
        case key_position::kReturn:
        case key_position::kKeypadEnter:
        case key_position::kSpace:
            return key.repeat ? MenuOutcome::None : menu_.press(MenuPress::Choose);
        default: return std::nullopt;
    }
}

std::optional<MenuOutcome> SettingsScreen::button(const OverlayButton& button) {
    // Back cancels in every state, so it can never be bound.
    if (button.button == pad_button::kBack) return menu_.press(MenuPress::Cancel);
    // While a binding is awaited, every other button is bound, the d-pad included.
    if (menu_.binding()) return menu_.bind_button(button.name);
    switch (button.button) {
        case pad_button::kUp: return menu_.press(MenuPress::Up);
        case pad_button::kDown: return menu_.press(MenuPress::Down);
        case pad_button::kLeft: return menu_.press(MenuPress::Left);
        case pad_button::kRight: return menu_.press(MenuPress::Right);
        case pad_button::kA: return menu_.press(MenuPress::Choose);
        default: return std::nullopt;
    }
}

MenuOutcome SettingsScreen::tap(const OverlayTap& tap) {
    // While the question is open, a tap away from Yes and No is taken and does nothing.
    if (menu_.asking_yes()) {
        const std::optional<bool> yes = settings_answer_at(tap.x, tap.y);
        return yes ? menu_.answer(*yes) : MenuOutcome::None;
    }
    // A tap off the items gives -1, which the menu ignores.
    return menu_.tap(settings_item_at(tap.x, tap.y), settings_right_half(tap.x));
}
