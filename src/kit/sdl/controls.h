// The key table the game reads: the keyboard (keys held since the window got the focus
// included) and every gamepad, as they are at the moment of reading or pressed since the last
// read, through the player's key bindings, less the keys still held from the settings screen.
#pragma once

#include <SDL.h>

#include "kit/sdl/gamepads.h"
#include "kit/sdl/key_bindings.h"
#include "kit/sdl/key_map.h"
#include "kit/sdl/keys_held_at_focus.h"
#include "kit/sdl/short_presses.h"
#include "kit/sdl/stale_keys.h"

class Controls {
public:
    // Pads plugged in and pulled out, and the window's focus, reach note() through the
    // frame's message pump.
    void note(const SDL_Event& event) {
        pads_.note(event);
        focus_keys_.note(event);
    }
    // Brings SDL's keyboard and pad state up to date first: the message pump at the start of
    // the frame is most of a frame old by the time the game samples its keys. The events this
    // fetches stay queued for the next message pump.
    void read(unsigned char table[kKeyTableSize]);
    // Takes the player's bindings for every read after.
    void bind(const KeyBindings& bindings) { bindings_ = bindings; }
    // The keyboard goes back to the game: what is held now stays away from it until let go.
    void keys_returned();

private:
    // The keyboard and the pads as they are or were pressed since the last read, stale keys
    // included.
    void read_held(unsigned char table[kKeyTableSize]);

    KeyBindings bindings_;
    Gamepads pads_;
    KeysHeldAtFocus focus_keys_;
    ShortPresses short_presses_;
    StaleKeys stale_;
};
