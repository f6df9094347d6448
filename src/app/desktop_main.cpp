// The game: the real window, renderer, sound device and keyboard.
#include <iostream>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/page_loop.h"

int main(int argc, char** argv) {
    const CommandLine line = read_command_line(argc, argv, std::cout, std::cerr);
    if (!line.play) return line.exit_status;
#ifdef __EMSCRIPTEN__  // in a web page the browser owns the loop: main starts it and returns
    run_game_in_page();
    return 0;
#else
    return play_game(line);
#endif
}
