/*
 * Builds the game's key table. read_held copies SDL's keyboard state into the table, then adds
 * focus keys, bindings, pads and short presses. read then hides stale keys, and keys_returned
 * marks everything held now as stale.
 */
#include "kit/sdl/controls.h"

#include <algorithm>
#include <array>

void Controls::read_held(unsigned char table[kKeyTableSize]) {
    SDL_PumpEvents();
    int size = 0;
    const Uint8* keyboard = SDL_GetKeyboardState(&size);
    std::array<Uint8, SDL_NUM_SCANCODES> keys{};
    // Clamped so that a larger SDL state cannot overrun the local copy.
    size = std::min(size, static_cast<int>(keys.size()));
    std::copy(keyboard, keyboard + size, keys.begin());
    short_presses_.add_keys(keys.data(), size);
    fill_key_table(keys.data(), size, table);
    focus_keys_.add_held(table);
    bindings_.map_keys(table, keys.data(), size);
    pads_.add_held(bindings_, table);
    short_presses_.add_buttons(bindings_, table);
}

void Controls::read(unsigned char table[kKeyTableSize]) {
    read_held(table);
    stale_.hide(table);
}

void Controls::keys_returned() {
    // A scratch table: only which keys it shows held matters, so they can be marked stale.
    unsigned char table[kKeyTableSize];
    read_held(table);
    stale_.take(table);
}
