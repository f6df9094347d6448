/*
 * Keeps the open game controllers in a map keyed by SDL's instance ID. A pad is opened at start-up
 * or on a device-added event, and closed on a device-removed event. Each sample sets the table's
 * entries for each pad's bound buttons and for the arrows its left stick leans toward.
 */
#include "kit/sdl/gamepads.h"

namespace {

void hold(SDL_Scancode key, unsigned char table[kKeyTableSize]) {
    table[directinput_code(key)] = 1;
}

// SDL's y axis grows downward.
void add_stick(int x, int y, unsigned char table[kKeyTableSize]) {
    // An axis can pass the threshold on only one side at a time, so at most one arrow of each pair
    // is held. For example, x = -20000 holds left.
    if (x < -kStickThreshold) hold(SDL_SCANCODE_LEFT, table);
    if (x > kStickThreshold) hold(SDL_SCANCODE_RIGHT, table);
    if (y < -kStickThreshold) hold(SDL_SCANCODE_UP, table);
    if (y > kStickThreshold) hold(SDL_SCANCODE_DOWN, table);
}

}  // namespace

Gamepads::Gamepads() {
    // started_ records whether the subsystem came up, so the destructor quits it only then.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Pads plugged in already are announced by device events as well, at the first message
    // pump; opened now, a pad held at start-up counts in the very first sample.
    if (started_)
        for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

Gamepads::~Gamepads() {
    // Every pad still open is closed before the subsystem is shut down.
    for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::open(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    // Added events give a device index, while removed events give the instance ID, so the map is
    // keyed by the instance ID that removal can find.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // A pad opened by the constructor is announced again by its added event, and this check keeps
    // it from being opened twice.
    if (pads_.contains(id)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(device_index)) pads_[id] = pad;
}

void Gamepads::note(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto pad = pads_.find(event.cdevice.which);
        if (pad == pads_.end()) return;
        SDL_GameControllerClose(pad->second);
        pads_.erase(pad);
    }
}

void Gamepads::add_held(const KeyBindings& bindings, unsigned char table[kKeyTableSize]) const {
    for (const auto& [id, pad] : pads_) {
        bindings.add_pad(pad, table);
        add_stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                  SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), table);
    }
}
