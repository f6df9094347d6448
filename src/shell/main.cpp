// The game: the real window, renderer, sound device and keyboard.
#include <iostream>

#include "kit/sdl/sdl_kit.h"
#include "shell/command_line.h"
#include "shell/frame_loop.h"

int main(int argc, char** argv) {
    const CommandLine line = read_command_line(argc, argv, std::cout, std::cerr);
    if (!line.play) return line.exit_status;
    SdlKit kit;
    kit_install_backend(&kit);
    return run_game();
}
