#include "kit/sdl/controls.h"

void Controls::read(unsigned char table[kKeyTableSize]) {
    SDL_PumpEvents();
    int size = 0;
    const Uint8* keyboard = SDL_GetKeyboardState(&size);
    fill_key_table(keyboard, size, table);
    focus_keys_.add_held(table);
    bindings_.map_keys(table);
    pads_.add_held(bindings_, table);
}
