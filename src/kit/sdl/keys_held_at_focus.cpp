#include "kit/sdl/keys_held_at_focus.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <array>

namespace {
// X servers number keys by their Linux input codes plus 8.
constexpr int kLinuxToX = 8;
constexpr int kKeymapBytes = 32;
using Keymap = std::array<char, kKeymapBytes>;
}  // namespace

// Only SDL's X11 driver needs this; elsewhere no key is ever taken at the focus.
#if defined(SDL_VIDEO_DRIVER_X11)

// Xlib's XQueryKeymap, found in the copy of Xlib that SDL has loaded, so that the game does not
// link Xlib itself.
struct KeysHeldAtFocus::X11 {
    using QueryKeymap = int (*)(Display*, char*);
    void* library = SDL_LoadObject("libX11.so.6");
    QueryKeymap query_keymap =
        library ? reinterpret_cast<QueryKeymap>(SDL_LoadFunction(library, "XQueryKeymap"))
                : nullptr;
    Display* display = nullptr;

    ~X11() {
        if (library) SDL_UnloadObject(library);
    }
    bool query(Keymap& keys) {
        return display && query_keymap && query_keymap(display, keys.data()) != 0;
    }
    // The display of the window, when SDL drives it through X11.
    void find_display(Uint32 window_id) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_Window* window = SDL_GetWindowFromID(window_id);
        display = window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11
                      ? info.info.x11.display
                      : nullptr;
    }
};

KeysHeldAtFocus::KeysHeldAtFocus() : x11_(std::make_unique<X11>()) {}
KeysHeldAtFocus::~KeysHeldAtFocus() = default;

namespace {
bool down(const Keymap& keys, int keycode) { return (keys[keycode / 8] >> (keycode % 8)) & 1; }
}  // namespace

void KeysHeldAtFocus::note(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keycodes_.clear();
    if (event.window.event != SDL_WINDOWEVENT_FOCUS_GAINED) return;
    keycodes_.clear();
    x11_->find_display(event.window.windowID);
    Keymap keys{};
    if (!x11_->query(keys)) return;
    for (int keycode = kLinuxToX; keycode < kKeymapBytes * 8; ++keycode)
        if (down(keys, keycode) && directinput_code_of_linux_key(keycode - kLinuxToX) >= 0)
            keycodes_.push_back(keycode);
}

void KeysHeldAtFocus::add_held(unsigned char table[kKeyTableSize]) {
    if (keycodes_.empty()) return;
    Keymap keys{};
    if (!x11_->query(keys)) keys.fill(0);
    std::erase_if(keycodes_, [&](int keycode) { return !down(keys, keycode); });
    for (int keycode : keycodes_) table[directinput_code_of_linux_key(keycode - kLinuxToX)] = 1;
}

#else

struct KeysHeldAtFocus::X11 {};
KeysHeldAtFocus::KeysHeldAtFocus() = default;
KeysHeldAtFocus::~KeysHeldAtFocus() = default;
void KeysHeldAtFocus::note(const SDL_Event&) {}
void KeysHeldAtFocus::add_held(unsigned char[kKeyTableSize]) {}

#endif
