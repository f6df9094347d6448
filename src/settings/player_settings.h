// The player's own choices: which keys and pad buttons stand for each action, the volumes, the
// game's speed, the language and full screen. The game never reads them: the kit maps the keys,
// scales the volumes and paces the frames around it, so a game plays the same frames whatever
// they say.
#pragma once

#include <array>
#include <string>
#include <vector>

// What a key or a pad button can stand for. The first six are keys of the game's key table;
// full screen and mute are the window's own.
enum class Action { Left, Right, Turn, Drop, Gag, Enter, Fullscreen, Mute };
inline constexpr int kActionCount = 8;

// The name of an action's keys in the settings file ("left", …, "fullscreen_key", "mute_key");
// its pad buttons' name is the same with "pad_" in front.
const char* action_name(Action action);

enum class LanguageChoice { Automatic, Japanese, English };

// The speeds a player can pick, in percent of 60 frames a second.
inline constexpr std::array<int, 6> kSpeeds = {100, 90, 80, 70, 60, 50};

// A new field is a line of with_changes (settings_change.cpp) too, or a save would drop it.
struct PlayerSettings {
    // Keys by their places' names (settings/key_names.h: "A" is the key in A's place on a US
    // keyboard, whatever it shows) and SDL game controller button names
    // (SDL_GameControllerGetStringForButton), several per action.
    std::array<std::vector<std::string>, kActionCount> keys;
    std::array<std::vector<std::string>, kActionCount> pad_buttons;
    int music_volume = 100;  // 0-100, on top of the volumes the game sets
    int effects_volume = 100;
    int voice_volume = 100;
    bool mute = false;
    int speed = 100;  // 50-100: the frames are shown at this share of 60 a second
    LanguageChoice language = LanguageChoice::Automatic;
    bool fullscreen = false;
    // Lines of the file with names the game does not know, written back as they were.
    std::vector<std::string> unknown_lines;

    bool operator==(const PlayerSettings&) const = default;
};

// Today's keys and buttons, full volumes, full speed, the automatic language, a window.
PlayerSettings default_settings();
