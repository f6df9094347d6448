// What the window's events mean for the frame loop: closed, or inactive (minimised or without
// keyboard focus, when the game waits), the full screen key (F11) and the mute key (M), and the
// renderer's textures lost.
#pragma once

#include <SDL.h>

#include "kit/sdl/key_bindings.h"

// Redraw: the window was uncovered or resized and should show its last frame again.
// RestoreTargets: the renderer kept its textures but lost what was drawn into its render
// targets (SDL_RENDER_TARGETS_RESET: Direct3D 9 after a resize, full screen, a locked screen).
// RestoreTextures: the renderer lost every texture with its device (SDL_RENDER_DEVICE_RESET).
enum class WindowRequest {
    None, ToggleFullscreen, ToggleMute, Redraw, RestoreTargets, RestoreTextures
};

class WindowState {
public:
    WindowRequest note(const SDL_Event& event);
    // Takes the player's full screen and mute keys.
    void bind(const KeyBindings& bindings) { bindings_ = bindings; }

    bool closed() const { return closed_; }
    bool active() const { return focused_ && !minimised_; }

private:
    KeyBindings bindings_;
    bool closed_ = false;
    // A new window counts as focused: without a window manager focus is never given.
    bool focused_ = true;
    bool minimised_ = false;
};
