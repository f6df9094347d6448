// garubondo-scenario [--language ja|en] FILE: runs the real game against the scripted kit (see
// docs/scenario-runner.md) and prints what happened as JSON Lines.
#include <SDL_main.h>  // on Windows SDL starts the program and hands main its arguments in UTF-8

#include <iostream>
#include <optional>
#include <string_view>

#include "kit/media/asset_home.h"
#include "platform/platform.h"
#include "scenario/scenario_runner.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: garubondo-scenario [--language ja|en] FILE\n"
    "Runs garubondo from the scenario FILE (- for standard input) with no window and no sound\n"
    "and prints what happened as JSON Lines.\n"
    "\n"
    "Options:\n"
    "  --language ja|en  the words in the pictures of screenshots (shot); Japanese without it\n"
    "  --help            show this help and exit\n"
    "\n"
    "The output is at most 64 MiB (67108864 bytes); a run that would print more stops there.\n"
    "\n"
    "Exit status: 0 the scenario ran to its end, 1 a queued random result did not fit the\n"
    "game's draw, 2 a bad file, language or shot path, 3 the output could not be written or\n"
    "passed its limit. The file's format: the manual page garubondo-scenario(6), or\n"
    "docs/scenario-runner.md in the source.\n";

}  // namespace

int main(int argc, char** argv) {
    use_console_streams();
    // Anywhere among the arguments, as the game takes it (a file of that name: ./--help).
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return kScenarioRanToEnd;
        }
    }
    // Screenshots show the Japanese pictures unless asked for the English ones.
    std::optional<PictureLanguage> language = PictureLanguage::Japanese;
    if (argc == 4 && std::string_view(argv[1]) == "--language") {
        language = picture_language_named(argv[2]);
        if (!language) {
            std::cerr << "garubondo-scenario: unknown language '" << argv[2]
                      << "': use ja or en\n";
            return kScenarioBadFile;
        }
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::cerr << kUsage.substr(0, kUsage.find('\n') + 1)
                  << "Try 'garubondo-scenario --help' for more.\n";
        return kScenarioBadFile;
    }
    // The pictures for screenshots are read from where the game reads them.
    return run_scenario_file(argv[1], std::cout, std::cerr, find_asset_home(program_folder()),
                             *language);
}
