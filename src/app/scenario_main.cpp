// garubondo-scenario FILE: runs the real game against the scripted kit (see
// docs/scenario-runner.md) and prints what happened as JSON Lines.
#include <SDL_main.h>  // on Windows SDL starts the program and hands main its arguments in UTF-8

#include <iostream>

#include "kit/media/asset_home.h"
#include "platform/platform.h"
#include "scenario/scenario_runner.h"

int main(int argc, char** argv) {
    use_console_streams();
    if (argc != 2) {
        std::cerr << "usage: garubondo-scenario FILE   (FILE may be - for standard input)\n";
        return kScenarioBadFile;
    }
    // The pictures for screenshots are read from where the game reads them.
    return run_scenario_file(argv[1], std::cout, std::cerr, find_asset_home(program_folder()));
}
