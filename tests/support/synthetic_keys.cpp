/*
 * Sends XTest key events and focus changes over a display connection of its own, held in a
 * Connection behind a pointer so that callers need no X header. Each call first checks usable()
 * and does nothing without a display or XTest. Each request is followed by XSync, so it returns
 * only once the server has handled it. focus_elsewhere makes its one-pixel window on first use and
 * reuses it after that.
 */
#include "synthetic_keys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

struct SyntheticKeys::Connection {
    Display* display = nullptr;
    bool has_xtest = false;
    Window elsewhere = None;
};

SyntheticKeys::SyntheticKeys() : x_(std::make_unique<Connection>()) {
    // Xlib requires XInitThreads before any other Xlib call in the process, so it runs ahead of
    // XOpenDisplay.
    XInitThreads();
    x_->display = XOpenDisplay(nullptr);
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // The short circuit keeps XTestQueryExtension away from a null display when XOpenDisplay
    // failed, leaving has_xtest false.
    x_->has_xtest = x_->display &&
                    XTestQueryExtension(x_->display, &event_base, &error_base, &major, &minor);
}

SyntheticKeys::~SyntheticKeys() {
    if (x_->display) XCloseDisplay(x_->display);
}

bool SyntheticKeys::usable() const { return x_->has_xtest; }

void SyntheticKeys::send(Keysym key, bool down) {
    if (!usable()) return;
    XTestFakeKeyEvent(x_->display, XKeysymToKeycode(x_->display, key), down ? True : False,
                      CurrentTime);
    XSync(x_->display, False);
}

void SyntheticKeys::press(Keysym key) { send(key, true); }
void SyntheticKeys::release(Keysym key) { send(key, false); }

void SyntheticKeys::focus(unsigned long window) {
    if (!usable()) return;
    XSetInputFocus(x_->display, window, RevertToParent, CurrentTime);
    XSync(x_->display, False);
}

void SyntheticKeys::focus_elsewhere() {
    if (!usable()) return;
    if (x_->elsewhere == None) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        // override_redirect keeps the window manager from managing this window, so it does not
        // hand the focus back.
        x_->elsewhere = XCreateWindow(x_->display, DefaultRootWindow(x_->display), 0, 0, 1, 1, 0,
                                      CopyFromParent, InputOutput, CopyFromParent,
                                      CWOverrideRedirect, &attributes);
        XMapWindow(x_->display, x_->elsewhere);
        // Only a window that is shown can take the focus.
        XSync(x_->display, False);
    }
    focus(x_->elsewhere);
}
