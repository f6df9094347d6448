// The game on the desktop: the real window, renderer, sound device and keyboard, played, recorded
// or replayed as the options ask.
#include <SDL_main.h>  // on Windows SDL starts the program and hands main its arguments in UTF-8

#include <iostream>

#include "app/command_line.h"
#include "app/game_session.h"
#include "kit/sdl/sdl_kit.h"
#include "platform/platform.h"

namespace {

// The keyboard's layout for the help: SDL knows it once its video is up, started only if the
// help asks.
SDL_Keycode layout_key_at(SDL_Scancode place) {
    [[maybe_unused]] static const bool started = SdlKit::start_video();
    return system_key_at(place);
}

}  // namespace

int main(int argc, char** argv) {
    use_console_streams();
    const CommandLine line = read_command_line(argc, argv, std::cout, std::cerr, layout_key_at);
    if (!line.play) return line.exit_status;
    return play_game(line);
}
