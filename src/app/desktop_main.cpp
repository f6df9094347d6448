// The game on the desktop: the real window, renderer, sound device and keyboard, played, recorded
// or replayed as the options ask.
#include <SDL_main.h>  // on Windows SDL starts the program and hands main its arguments in UTF-8

#include <iostream>

#include "app/command_line.h"
#include "app/game_session.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    use_console_streams();
    const CommandLine line = read_command_line(argc, argv, std::cout, std::cerr);
    if (!line.play) return line.exit_status;
    return play_game(line);
}
