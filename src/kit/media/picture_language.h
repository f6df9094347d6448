// Which of the two picture sets the game shows: the Japanese pictures under 画像/, or their
// English siblings of the same name under 画像/en/ (only pictures with words have one).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class PictureLanguage { Japanese, English };

// "ja" or "en", as --language takes them; nothing for any other word.
std::optional<PictureLanguage> picture_language_named(std::string_view name);

// The language a player's locale asks for, read from the environment as gettext reads it:
// the locale is the first set one of LC_ALL, LC_MESSAGES, LANG; where it is unset, C or POSIX
// (with or without a codeset) the game is English and LANGUAGE is ignored, as gettext does.
// Otherwise the first entry of the colon list LANGUAGE that is ja* or en* decides, and
// failing that the locale itself: ja* is Japanese, anything else English.
// `getenv` looks up one variable (nullptr or "" when unset).
PictureLanguage picture_language_from_environment(
    const std::function<const char*(const char*)>& getenv);

// The file a catalogue picture path (such as "画像/mu.png") is read from, relative to
// `base_dir` as the path is: in English its sibling "画像/en/mu.png" when that file exists,
// else the path itself.
std::string picture_path_in_language(const std::string& base_dir, const std::string& path,
                                     PictureLanguage language);
