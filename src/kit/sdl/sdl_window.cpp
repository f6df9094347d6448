/*
 * Opens an SDL window with a renderer and a fixed-size target texture that every frame is drawn
 * into, then scales that texture into the window when a frame is shown. The renderer's target
 * switches between the two: the back buffer while the game draws, the window itself during
 * compose(), and the back buffer again after show(). After a renderer reset, restore_back_buffer
 * makes a new texture if the device was lost and sends drawing back into it.
 */
#include "kit/sdl/sdl_window.h"

#include "kit/media/picture.h"
#include "kit/sdl/painter.h"
#include "kit/sdl/renderer_choice.h"
#include "kit/sdl/screen_fit.h"
#include "platform/platform.h"

namespace {

// The 640 x 480 target that every frame is drawn into; nullptr if SDL cannot make it.
SDL_Texture* make_back_buffer(SDL_Renderer* renderer) {
    // Target access is what lets the renderer draw into this texture rather than only copy from
    // it.
    SDL_Texture* texture = SDL_CreateTexture(renderer, kDrawingPixelFormat,
                                             SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
    if (!texture) return nullptr;
    // Linear filtering smooths the picture when compose() stretches it by a factor that is not
    // whole.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // With no blending, copying the buffer into the window replaces the pixels under it instead of
    // mixing with them.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& caption, bool fullscreen,
                                           bool resizable, std::string& error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow);
    // Where window_keeps_game_pixels() holds, neither HiDPI nor resizing is asked for, so
    // `resizable` is ignored here as in set_resizable.
    const Uint32 follows_window =
        SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    const Uint32 flags = (window_keeps_game_pixels() ? 0 : follows_window) |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    w->window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kScreenWidth, kScreenHeight, flags);
    if (w->window_) w->renderer_ = create_window_renderer(w->window_);
    if (w->renderer_) w->back_buffer_ = make_back_buffer(w->renderer_);
    // Each step ran only if the one before succeeded, so this one check covers all of them; the
    // unique_ptr then frees whatever was made.
    if (!w->back_buffer_ || SDL_SetRenderTarget(w->renderer_, w->back_buffer_) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    return w;
}

// The texture belongs to the renderer and the renderer to the window, so they go in the reverse of
// their making.
SdlWindow::~SdlWindow() {
    if (back_buffer_) SDL_DestroyTexture(back_buffer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::set_caption(const std::string& caption) {
    SDL_SetWindowTitle(window_, caption.c_str());
}

void SdlWindow::set_resizable(bool resizable) {
    if (window_keeps_game_pixels()) return;
    SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
}

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::set_fullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::compose() {
    // A null target draws into the window; its output size is in drawable pixels, HiDPI included.
    SDL_SetRenderTarget(renderer_, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const ScreenRect fit = fit_screen(width, height);
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    // Black bars only where the picture leaves room for them.
    if (fit.width != width || fit.height != height) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kOpaqueAlpha);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, back_buffer_, nullptr, &target);
    // The renderer queues its drawing until asked: carried out now, not when the frame is due.
    SDL_RenderFlush(renderer_);
}

void SdlWindow::show() {
    SDL_RenderPresent(renderer_);
    // Without this the next frame's drawing would land in the window rather than in the back
    // buffer.
    SDL_SetRenderTarget(renderer_, back_buffer_);
}

void SdlWindow::restore_back_buffer(bool device_lost) {
    if (device_lost) {
        SDL_DestroyTexture(back_buffer_);
        back_buffer_ = make_back_buffer(renderer_);
    }
    // Done in both cases, so drawing goes into the back buffer, whichever texture it now is.
    SDL_SetRenderTarget(renderer_, back_buffer_);
}
