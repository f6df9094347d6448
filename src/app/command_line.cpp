/*
 * Parses the game's options into a CommandLine and writes the help and version text. Help and
 * version return at once with status 0, and a bad option returns with status 2 after an error line
 * plus a hint on `err`; both mark the line as not to play. The help joins fixed text, the
 * platform's note on preferred languages, a controls table labelled by the given key layout, and
 * the settings file and games folder paths. chosen_language then picks the pictures' language from
 * the parsed option or the remembered choice.
 */
#include "app/command_line.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string_view>

#include "platform/platform.h"
#include "kit/sdl/picture_language_of.h"
#include "settings/settings_store.h"

#ifndef GARUBONDO_VERSION
#error "the build defines GARUBONDO_VERSION"
#endif

namespace {

// Appended to every refusal message, after the line naming the problem.
constexpr std::string_view kHint = "Try 'garubondo --help' for the options.\n";

// The program ends at once with `status`.
CommandLine ending(int status) {
    CommandLine line;
    line.play = false;
    line.exit_status = status;
    return line;
}

// Every refusal shares the "garubondo: " prefix and exit status 2.
CommandLine refused(std::ostream& err, const std::string& what) {
    err << "garubondo: " << what << "\n" << kHint;
    return ending(2);
}

// The help, around the platform's words on where the player's languages come from.
constexpr std::string_view kUsageBeforeLanguages =
    "Usage: garubondo [OPTION]... [FILE]\n"
    "A falling-block puzzle game with a mean streak, in a 640x480 window.\n"
    "\n"
    "Options:\n"
    "  FILE           as --replay FILE (a file opened from the desktop or dropped on the\n"
    "                 program, or on its window at any time)\n"
    "  --record FILE  play, writing the game to FILE as it goes (send it with a bug report);\n"
    "                 FILE must be new: a recording never replaces a file\n"
    "  --replay FILE  watch a recording (or a scenario) FILE in the window: Space pause,\n"
    "                 Left/Right 10 s, Up/Down or 1-7 speed (1/4x to 8x, fastest),\n"
    "                 [ ] a piece, . a frame, Home restart, End the end, a click on the\n"
    "                 time bar a moment, Q leave; Esc's settings are yours, not the game's\n"
    "  --language ja|en  the language of the words in the pictures; without it, Japanese\n"
    "                 where ";
constexpr std::string_view kUsageAfterLanguages =
    ",\n"
    "                 else English\n"
    "  --no-settings  play with the default keys, volumes, speed and language, keep no\n"
    "                 change of them and keep no game\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n";
constexpr std::string_view kUsageAfterControls =
    "\n"
    "Gamepads (any number, plugged in at any time, beside the keyboard):\n"
    "  d-pad or left stick  as the arrow keys (a diagonal holds two)\n"
    "  A or Start           as Enter\n"
    "  Y                    as N\n"
    "  X                    as P\n";

// The controls, each key as the keyboard's layout labels it (on a French one the sound's key,
// M's place, shows a comma).
std::string controls_help(KeyLayout layout) {
    // The keys are padded so that each description starts at the same column: "Left, Right" (11
    // characters) gets 2 spaces; keys of 12 or more characters still get one space, since the
    // shortfall is capped at kKeyColumn - 1.
    constexpr size_t kKeyColumn = 13;
    const auto key = [&](std::initializer_list<SDL_Scancode> places) {
        std::string keys;
        // Several keys for one action are joined with ", ".
        for (SDL_Scancode place : places)
            keys += (keys.empty() ? "" : ", ") + key_label(place, layout);
        return "  " + keys + std::string(kKeyColumn - std::min(kKeyColumn - 1, keys.size()), ' ');
    };
    return "Controls:\n"
           "  Enter        start a game on the title; back to the title after the game is over\n" +
           key({SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}) + "Move\n" + key({SDL_SCANCODE_UP}) +
           "Rotate\n" + key({SDL_SCANCODE_DOWN}) + "Drop\n" + key({SDL_SCANCODE_N}) +
           "What the heck?! (the interjection gag)\n" + key({SDL_SCANCODE_P}) +
           "pause (the game waits until P, Enter or a tap)\n" + key({SDL_SCANCODE_ESCAPE}) +
           "the settings screen (the game waits while it shows)\n" + key({SDL_SCANCODE_F11}) +
           "fullscreen on/off\n" + key({SDL_SCANCODE_M}) + "sound off/on\n";
}

}  // namespace

CommandLine read_command_line(int argc, const char* const argv[], std::ostream& out,
                              std::ostream& err, KeyLayout layout) {
    CommandLine line;
    // Starts at 1 to skip the program's name; options are read in order, and the first that ends
    // the program stops the reading, so later arguments go unchecked.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsageBeforeLanguages << preferred_languages_help() << kUsageAfterLanguages
                << controls_help(layout) << kUsageAfterControls;
            // An empty path means the platform has no settings folder, which the help says in
            // words.
            const std::string settings = settings_file_in(settings_folder());
            out << "\nKeys, pad buttons, volumes, speed, language and full screen are kept in\n  "
                << (settings.empty() ? "no file on this system" : settings)
                << "\n(plain \"name = value\" lines; see the manual page, garubondo(6)).\n";
            const std::string games = games_folder();
            out << "Every game is kept, as it is played, in\n  "
                << (games.empty() ? "no folder on this system" : games)
                << "\n(one file a game that --replay plays again; the last 100 games and the best 10,\n"
                   "at most some 60 kB a minute of play; none with --no-settings).\n";
            return ending(0);
        }
        if (arg == "--version") {
            out << "garubondo " GARUBONDO_VERSION "\n";
            return ending(0);
        }
        if (arg == "--record" || arg == "--replay") {
            // One branch serves both options by binding to the field that the option fills.
            std::string& path = arg == "--record" ? line.recording_path : line.replay_path;
            if (!path.empty()) return refused(err, arg + " given twice");
            // The bound check comes before argv[i + 1] is read; an empty next argument counts as a
            // missing FILE.
            if (i + 1 == argc || argv[i + 1][0] == '\0') return refused(err, arg + " needs a FILE");
            // The FILE argument is consumed, so the loop does not read it as an option.
            path = argv[++i];
            continue;
        }
        if (arg == "--no-settings") {
            line.use_settings = false;
            continue;
        }
        if (arg == "--language") {
            // Only a missing argument is refused here; any given name is judged by
            // picture_language_named.
            if (i + 1 == argc) return refused(err, "--language needs ja or en");
            const std::string name = argv[++i];
            // An unknown name leaves the optional empty, which the next check refuses.
            line.language = picture_language_named(name);
            if (!line.language)
                return refused(err, "unknown language '" + name + "': use ja or en");
            continue;
        }
        // A file alone is one to watch: what a file manager's double-click or a file dragged
        // onto the program passes.
        if (!arg.empty() && arg[0] != '-') {
            // Also refuses a bare file after --replay FILE, since both fill replay_path.
            if (!line.replay_path.empty())
                return refused(err, "more than one file to watch: '" + arg + "'");
            line.replay_path = arg;
            continue;
        }
        return refused(err, "unknown option '" + arg + "'");
    }
    // A replay is a recording already: recording it again would copy the file.
    if (!line.recording_path.empty() && !line.replay_path.empty())
        return refused(err, "--record and --replay cannot be used together");
    // Reaching here leaves play true and exit_status 0.
    return line;
}

PictureLanguage chosen_language(const CommandLine& line, LanguageChoice remembered) {
    // An explicit --language overrides whatever the settings remember.
    return line.language ? *line.language : picture_language_of(remembered);
}
