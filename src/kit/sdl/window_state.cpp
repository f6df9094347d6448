/*
 * Folds each SDL event into the closed, focused and minimised flags, and turns the others into at
 * most one WindowRequest for the frame loop to act on.
 */
#include "kit/sdl/window_state.h"

WindowRequest WindowState::note(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_KEYDOWN:
            // A held key's repeats would toggle full screen or mute again and again.
            if (event.key.repeat) break;
            // Matched by scancode, the key's place, so the layout never changes which key toggles.
            // Full screen is checked first: a key bound to both only toggles full screen.
            if (bindings_.is_key_of(Action::Fullscreen, event.key.keysym.scancode))
                return WindowRequest::ToggleFullscreen;
            if (bindings_.is_key_of(Action::Mute, event.key.keysym.scancode))
                return WindowRequest::ToggleMute;
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            // As with keys, full screen wins over mute for a button bound to both.
            if (bindings_.is_button_of(Action::Fullscreen, button))
                return WindowRequest::ToggleFullscreen;
            if (bindings_.is_button_of(Action::Mute, button)) return WindowRequest::ToggleMute;
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                // Each of these means the window shows again, so active() can turn true and the
                // waiting ends.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                // Both leave the last frame to show again without the game drawing a new one.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowRequest::Redraw;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET: return WindowRequest::RestoreTargets;
        case SDL_RENDER_DEVICE_RESET: return WindowRequest::RestoreTextures;
        default: break;
    }
    return WindowRequest::None;
}
