// The game: the real window, renderer, sound device and keyboard.
#include <SDL_main.h>  // on Windows SDL starts the program and hands main its arguments in UTF-8

#include <iostream>

#include "shell/command_line.h"
#include "shell/console_streams.h"
#include "shell/game_session.h"
#include "shell/page_loop.h"

int main(int argc, char** argv) {
    use_console_streams();
    const CommandLine line = read_command_line(argc, argv, std::cout, std::cerr);
    if (!line.play) return line.exit_status;
#ifdef __EMSCRIPTEN__  // in a web page the browser owns the loop: main starts it and returns
    run_game_in_page();
    return 0;
#else
    return play_game(line);
#endif
}
