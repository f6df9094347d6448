/*
 * Turns an SDL event into the overlays' own input: a key down with its label and place name, a pad
 * button with SDL's name for it, or a left click moved from window coordinates onto the game's
 * screen. The static asserts tie the key and button numbers of the overlay header to SDL's, so
 * comparing an OverlayKey or OverlayButton against those constants gives the same answer as
 * against SDL's.
 */
#include "kit/sdl/overlay_input.h"

#include "kit/sdl/screen_fit.h"
#include "kit/sdl/window_layout.h"
#include "settings/key_names.h"

static_assert(kOverlayWidth == kScreenWidth && kOverlayHeight == kScreenHeight);
static_assert(key_position::kReturn == SDL_SCANCODE_RETURN &&
              key_position::kEscape == SDL_SCANCODE_ESCAPE &&
              key_position::kSpace == SDL_SCANCODE_SPACE &&
              key_position::kRight == SDL_SCANCODE_RIGHT &&
              key_position::kLeft == SDL_SCANCODE_LEFT &&
              key_position::kDown == SDL_SCANCODE_DOWN && key_position::kUp == SDL_SCANCODE_UP &&
              key_position::kKeypadEnter == SDL_SCANCODE_KP_ENTER);
static_assert(pad_button::kA == SDL_CONTROLLER_BUTTON_A &&
              pad_button::kB == SDL_CONTROLLER_BUTTON_B &&
              pad_button::kBack == SDL_CONTROLLER_BUTTON_BACK &&
              pad_button::kStart == SDL_CONTROLLER_BUTTON_START &&
              pad_button::kUp == SDL_CONTROLLER_BUTTON_DPAD_UP &&
              pad_button::kDown == SDL_CONTROLLER_BUTTON_DPAD_DOWN &&
              pad_button::kLeft == SDL_CONTROLLER_BUTTON_DPAD_LEFT &&
              pad_button::kRight == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

namespace {

std::optional<OverlayInput> tap(const SDL_MouseButtonEvent& click) {
    if (click.button != SDL_BUTTON_LEFT) return std::nullopt;
    SDL_Window* window = SDL_GetWindowFromID(click.windowID);
    if (!window) return std::nullopt;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const ScreenRect fit = fit_screen(width, height);
    // fit_screen gives where the game's screen sits in the window. A click above it or to its
    // left, or any click when the fit is empty, is no tap.
    if (fit.width <= 0 || fit.height <= 0 || click.x < fit.x || click.y < fit.y) return std::nullopt;
    // If the screen fills a 1280×960 window, a click at (640, 480) becomes (320, 240).
    const int x = (click.x - fit.x) * kScreenWidth / fit.width;
    const int y = (click.y - fit.y) * kScreenHeight / fit.height;
    // A click right of or below the screen maps past its edges and is dropped.
    if (x >= kScreenWidth || y >= kScreenHeight) return std::nullopt;
    return OverlayTap{x, y};
}

}  // namespace

std::optional<OverlayInput> overlay_input(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Labelled as the settings screen shows keys (capitals, a dead key's accent).
            return OverlayKey{static_cast<int>(event.key.keysym.scancode),
                              key_label(event.key.keysym.scancode, window_key_at),
                              event.key.repeat != 0, place_name(event.key.keysym.scancode)};
        case SDL_CONTROLLERBUTTONDOWN: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            const char* name = SDL_GameControllerGetStringForButton(button);
            // A button SDL has no name for gets an empty name rather than a null pointer.
            return OverlayButton{button, name ? name : ""};
        }
        case SDL_MOUSEBUTTONDOWN: return tap(event.button);
        default: return std::nullopt;
    }
}
