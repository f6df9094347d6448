// The game: the real window, renderer, sound device and keyboard.
#include <cstdlib>
#include <iostream>

#include "shell/command_line.h"
#include "shell/game_session.h"
#include "shell/page_loop.h"

int main(int argc, char** argv) {
    const CommandLine line = read_command_line(argc, argv, std::cout, std::cerr);
    if (!line.play) return line.exit_status;
    // In a web page the page itself passes --language, from the browser's languages.
    const PictureLanguage language = chosen_language(line, std::getenv);
#ifdef __EMSCRIPTEN__  // in a web page the browser owns the loop: main starts it and returns
    run_game_in_page(language);
    return 0;
#else
    return play_game(line, language);
#endif
}
