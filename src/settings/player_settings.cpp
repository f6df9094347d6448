#include "settings/player_settings.h"

const char* action_name(Action action) {
    constexpr const char* kNames[kActionCount] = {
        "left", "right", "turn", "drop", "gag", "enter", "fullscreen_key", "mute_key"};
    return kNames[static_cast<int>(action)];
}

// The keys and buttons the game has always answered to: the arrows, N and Enter, F11 and M; a
// pad's d-pad as the arrows, A or Start as Enter, Y as N.
PlayerSettings default_settings() {
    PlayerSettings settings;
    settings.keys = {{{"Left"}, {"Right"}, {"Up"}, {"Down"}, {"N"}, {"Return"}, {"F11"}, {"M"}}};
    settings.pad_buttons = {{{"dpleft"}, {"dpright"}, {"dpup"}, {"dpdown"}, {"y"}, {"a", "start"},
                             {}, {}}};
    return settings;
}
