// The program's options. The game itself takes none; these answer a player's questions and pick
// how the game is driven before any window opens.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "kit/media/picture_language.h"
#include "settings/key_names.h"
#include "settings/player_settings.h"

struct CommandLine {
    // False when the program is to end at once with `exit_status` (after --help, --version or
    // a bad option), without opening a window.
    bool play = true;
    int exit_status = 0;
    // --record FILE: the game is written to this file as it is played ("" for none).
    std::string recording_path;
    // --replay FILE: this scenario or recording is played in the window ("" for none).
    std::string replay_path;
    // --language ja|en: the pictures' language, whatever the locale says.
    std::optional<PictureLanguage> language;
    // --no-settings: the default settings, no settings file read or written.
    bool use_settings = true;
};

// Reads the options after argv[0]. --help and --version answer on `out` (the help's keys as
// `layout` labels them); a bad option (also --record or --replay without a FILE, either given
// twice, or both together) is named on `err` with a hint, exit status 2.
CommandLine read_command_line(int argc, const char* const argv[], std::ostream& out,
                              std::ostream& err, KeyLayout layout = system_key_at);

// The language of the pictures: --language if given, else the one the player's settings name,
// else the first Japanese or English one of the player's languages (preferred_languages of the
// platform), else English.
PictureLanguage chosen_language(const CommandLine& line,
                                LanguageChoice remembered = LanguageChoice::Automatic);
