// Game controllers as more keyboards: every pad plugged in, before the game starts or while it
// runs, sets the entries of the key table that its buttons (as the player's settings bind them)
// and its left stick stand for. SDL's
// game controller layer names the buttons of each known pad from its mapping database.
#pragma once

#include <SDL.h>

#include <map>

#include "kit/sdl/key_bindings.h"
#include "kit/sdl/key_map.h"

// How far from the centre (of 32767) the left stick must lean, on either axis, to hold that
// arrow; leaning both ways at once holds two, as a diagonal on the arrow keys would. A worn
// stick at rest, drifting a tenth or so, stays well inside.
inline constexpr int kStickThreshold = 16384;

class Gamepads {
public:
    // Opens every pad already plugged in; without SDL's game controller layer there are none.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens a pad plugged in, closes one pulled out.
    void note(const SDL_Event& event);
    // Sets the entries of what every open pad holds now, as SDL last updated it: its buttons
    // as `bindings` say, its left stick as the arrows; clears none.
    void add_held(const KeyBindings& bindings, unsigned char table[kKeyTableSize]) const;

private:
    void open(int device_index);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};
