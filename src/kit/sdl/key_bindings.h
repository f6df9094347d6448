// The player's keys and pad buttons as the key table reads them: the entry of each of the game's
// keys is held while any key bound to its action is down, whatever key that is. With the
// default settings the table is the keyboard's own, as it has always been.
#pragma once

#include <SDL.h>

#include <vector>

#include "kit/kit.h"
#include "settings/player_settings.h"

class KeyBindings {
public:
    explicit KeyBindings(const PlayerSettings& settings = default_settings());

    // `table` holds the keyboard by key code, `keys` by scancode (`size` entries); the entries of
    // the game's keys are made again from the keys bound to their actions (those without a key
    // code, a Japanese keyboard's own, read from `keys`).
    void map_keys(unsigned char table[kKeyTableSize], const Uint8* keys, int size) const;
    // Sets the entries of the game's keys whose actions' buttons are down on `pad`.
    void add_pad(SDL_GameController* pad, unsigned char table[kKeyTableSize]) const;
    // Sets the entry of the game's key whose action `button` is, if any.
    void add_button(SDL_GameControllerButton button, unsigned char table[kKeyTableSize]) const;
    // Whether `scancode` is one of the keys of `action`.
    bool is_key_of(Action action, SDL_Scancode scancode) const;
    // Whether `button` is one of the pad buttons of `action`.
    bool is_button_of(Action action, SDL_GameControllerButton button) const;

private:
    struct Binding {
        int from;  // a key code of the table, or a pad button
        int to;    // the game's key code
    };
    std::vector<Binding> keys_;
    std::vector<Binding> uncoded_keys_;  // from a scancode
    std::vector<Binding> buttons_;
    std::vector<SDL_Scancode> scancodes_[kActionCount];
    std::vector<SDL_GameControllerButton> pad_buttons_[kActionCount];
};
