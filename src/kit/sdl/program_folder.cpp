/*
 * Copies SDL's base path, or "" when it is null, then frees SDL's buffer.
 */
#include "kit/sdl/program_folder.h"

#include <SDL.h>

std::string program_folder() {
    char* path = SDL_GetBasePath();
    std::string folder = path ? path : "";
    SDL_free(path);
    return folder;
}
