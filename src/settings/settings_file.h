// The settings file: plain "name = value" lines, read forgivingly (what is wrong is named and
// falls back to its default, the rest is kept) and written whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/key_names.h"
#include "settings/player_settings.h"

// A larger file is not a settings file: only this much of it is read.
inline constexpr size_t kMaxSettingsFileSize = 64 * 1024;
// A longer line is refused: nobody writes one by hand.
inline constexpr size_t kMaxSettingsLineLength = 1024;

// The settings in `text`; every line found wrong adds a problem "FILE:LINE: what is wrong" and
// leaves that setting at its default. A file that names its keys by their labels (one written
// before keys were places, or one that says "key_names = labels") has them read as the keys
// showing those labels on `layout`; a label no key or two keys show is a problem.
PlayerSettings read_settings(std::string_view text, const std::string& file_name,
                             std::vector<std::string>& problems,
                             KeyLayout layout = system_key_at);

// The whole file: a comment, every setting by name (keys by place), then the lines of names it
// does not know.
std::string write_settings(const PlayerSettings& settings);

// The action other than `action` that `key` (a place's name) already stands for, if any; a
// binding that would take it is refused. Places compare, whatever their names' case or labels.
std::optional<Action> binding_conflict(const PlayerSettings& settings, Action action,
                                       const std::string& key);
// The same for a pad button (an SDL game controller button name).
std::optional<Action> pad_binding_conflict(const PlayerSettings& settings, Action action,
                                           const std::string& button);
