/*
 * Turns the player's key and button names into bindings, each from a table key code, a scancode or
 * a pad button to one of the game's key codes. It also keeps per-action lists of scancodes and
 * buttons for the is_key_of and is_button_of queries. map_keys, add_pad and add_button then set
 * the game's entries of the key table from these bindings.
 */
#include "kit/sdl/key_bindings.h"

#include <algorithm>
#include <iterator>

#include "kit/sdl/key_map.h"
#include "settings/key_names.h"

namespace {

// The game's key of each action that has one, in the order of Action; the window's own
// actions (full screen, mute) have none.
constexpr int kGameKeys[] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyN, kKeyEnter};
constexpr int kGameActions = static_cast<int>(std::size(kGameKeys));
// Enter must be the last action that has a game key, so every action index from kGameActions on
// belongs to the window.
static_assert(static_cast<int>(Action::Enter) == kGameActions - 1);

}  // namespace

KeyBindings::KeyBindings(const PlayerSettings& settings) {
    for (int a = 0; a < kActionCount; ++a) {
        for (const std::string& name : settings.keys[a]) {
            const SDL_Scancode scancode = place_of_name(name);
            // A name with no known key place is skipped, so a bad setting loses only that key.
            if (scancode == SDL_SCANCODE_UNKNOWN) continue;
            scancodes_[a].push_back(scancode);
            const int code = directinput_code(scancode);
            // The window's own actions keep their scancodes for is_key_of but get no binding into
            // the table.
            if (a >= kGameActions) continue;
            // A key with a DirectInput code is read back from the table. A key without one is read
            // from SDL's scancode state.
            if (code >= 0)
                keys_.push_back({code, kGameKeys[a]});
            else
                uncoded_keys_.push_back({scancode, kGameKeys[a]});
        }
        for (const std::string& name : settings.pad_buttons[a]) {
            const SDL_GameControllerButton button =
                SDL_GameControllerGetButtonFromString(name.c_str());
            if (button == SDL_CONTROLLER_BUTTON_INVALID) continue;
            pad_buttons_[a].push_back(button);
            if (a < kGameActions) buttons_.push_back({button, kGameKeys[a]});
        }
    }
}

void KeyBindings::map_keys(unsigned char table[kKeyTableSize], const Uint8* keys,
                           int size) const {
    // All held states are gathered before any entry is written, because a binding's source may
    // itself be a game key. With left bound to the right arrow and right to the left arrow,
    // writing in place would read an entry already changed.
    bool held[kKeyTableSize] = {};
    for (const Binding& key : keys_) held[key.to] = held[key.to] || table[key.from] != 0;
    for (const Binding& key : uncoded_keys_)
        held[key.to] = held[key.to] || (key.from < size && keys[key.from] != 0);
    // Every game key is rewritten, so a game key whose own key is down but bound to no action
    // reads as up. Entries other than the game's keys are left as they were.
    for (int code : kGameKeys) table[code] = held[code] ? 1 : 0;
}

void KeyBindings::add_pad(SDL_GameController* pad, unsigned char table[kKeyTableSize]) const {
    for (const Binding& button : buttons_)
        if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button.from)))
            table[button.to] = 1;
}

void KeyBindings::add_button(SDL_GameControllerButton pressed,
                             unsigned char table[kKeyTableSize]) const {
    for (const Binding& button : buttons_)
        if (button.from == pressed) table[button.to] = 1;
}

// std::find, not std::ranges::find: the web build's library has no ranges algorithms.
bool KeyBindings::is_key_of(Action action, SDL_Scancode scancode) const {
    const auto& scancodes = scancodes_[static_cast<int>(action)];
    return std::find(scancodes.begin(), scancodes.end(), scancode) != scancodes.end();
}

bool KeyBindings::is_button_of(Action action, SDL_GameControllerButton button) const {
    const auto& buttons = pad_buttons_[static_cast<int>(action)];
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}
