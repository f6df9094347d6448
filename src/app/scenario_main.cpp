// garubondo-scenario [--language ja|en] FILE: runs the real game against the scripted kit (see
// docs/scenario-runner.md) and prints what happened as JSON Lines.
#include <SDL_main.h>  // on Windows SDL starts the program and hands main its arguments in UTF-8

#include <iostream>
#include <optional>
#include <string_view>

#include "kit/media/asset_home.h"
#include "platform/platform.h"
#include "scenario/scenario_runner.h"

int main(int argc, char** argv) {
    use_console_streams();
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
        std::cerr << "usage: garubondo-scenario [--language ja|en] FILE   (FILE may be - for "
                     "standard input)\n";
        return kScenarioBadFile;
    }
    // The pictures for screenshots are read from where the game reads them.
    return run_scenario_file(argv[1], std::cout, std::cerr, find_asset_home(program_folder()),
                             *language);
}
