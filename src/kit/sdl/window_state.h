// What the window's events mean for the frame loop: closed, or inactive (minimised or without
// keyboard focus, when the game waits), and F11, which switches full screen.
#pragma once

#include <SDL.h>

// Redraw: the window was uncovered or resized and should show its last frame again.
enum class WindowRequest { None, ToggleFullscreen, Redraw };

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
