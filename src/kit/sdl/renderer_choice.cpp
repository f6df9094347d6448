#include "kit/sdl/renderer_choice.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/platform.h"

namespace {

constexpr Uint32 kTargets = SDL_RENDERER_TARGETTEXTURE;
constexpr std::string_view kProcessorRasterisers[] = {"llvmpipe", "softpipe", "software"};

// The OpenGL renderer string of SDL's OpenGL renderers (their context is current once they
// are made); empty for any other renderer.
std::string gl_renderer_of(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return {};
    const std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2") return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = get_string ? get_string(GL_RENDERER) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// SDL's software renderer, drawing straight to the window system (X11 shared memory), not
// through OpenGL once again.
SDL_Renderer* processor_renderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | kTargets);
}

}  // namespace

bool drawn_by_processor(std::string_view gl_renderer) {
    std::string lower(gl_renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(kProcessorRasterisers), std::end(kProcessorRasterisers),
                       [&](std::string_view r) { return lower.find(r) != std::string::npos; });
}

SDL_Renderer* create_window_renderer(SDL_Window* window) {
    if (window_draws_in_software())
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | kTargets);
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    // With no graphics device OpenGL too would draw on the processor, and starting it only to
    // learn so costs a machine without one a fifth of a second before the first frame.
    if (!named && !graphics_device_present()) return processor_renderer(window);
    // No vsync: the frame clock alone sets the pace, so a display at 59.94 or 75 Hz still
    // gets exactly 60 frames a second.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, kTargets);
    if (!renderer || named || !drawn_by_processor(gl_renderer_of(renderer))) return renderer;
    SDL_DestroyRenderer(renderer);
    return processor_renderer(window);
}
