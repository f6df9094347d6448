// What the window's events mean for the frame loop: closed, or inactive (minimised or without
// keyboard focus, when the game waits), F11, which switches full screen, and the renderer's
// textures lost.
#pragma once

#include <SDL.h>

// Redraw: the window was uncovered or resized and should show its last frame again.
// RestoreTargets: the renderer kept its textures but lost what was drawn into its render
// targets (SDL_RENDER_TARGETS_RESET: Direct3D 9 after a resize, full screen, a locked screen).
// RestoreTextures: the renderer lost every texture with its device (SDL_RENDER_DEVICE_RESET).
enum class WindowRequest { None, ToggleFullscreen, Redraw, RestoreTargets, RestoreTextures };

class WindowState {
public:
    WindowRequest note(const SDL_Event& event);

    bool closed() const { return closed_; }
    bool active() const { return focused_ && !minimised_; }

private:
    bool closed_ = false;
    // A new window counts as focused: without a window manager focus is never given.
    bool focused_ = true;
    bool minimised_ = false;
};
