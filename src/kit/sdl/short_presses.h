// Presses shorter than a frame: a key or a pad button that went down and up again between two
// samples is up in both, so the game would never see it. Every press SDL takes in is noted as
// it arrives (an event watch, which sees each event once, whoever reads the queue and when);
// the next sample counts it as held, once.
#pragma once

#include <SDL.h>

#include <bitset>

#include "kit/sdl/key_bindings.h"

class ShortPresses {
public:
    ShortPresses();
    ~ShortPresses();
    ShortPresses(const ShortPresses&) = delete;
    ShortPresses& operator=(const ShortPresses&) = delete;

    // Sets the entries of `keys` (SDL's keyboard state by scancode, `size` entries) of every key
    // pressed since the last sample, and forgets them.
    void add_keys(Uint8* keys, int size);
    // Sets the game's keys of every pad button pressed since the last sample, as `bindings`
    // say, and forgets them.
    void add_buttons(const KeyBindings& bindings, unsigned char table[kKeyTableSize]);

private:
    static int SDLCALL watch(void* self, SDL_Event* event);

    std::bitset<SDL_NUM_SCANCODES> keys_;
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttons_;
};
