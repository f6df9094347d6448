/*
 * Merges one instance's save into the settings file as it reads now. with_changes starts from
 * `current` and takes each field from `after` only where `before` and `after` differ, so fields
 * this instance left alone keep whatever another wrote. Keys, then pad buttons, go through
 * take_binding_changes, which uses settings_file's conflict tests to drop names that a changed
 * action now holds from the actions left alone.
 */
#include "settings/settings_change.h"

#include <algorithm>

#include "settings/settings_file.h"

namespace {

template <typename T>
void take_change(T& current, const T& before, const T& after) {
    if (before != after) current = after;
}

using Bindings = std::array<std::vector<std::string>, kActionCount>;
using Conflict = std::optional<Action> (*)(const PlayerSettings&, Action, const std::string&);

void take_binding_changes(PlayerSettings& current, const PlayerSettings& before,
                          const PlayerSettings& after, Bindings PlayerSettings::*bindings,
                          Conflict conflict) {
    // Every action's changed flag is set before any erasing, so each untouched action is tested
    // against all changed actions, not only those before it.
    std::array<bool, kActionCount> changed{};
    for (int a = 0; a < kActionCount; ++a) {
        changed[a] = (before.*bindings)[a] != (after.*bindings)[a];
        if (changed[a]) (current.*bindings)[a] = (after.*bindings)[a];
    }
    for (int a = 0; a < kActionCount; ++a) {
        if (changed[a]) continue;
        // With Drop changed to "N" and Gag untouched, Gag loses its "N"; a name two changed
        // actions share stays as `after` has it.
        std::erase_if((current.*bindings)[a], [&](const std::string& name) {
            const std::optional<Action> other = conflict(current, static_cast<Action>(a), name);
            return other && changed[static_cast<int>(*other)];
        });
    }
}

}  // namespace

PlayerSettings with_changes(const PlayerSettings& current, const PlayerSettings& before,
                            const PlayerSettings& after) {
    PlayerSettings result = current;
    take_binding_changes(result, before, after, &PlayerSettings::keys, binding_conflict);
    take_binding_changes(result, before, after, &PlayerSettings::pad_buttons, pad_binding_conflict);
    take_change(result.music_volume, before.music_volume, after.music_volume);
    take_change(result.effects_volume, before.effects_volume, after.effects_volume);
    take_change(result.voice_volume, before.voice_volume, after.voice_volume);
    take_change(result.mute, before.mute, after.mute);
    take_change(result.speed, before.speed, after.speed);
    take_change(result.language, before.language, after.language);
    take_change(result.fullscreen, before.fullscreen, after.fullscreen);
    take_change(result.unknown_lines, before.unknown_lines, after.unknown_lines);
    return result;
}
