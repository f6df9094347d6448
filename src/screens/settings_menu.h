// The settings screen's rules without its pictures: the items, the cursor, what each press does
// on each item and the flow of taking a new key for an action, over one PlayerSettings.
#pragma once

#include <optional>
#include <string>

#include "settings/player_settings.h"

// The items top to bottom: an action's keys for each Action in its order, then these. The
// words picture (SETTINGS_WORDS in tools/assetgen/wording.py) has a row per item in this order.
enum class MenuItem {
    FirstAction = 0,
    MusicVolume = kActionCount,
    EffectsVolume,
    VoiceVolume,
    Mute,
    Speed,
    Language,
    Fullscreen,
    Defaults,
    Back,
};
inline constexpr int kMenuItemCount = static_cast<int>(MenuItem::Back) + 1;

// What the player can do with arrows and Enter, a pad's d-pad and A, or a click or a tap.
enum class MenuPress { Up, Down, Left, Right, Choose, Cancel };

// What a press or a new binding did: the settings changed, or the screen is to close.
enum class MenuOutcome { None, Changed, Closed };

class SettingsMenu {
public:
    explicit SettingsMenu(PlayerSettings settings) : settings_(std::move(settings)) {}

    const PlayerSettings& settings() const { return settings_; }
    // The settings as the rest of the kit changed them (full screen by F11, say).
    void replace_settings(PlayerSettings settings) { settings_ = std::move(settings); }

    int cursor() const { return cursor_; }
    // The action whose new key is awaited, if any.
    std::optional<Action> binding() const { return binding_; }
    // The action that holds the key last refused, until the next press or binding.
    std::optional<Action> refused_by() const { return refused_by_; }
    // Whether "Defaults" asks its question, and then whether Yes is the answer chosen (No is
    // chosen as it opens, so a press too many loses nothing). While it asks, Left and Right
    // choose, Enter answers and Esc answers No.
    std::optional<bool> asking_yes() const { return asking_yes_; }
    // An answer given at once (a click or a tap on it). Yes puts the keys and pad buttons back
    // as they came; the volumes, speed, language and full screen each have a row of their own.
    MenuOutcome answer(bool yes);

    MenuOutcome press(MenuPress press);
    // A click or a tap on an item: it becomes the cursor's; on a value its left half acts as
    // Left and its right half as Right, elsewhere the tap acts as Enter.
    MenuOutcome tap(int item, bool right_half);
    // While a binding is awaited: the key (its place's name, settings/key_names.h) or the pad button (an SDL game
    // controller button name) becomes the action's only one, unless another action has it.
    MenuOutcome bind_key(const std::string& key);
    MenuOutcome bind_button(const std::string& button);

    // Back at the first item with no binding awaited and no question, as the screen opens.
    void reset_cursor();

private:
    MenuOutcome step_value(int direction);
    MenuOutcome bind(std::vector<std::string>& names, std::optional<Action> conflict,
                     const std::string& name);

    PlayerSettings settings_;
    int cursor_ = 0;
    std::optional<Action> binding_;
    std::optional<Action> refused_by_;
    std::optional<bool> asking_yes_;
};
