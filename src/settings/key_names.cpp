#include "settings/key_names.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The places SDL has no name for that a keyboard in use has, by the browser's names, and the
// comma's, whose name a comma list could not hold.
constexpr std::pair<SDL_Scancode, const char*> kUnnamedPlaces[] = {
    {SDL_SCANCODE_COMMA, "Comma"},
    {SDL_SCANCODE_NONUSBACKSLASH, "IntlBackslash"}, {SDL_SCANCODE_INTERNATIONAL1, "IntlRo"},
    {SDL_SCANCODE_INTERNATIONAL2, "KanaMode"},      {SDL_SCANCODE_INTERNATIONAL3, "IntlYen"},
    {SDL_SCANCODE_INTERNATIONAL4, "Convert"},       {SDL_SCANCODE_INTERNATIONAL5, "NonConvert"},
    {SDL_SCANCODE_LANG1, "Lang1"},                  {SDL_SCANCODE_LANG2, "Lang2"},
};

bool same_words(std::string_view a, std::string_view other) {
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A small letter of Latin-1 (à to þ, less ÷) as its capital, in UTF-8; anything else as it is.
std::string capitals(std::string text) {
    if (text.size() == 2 && static_cast<unsigned char>(text[0]) == 0xC3) {
        const auto second = static_cast<unsigned char>(text[1]);
        if (second >= 0xA0 && second <= 0xBE && second != 0xB7)
            text[1] = static_cast<char>(second - 0x20);
    }
    return text;
}

}  // namespace

SDL_Keycode system_key_at(SDL_Scancode place) {
    const SDL_Keycode key = SDL_GetKeyFromScancode(place);
    // SDL fills its keyboard's map as its video starts; before, the place's own name is its key.
    return key != SDLK_UNKNOWN ? key : SDL_GetKeyFromName(SDL_GetScancodeName(place));
}

std::string place_name(SDL_Scancode place) {
    if (place <= SDL_SCANCODE_UNKNOWN || place >= SDL_NUM_SCANCODES) return "";
    for (const auto& [unnamed, name] : kUnnamedPlaces)
        if (unnamed == place) return name;
    // A few places have the name of another (a second Return): they go by number.
    const char* named = SDL_GetScancodeName(place);
    if (named[0] != '\0' && SDL_GetScancodeFromName(named) == place) return named;
    return "Key " + std::to_string(static_cast<int>(place));
}

SDL_Scancode place_of_name(const std::string& name) {
    if (name.empty()) return SDL_SCANCODE_UNKNOWN;
    const SDL_Scancode named = SDL_GetScancodeFromName(name.c_str());
    if (named != SDL_SCANCODE_UNKNOWN) return named;
    for (int place = SDL_SCANCODE_A; place < SDL_NUM_SCANCODES; ++place)
        if (same_words(name, place_name(static_cast<SDL_Scancode>(place)))) return static_cast<SDL_Scancode>(place);
    return SDL_SCANCODE_UNKNOWN;
}

std::string key_label(SDL_Scancode place, KeyLayout layout) {
    const std::string label = SDL_GetKeyName(layout(place));
    return label.empty() ? place_name(place) : capitals(label);
}

SDL_Scancode place_of_label(const std::string& label, bool& twice, KeyLayout layout) {
    const std::string wanted = capitals(label);
    std::vector<SDL_Scancode> found;
    for (int place = SDL_SCANCODE_A; place < SDL_NUM_SCANCODES; ++place) {
        const auto at = static_cast<SDL_Scancode>(place);
        const std::string shown = capitals(SDL_GetKeyName(layout(at)));
        if (!shown.empty() && same_words(wanted, shown)) found.push_back(at);
    }
    // SDL gives a few keys no keyboard has twice the label of one it has (a second Return):
    // the label's own place is the one meant.
    const SDL_Scancode own = place_of_name(label);
    twice = found.size() > 1 && std::find(found.begin(), found.end(), own) == found.end();
    if (found.empty() || twice) return SDL_SCANCODE_UNKNOWN;
    return found.size() == 1 ? found.front() : own;
}
