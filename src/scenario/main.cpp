// garubondo-scenario FILE: runs the real game against the recording kit (see
// docs/scenario-runner.md) and prints what happened as JSON Lines.
#include <SDL_main.h>  // on Windows SDL starts the program and hands main its arguments in UTF-8

#include <iostream>
#include <string>

#include "kit/media/asset_home.h"
#include "kit/sdl/program_folder.h"
#include "scenario/scenario_runner.h"
#include "scenario/shot_paths.h"
#include "shell/console_streams.h"

int main(int argc, char** argv) {
    use_console_streams();
    if (argc != 2) {
        std::cerr << "usage: garubondo-scenario FILE   (FILE may be - for standard input)\n";
        return kScenarioBadFile;
    }
    Scenario s;
    std::string error;
    if (!read_scenario_file(argv[1], s, error) || !check_shot_paths(s, error)) {
        std::cerr << "bad scenario: " << error << "\n";
        return kScenarioBadFile;
    }
    return run_scenario(s, std::cout, std::cerr, find_asset_home(program_folder()));
}
