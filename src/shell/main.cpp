// The game: the real window, renderer, sound device and keyboard.
#include <iostream>

#include "shell/command_line.h"
#include "shell/game_session.h"

int main(int argc, char** argv) {
    const CommandLine line = read_command_line(argc, argv, std::cout, std::cerr);
    if (!line.play) return line.exit_status;
    return play_game(line);
}
