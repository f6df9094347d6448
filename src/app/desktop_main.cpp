// The game on the desktop: the real window, renderer, sound device and keyboard, played, recorded
// or replayed as the options ask.
#include <iostream>

#include "app/command_line.h"
#include "app/game_session.h"

int main(int argc, char** argv) {
    const CommandLine line = read_command_line(argc, argv, std::cout, std::cerr);
    if (!line.play) return line.exit_status;
    return play_game(line);
}
