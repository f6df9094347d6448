// The keyboard's layout as the window's system has it, for showing keys by their labels: SDL's
// keys, and for a dead key, which SDL's X11 driver leaves unnamed, the accent it puts on the
// next letter (^ beside P on a French keyboard, ´ beside ß on a German one).
#pragma once

#include <SDL.h>

// A KeyLayout (settings/key_names.h).
SDL_Keycode window_key_at(SDL_Scancode place);
