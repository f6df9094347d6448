#include "kit/sdl/key_bindings.h"

#include <iterator>

#include "kit/sdl/key_map.h"

namespace {

// The game's key of each action that has one, in the order of Action; the window's own
// actions (full screen, mute) have none.
constexpr int kGameKeys[] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyN, kKeyEnter};
constexpr int kGameActions = static_cast<int>(std::size(kGameKeys));
static_assert(static_cast<int>(Action::Enter) == kGameActions - 1);

}  // namespace

KeyBindings::KeyBindings(const PlayerSettings& settings) {
    for (int a = 0; a < kActionCount; ++a) {
        for (const std::string& name : settings.keys[a]) {
            const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
            if (scancode == SDL_SCANCODE_UNKNOWN) continue;
            scancodes_[a].push_back(scancode);
            const int code = directinput_code(scancode);
            if (a < kGameActions && code >= 0) keys_.push_back({code, kGameKeys[a]});
        }
        if (a >= kGameActions) continue;
        for (const std::string& name : settings.pad_buttons[a]) {
            const SDL_GameControllerButton button =
                SDL_GameControllerGetButtonFromString(name.c_str());
            if (button != SDL_CONTROLLER_BUTTON_INVALID) buttons_.push_back({button, kGameKeys[a]});
        }
    }
}

void KeyBindings::map_keys(unsigned char table[kKeyTableSize]) const {
    bool held[kKeyTableSize] = {};
    for (const Binding& key : keys_) held[key.to] = held[key.to] || table[key.from] != 0;
    for (int code : kGameKeys) table[code] = held[code] ? 1 : 0;
}

void KeyBindings::add_pad(SDL_GameController* pad, unsigned char table[kKeyTableSize]) const {
    for (const Binding& button : buttons_)
        if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button.from)))
            table[button.to] = 1;
}

bool KeyBindings::is_key_of(Action action, SDL_Scancode scancode) const {
    for (SDL_Scancode key : scancodes_[static_cast<int>(action)])
        if (key == scancode) return true;
    return false;
}
