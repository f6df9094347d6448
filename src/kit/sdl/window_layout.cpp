#include "kit/sdl/window_layout.h"

#include <SDL_syswm.h>

#include <utility>

#include "kit/sdl/key_map.h"
#include "settings/key_names.h"

namespace {

// Only SDL's X11 driver leaves dead keys unnamed; elsewhere SDL's keys are the layout's.
#if defined(SDL_VIDEO_DRIVER_X11)

// X11's dead keys and the accents they stand for.
constexpr std::pair<unsigned long, SDL_Keycode> kDeadKeys[] = {
    {0xFE50, U'`'}, {0xFE51, U'´'}, {0xFE52, U'^'}, {0xFE53, U'~'}, {0xFE54, U'¯'},
    {0xFE57, U'¨'}, {0xFE58, U'°'}, {0xFE5B, U'¸'},
};
// X servers number keys by their Linux input codes plus 8; dead keys are all in the main block.
constexpr int kLinuxToX = 8, kLinuxMainBlockEnd = 88;

// The first keysym of the key at `place` on the display of the window with the keyboard focus,
// by XkbKeycodeToKeysym in the copy of Xlib that SDL has loaded; 0 for none.
unsigned long x11_keysym(SDL_Scancode place) {
    using KeycodeToKeysym = unsigned long (*)(Display*, unsigned char, int, int);
    static void* const library = SDL_LoadObject("libX11.so.6");
    static const auto keysym_of = library ? reinterpret_cast<KeycodeToKeysym>(
                                                SDL_LoadFunction(library, "XkbKeycodeToKeysym"))
                                          : nullptr;
    SDL_Window* window = SDL_GetKeyboardFocus();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!keysym_of || !window || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return 0;
    const int code = directinput_code(place);
    for (int linux_code = 1; code >= 0 && linux_code <= kLinuxMainBlockEnd; ++linux_code)
        if (directinput_code_of_linux_key(linux_code) == code)
            return keysym_of(info.info.x11.display,
                             static_cast<unsigned char>(linux_code + kLinuxToX), 0, 0);
    return 0;
}

SDL_Keycode dead_key_at(SDL_Scancode place) {
    const unsigned long keysym = x11_keysym(place);
    for (const auto& [dead, accent] : kDeadKeys)
        if (dead == keysym) return accent;
    return SDLK_UNKNOWN;
}

#else

SDL_Keycode dead_key_at(SDL_Scancode) { return SDLK_UNKNOWN; }

#endif

}  // namespace

SDL_Keycode window_key_at(SDL_Scancode place) {
    const SDL_Keycode key = system_key_at(place);
    if (SDL_GetKeyName(key)[0] != '\0') return key;
    const SDL_Keycode accent = dead_key_at(place);
    return accent != SDLK_UNKNOWN ? accent : key;
}
