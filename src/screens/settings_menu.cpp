/*
 * Keeps the settings screen's rules over its own copy of PlayerSettings. Input goes one of three
 * ways: while a binding is awaited, while Defaults asks its question, or else to moving the cursor
 * and stepping values. tap and the bind calls work on the same state. Each call returns Changed
 * when the caller is to apply the settings, and Closed when the screen is to close. binding_ and
 * asking_yes_ are each set only from the plain path, and both block it, so they are never set
 * together.
 */
#include "screens/settings_menu.h"

#include <algorithm>

#include "settings/settings_file.h"

namespace {

constexpr int kVolumeStep = 10;
constexpr int kMaxVolume = 100;
constexpr int kLanguageCount = 3;

bool is_number(MenuItem item) {
    return item == MenuItem::MusicVolume || item == MenuItem::EffectsVolume ||
           item == MenuItem::VoiceVolume || item == MenuItem::Speed;
}

// Right raises a number and Left lowers it, stopping at the ends.
int step_volume(int volume, int direction) {
    // Values are clamped at both ends: 95 + 10 gives 100, and 5 - 10 gives 0.
    return std::clamp(volume + direction * kVolumeStep, 0, kMaxVolume);
}

// kSpeeds runs from the fastest down, so a higher speed is an earlier entry.
int step_speed(int speed, int direction) {
    const auto found = std::find(kSpeeds.begin(), kSpeeds.end(), speed);
    // A speed not found in kSpeeds is taken as the first entry.
    const int index = found == kSpeeds.end() ? 0 : static_cast<int>(found - kSpeeds.begin());
    const int last = static_cast<int>(kSpeeds.size()) - 1;
    // Right (+1) moves toward earlier, faster entries, and the index is clamped at both ends.
    return kSpeeds[static_cast<size_t>(std::clamp(index - direction, 0, last))];
}

// A choice among words goes round.
LanguageChoice step_language(LanguageChoice language, int direction) {
    // Adding kLanguageCount keeps the sum from going negative: 0 - 1 + 3 gives 2.
    const int next = (static_cast<int>(language) + direction + kLanguageCount) % kLanguageCount;
    return static_cast<LanguageChoice>(next);
}

}  // namespace

void SettingsMenu::reset_cursor() {
    cursor_ = 0;
    binding_.reset();
    refused_by_.reset();
    asking_yes_.reset();
}

MenuOutcome SettingsMenu::answer(bool yes) {
    // With no question open, an answer does nothing.
    if (!asking_yes_) return MenuOutcome::None;
    asking_yes_.reset();
    if (!yes) return MenuOutcome::None;
    // Only the keys and pad buttons go back to their defaults.
    const PlayerSettings defaults = default_settings();
    settings_.keys = defaults.keys;
    settings_.pad_buttons = defaults.pad_buttons;
    return MenuOutcome::Changed;
}

MenuOutcome SettingsMenu::press(MenuPress press) {
    // The refusal note lasts only until the next press.
    refused_by_.reset();
    if (binding_) {
        // While a binding is awaited, only Cancel acts, and it gives up the binding.
        if (press == MenuPress::Cancel) binding_.reset();
        return MenuOutcome::None;
    }
    if (asking_yes_) {
        if (press == MenuPress::Left || press == MenuPress::Right)
            asking_yes_ = press == MenuPress::Left;  // Yes stands on the left
        if (press == MenuPress::Choose) return answer(*asking_yes_);
        if (press == MenuPress::Cancel) return answer(false);
        return MenuOutcome::None;
    }
    switch (press) {
        // The cursor wraps round: Up from the first item goes to Back.
        case MenuPress::Up: cursor_ = (cursor_ + kMenuItemCount - 1) % kMenuItemCount; break;
        case MenuPress::Down: cursor_ = (cursor_ + 1) % kMenuItemCount; break;
        case MenuPress::Left: return step_value(-1);
        case MenuPress::Right: return step_value(1);
        case MenuPress::Cancel: return MenuOutcome::Closed;
        case MenuPress::Choose:
            // The first kActionCount items are actions, and choosing one waits for its new key.
            if (cursor_ < kActionCount) {
                binding_ = static_cast<Action>(cursor_);
                return MenuOutcome::None;
            }
            // Enter steps a choice on; a number moves only by Left and Right.
            return is_number(static_cast<MenuItem>(cursor_)) ? MenuOutcome::None : step_value(1);
    }
    return MenuOutcome::None;
}

MenuOutcome SettingsMenu::tap(int item, bool right_half) {
    // A tap is ignored while a binding is awaited or the question is open.
    if (binding_ || asking_yes_ || item < 0 || item >= kMenuItemCount) return MenuOutcome::None;
    cursor_ = item;
    // Value rows are MusicVolume through Fullscreen. Actions, Defaults and Back act as Enter.
    const bool value = item >= static_cast<int>(MenuItem::MusicVolume) &&
                       item < static_cast<int>(MenuItem::Defaults);
    if (!value) return press(MenuPress::Choose);
    return press(right_half ? MenuPress::Right : MenuPress::Left);
}

MenuOutcome SettingsMenu::step_value(int direction) {
    PlayerSettings& s = settings_;
    switch (static_cast<MenuItem>(cursor_)) {
        case MenuItem::MusicVolume: s.music_volume = step_volume(s.music_volume, direction); break;
        case MenuItem::EffectsVolume:
            s.effects_volume = step_volume(s.effects_volume, direction);
            break;
        case MenuItem::VoiceVolume: s.voice_volume = step_volume(s.voice_volume, direction); break;
        case MenuItem::Mute: s.mute = !s.mute; break;
        case MenuItem::Speed: s.speed = step_speed(s.speed, direction); break;
        case MenuItem::Language: s.language = step_language(s.language, direction); break;
        case MenuItem::Fullscreen: s.fullscreen = !s.fullscreen; break;
        // This opens the question with No chosen.
        case MenuItem::Defaults: asking_yes_ = false; return MenuOutcome::None;
        case MenuItem::Back: return MenuOutcome::Closed;
        default: return MenuOutcome::None;  // an action's keys change only by a binding
    }
    return MenuOutcome::Changed;
}

MenuOutcome SettingsMenu::bind(std::vector<std::string>& names, std::optional<Action> conflict,
                               const std::string& name) {
    // A refused key leaves binding_ set, so the action still waits for another key.
    if (conflict) {
        refused_by_ = conflict;
        return MenuOutcome::None;
    }
    refused_by_.reset();
    binding_.reset();
    // The new name replaces every name the action had.
    names = {name};
    return MenuOutcome::Changed;
}

MenuOutcome SettingsMenu::bind_key(const std::string& key) {
    if (!binding_) return MenuOutcome::None;
    const auto index = static_cast<size_t>(*binding_);
    return bind(settings_.keys[index], binding_conflict(settings_, *binding_, key), key);
}

MenuOutcome SettingsMenu::bind_button(const std::string& button) {
    if (!binding_) return MenuOutcome::None;
    const auto index = static_cast<size_t>(*binding_);
    return bind(settings_.pad_buttons[index], pad_binding_conflict(settings_, *binding_, button),
                button);
}
