/*
 * Turns the player's SDL presses into a SettingsMenu's presses, key or button bindings and taps
 * while the screen shows, and leaves drawing to SettingsDrawing. note() first copies the kit's
 * current settings into the menu, then either opens the screen on a fresh Esc or Back or
 * dispatches by event type; a Closed outcome hides it again. Clicks are mapped from window
 * coordinates back onto the 640 x 480 picture through the same fit the window uses to show it.
 */
#include "kit/sdl/settings_screen.h"

#include "kit/sdl/screen_fit.h"
#include "settings/key_names.h"

SettingsScreen::SettingsScreen(SDL_Renderer* renderer, const std::string& base_dir,
                               PictureLanguage language)
    : menu_(default_settings()), drawing_(renderer, base_dir, language) {}

bool SettingsScreen::press(const SDL_Event& event) {
    // Only down events count: releases, motion and wheel events leave the screen alone.
    return event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN ||
           event.type == SDL_MOUSEBUTTONDOWN;
}

MenuOutcome SettingsScreen::note(const SDL_Event& event, const PlayerSettings& settings) {
    // An auto-repeated Esc does not open the screen; pad buttons have no repeats.
    const bool opening = (event.type == SDL_KEYDOWN && !event.key.repeat &&
                          event.key.keysym.sym == SDLK_ESCAPE) ||
                         (event.type == SDL_CONTROLLERBUTTONDOWN &&
                          event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK);
    // The kit's settings may have changed meanwhile, by the full screen or the mute key.
    menu_.replace_settings(settings);
    // The opening press does nothing more than open, and the cursor starts from its reset place on
    // every opening.
    if (!showing_) {
        if (!opening) return MenuOutcome::None;
        menu_.reset_cursor();
        showing_ = true;
        return MenuOutcome::None;
    }
    MenuOutcome outcome = MenuOutcome::None;
    switch (event.type) {
        case SDL_KEYDOWN: outcome = key(event.key); break;
        case SDL_CONTROLLERBUTTONDOWN: outcome = button(event.cbutton); break;
        // A tap reaches here too, as the click SDL makes of it.
        case SDL_MOUSEBUTTONDOWN: outcome = click(event.button); break;
        default: break;
    }
    if (outcome == MenuOutcome::Closed) showing_ = false;
    return outcome;
}

MenuOutcome SettingsScreen::key(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    // Esc is checked before binding, so it always cancels and can never be bound. Without the
    // repeat test, holding the Esc that opened the screen would cancel at its first repeat.
    if (code == SDLK_ESCAPE) return key.repeat ? MenuOutcome::None : menu_.press(MenuPress::Cancel);
    // The key's place is bound, whatever it shows; a key SDL cannot place is none.
    if (menu_.binding()) {
        const std::string place = place_name(key.keysym.scancode);
        return key.repeat || place.empty() ? MenuOutcome::None : menu_.bind_key(place);
    }
    // The arrows take repeats so that holding one keeps moving; choosing takes only a fresh press.
    switch (code) {
        case SDLK_UP: return menu_.press(MenuPress::Up);
        case SDLK_DOWN: return menu_.press(MenuPress::Down);
        case SDLK_LEFT: return menu_.press(MenuPress::Left);
        case SDLK_RIGHT: return menu_.press(MenuPress::Right);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return key.repeat ? MenuOutcome::None : menu_.press(MenuPress::Choose);
        default: return MenuOutcome::None;
    }
}

MenuOutcome SettingsScreen::button(const SDL_ControllerButtonEvent& button) {
    const auto pressed = static_cast<SDL_GameControllerButton>(button.button);
    // Back cancels before binding is checked, so it can never be bound to an action.
    if (pressed == SDL_CONTROLLER_BUTTON_BACK) return menu_.press(MenuPress::Cancel);
    // The button is bound by SDL's name for it, "a" for the A button.
    if (menu_.binding()) return menu_.bind_button(SDL_GameControllerGetStringForButton(pressed));
    switch (pressed) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return menu_.press(MenuPress::Up);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return menu_.press(MenuPress::Down);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return menu_.press(MenuPress::Left);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return menu_.press(MenuPress::Right);
        case SDL_CONTROLLER_BUTTON_A: return menu_.press(MenuPress::Choose);
        default: return MenuOutcome::None;
    }
}

MenuOutcome SettingsScreen::click(const SDL_MouseButtonEvent& click) {
    if (click.button != SDL_BUTTON_LEFT) return MenuOutcome::None;
    int width = 0, height = 0;
    // Mouse coordinates are in window points, so the fit is worked out from the window's size, not
    // its drawable pixels.
    SDL_Window* window = SDL_GetWindowFromID(click.windowID);
    if (!window) return MenuOutcome::None;
    SDL_GetWindowSize(window, &width, &height);
    const ScreenRect fit = fit_screen(width, height);
    // This keeps a minimised or empty window from dividing by zero below.
    if (fit.width <= 0 || fit.height <= 0) return MenuOutcome::None;
    // With a fit of x 160, y 0, 960 x 720, a click at (640, 360) gives x = 480 * 640 / 960 = 320
    // and y = 360 * 480 / 720 = 240, the picture's centre.
    const int x = (click.x - fit.x) * kScreenWidth / fit.width;
    const int y = (click.y - fit.y) * kScreenHeight / fit.height;
    return menu_.tap(settings_item_at(x, y), settings_right_half(x));
}
