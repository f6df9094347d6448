// A key is its place on the keyboard (an SDL scancode, as the game's own key codes are), kept in
// the settings file under the place's name, which never changes with the keyboard's layout; the
// player sees it by its label on the layout in use.
#pragma once

#include <SDL.h>

#include <string>

// The layout in use: the key at each place. SDL's own (SDL_GetKeyFromScancode) follows the
// system's layout once SDL's video is up; the tests give layouts of their own.
using KeyLayout = SDL_Keycode (*)(SDL_Scancode);

// SDL's layout, the US one before SDL's video is up.
SDL_Keycode system_key_at(SDL_Scancode place);

// The place's name in the settings file: SDL's name of the scancode ("A", "Left", ";"), the
// browser's name for the few places SDL leaves unnamed ("IntlBackslash", the key beside the left
// Shift on most European keyboards) and for the comma ("Comma"), else "Key N" by its number;
// "" for no place.
std::string place_name(SDL_Scancode place);
// The place a name stands for, whatever its case; SDL_SCANCODE_UNKNOWN for none.
SDL_Scancode place_of_name(const std::string& name);

// What the key at `place` shows on `layout` ("Q" at A's place on a French keyboard, "Ö" at ;'s
// on a German one), in capitals; where the layout gives the key no name (a dead key, on some
// systems), the place's name.
std::string key_label(SDL_Scancode place, KeyLayout layout = system_key_at);

// The place of the key that shows `label` on `layout`, as the settings file's names meant before
// they were places; SDL_SCANCODE_UNKNOWN where no key shows it, and where two do, `twice` is set.
SDL_Scancode place_of_label(const std::string& label, bool& twice,
                            KeyLayout layout = system_key_at);
