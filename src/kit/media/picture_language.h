// Which of the two picture sets the game shows: the Japanese pictures under 画像/, or their
// English siblings of the same name under 画像/en/ (only pictures with words have one).
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class PictureLanguage { Japanese, English };

// "ja" or "en", as --language takes them; nothing for any other word.
std::optional<PictureLanguage> picture_language_named(std::string_view name);

// The set for a player's languages, a colon list most wanted first ("fr:ja_JP.UTF-8:en"):
// the first entry that is Japanese (ja*) or English (en*) decides; with neither, English.
PictureLanguage picture_language_for(std::string_view preferred);

// The file a catalogue picture path (such as "画像/mu.png") is read from, relative to
// `base_dir` as the path is: in English its sibling "画像/en/mu.png" when that file exists,
// else the path itself.
std::string picture_path_in_language(const std::string& base_dir, const std::string& path,
                                     PictureLanguage language);

// The window's caption as the game gives it, for a reader of `language`: in English the game's
// Japanese words stay and the name in Latin letters follows them ("... (garubondo)").
std::string caption_in_language(const std::string& caption, PictureLanguage language);
