#include "kit/sdl/gamepads.h"

namespace {

constexpr unsigned char kEnter = 0x1C;
constexpr unsigned char kN = 0x31;
constexpr unsigned char kUp = 0xC8;
constexpr unsigned char kLeft = 0xCB;
constexpr unsigned char kRight = 0xCD;
constexpr unsigned char kDown = 0xD0;

struct ButtonKey {
    SDL_GameControllerButton button;
    unsigned char code;
};

// The d-pad as the arrows, A or Start as Enter, Y as N.
constexpr ButtonKey kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kUp},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight},
    {SDL_CONTROLLER_BUTTON_A, kEnter},          {SDL_CONTROLLER_BUTTON_START, kEnter},
    {SDL_CONTROLLER_BUTTON_Y, kN},
};

// SDL's y axis grows downward.
void add_stick(int x, int y, unsigned char table[kKeyTableSize]) {
    if (x < -kStickThreshold) table[kLeft] = 1;
    if (x > kStickThreshold) table[kRight] = 1;
    if (y < -kStickThreshold) table[kUp] = 1;
    if (y > kStickThreshold) table[kDown] = 1;
}

}  // namespace

Gamepads::Gamepads() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Pads plugged in already are announced by device events as well, at the first message
    // pump; opened now, a pad held at start-up counts in the very first sample.
    if (started_)
        for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

Gamepads::~Gamepads() {
    for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::open(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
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

void Gamepads::add_held(unsigned char table[kKeyTableSize]) const {
    for (const auto& [id, pad] : pads_) {
        for (const ButtonKey& b : kButtons)
            if (SDL_GameControllerGetButton(pad, b.button)) table[b.code] = 1;
        add_stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                  SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), table);
    }
}
