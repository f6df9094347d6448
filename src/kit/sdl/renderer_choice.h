// Which SDL renderer draws the game's window. Normally SDL's first choice, which uses the
// graphics card. Where OpenGL is drawn by the processor instead (Mesa's llvmpipe and kin:
// virtual displays, remote desktops, machines without a graphics driver), every frame's shader
// passes cost several times what SDL's own software renderer spends on plain copies, so there
// the game draws in software; on a machine with no graphics device at all it does so without
// starting OpenGL to find out. A renderer named in SDL_RENDER_DRIVER is always kept.
#pragma once

#include <SDL.h>

#include <string_view>

// Whether an OpenGL renderer string (glGetString(GL_RENDERER)) names a rasteriser that runs
// on the processor.
bool drawn_by_processor(std::string_view gl_renderer);

// A renderer for the window that can draw into target textures; nullptr on failure.
SDL_Renderer* create_window_renderer(SDL_Window* window);
