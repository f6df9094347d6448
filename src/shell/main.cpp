// The game: the real window, renderer, sound device and keyboard.
#include "kit/sdl/sdl_kit.h"
#include "shell/frame_loop.h"

int main() {
    SdlKit kit;
    kit_install_backend(&kit);
    return run_game();
}
