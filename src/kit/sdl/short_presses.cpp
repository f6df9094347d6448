/*
 * Records each fresh key and pad button press the moment SDL queues it, through an event watch
 * held for the object's life, so a press let go before the next sample still counts. add_keys and
 * add_buttons fold the presses into a sample and then clear them, so each press counts in one
 * sample only.
 */
#include "kit/sdl/short_presses.h"

ShortPresses::ShortPresses() { SDL_AddEventWatch(watch, this); }

ShortPresses::~ShortPresses() { SDL_DelEventWatch(watch, this); }

int SDLCALL ShortPresses::watch(void* self, SDL_Event* event) {
    auto& presses = *static_cast<ShortPresses*>(self);
    // The keyboard's own repeats are no presses: a key held that long is down at the sample.
    if (event->type == SDL_KEYDOWN && !event->key.repeat &&
        event->key.keysym.scancode < SDL_NUM_SCANCODES)
        presses.keys_.set(event->key.keysym.scancode);
    if (event->type == SDL_CONTROLLERBUTTONDOWN && event->cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        presses.buttons_.set(event->cbutton.button);
    // SDL ignores a watch's return value; the event is queued either way.
    return 1;
}

void ShortPresses::add_keys(Uint8* keys, int size) {
    // Bounded by both sizes, so a shorter key array is never written past its end.
    for (int scancode = 0; scancode < size && scancode < SDL_NUM_SCANCODES; ++scancode)
        if (keys_.test(static_cast<size_t>(scancode))) keys[scancode] = 1;
    keys_.reset();
}

void ShortPresses::add_buttons(const KeyBindings& bindings, unsigned char table[kKeyTableSize]) {
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        if (buttons_.test(static_cast<size_t>(button)))
            bindings.add_button(static_cast<SDL_GameControllerButton>(button), table);
    buttons_.reset();
}
