// The keyboard as the game reads it: one table entry per DirectInput key code.
#pragma once

#include <SDL.h>

#include "kit/kit.h"

// The DirectInput code of a key, or -1 for a key outside the standard keyboard.
int directinput_code(SDL_Scancode scancode);

// The DirectInput code of a key by its Linux input code (as X servers number keys, less 8), or
// -1 for a key outside the standard keyboard.
int directinput_code_of_linux_key(int linux_code);

// Entry k of `table` becomes 1 while the key of code k is down in `state` (SDL's keyboard
// state, `state_size` entries), else 0.
void fill_key_table(const Uint8* state, int state_size, unsigned char table[kKeyTableSize]);
