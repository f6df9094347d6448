// Keys already down when the window gets the keyboard focus. SDL's X11 driver passes on only
// the modifier keys held at that moment; any other key would count only from its next press, or
// from the keyboard's auto-repeat most of a second later. So the X server is asked which keys
// are down, and they count as held until the server says they are up.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "kit/sdl/key_map.h"

class KeysHeldAtFocus {
public:
    KeysHeldAtFocus();
    ~KeysHeldAtFocus();
    KeysHeldAtFocus(const KeysHeldAtFocus&) = delete;
    KeysHeldAtFocus& operator=(const KeysHeldAtFocus&) = delete;

    // Focus gained: takes the keys down now. Focus lost: forgets them.
    void note(const SDL_Event& event);
    // Sets the entries of those keys still down; asks the X server only while there are any.
    void add_held(unsigned char table[kKeyTableSize]);

private:
    struct X11;
    std::unique_ptr<X11> x11_;
    std::vector<int> keycodes_;  // the server's numbers of the keys taken at the focus
};
