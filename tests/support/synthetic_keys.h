// Key presses as a keyboard would make them, through the X server's XTest extension, on a
// display connection of its own: the window with the keyboard focus receives them. Used by the
// input delay measurement and by the tests of the real window's key timing.
#pragma once

#include <memory>

// Keys by X keysym (XK_Left, XK_Return, ...), kept as plain numbers so that no X header is
// needed to use this.
using Keysym = unsigned long;

class SyntheticKeys {
public:
    // Connects to $DISPLAY. Call before anything else in the process uses Xlib: it also makes
    // Xlib safe for the threads of the game and of the presses.
    SyntheticKeys();
    ~SyntheticKeys();
    SyntheticKeys(const SyntheticKeys&) = delete;
    SyntheticKeys& operator=(const SyntheticKeys&) = delete;

    // Whether the display is there and has XTest.
    bool usable() const;
    // Sends the press or release and returns once the X server has handled it.
    void press(Keysym key);
    void release(Keysym key);
    // Gives the keyboard focus to the X window `window`.
    void focus(unsigned long window);
    // Gives the keyboard focus to a window of its own, one pixel, that the window manager
    // leaves alone (it would hand a focus given to no window straight back).
    void focus_elsewhere();

private:
    void send(Keysym key, bool down);

    struct Connection;
    std::unique_ptr<Connection> x_;
};
