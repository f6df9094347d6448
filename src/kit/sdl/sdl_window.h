// The game's window: a 640 x 480 back buffer that every frame is drawn into, shown scaled by
// one factor to fill the window (HiDPI drawable pixels included), smoothly filtered and
// centred between black bars.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

class SdlWindow {
public:
    // Opens the window with its renderer and back buffer, the back buffer as the target of
    // drawing. Nothing on failure, with SDL's reason in `error`.
    static std::unique_ptr<SdlWindow> open(const std::string& caption, bool fullscreen,
                                           bool resizable, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    void set_caption(const std::string& caption);
    void set_resizable(bool resizable);
    bool fullscreen() const;
    void set_fullscreen(bool fullscreen);
    // Shows the back buffer; drawing then goes on into it. It is done in two halves so that a
    // frame's drawing can be finished before it is due, and only the showing waits for that:
    // compose() carries out the frame's drawing and scales it into the window, show() puts it on
    // the screen.
    void compose();
    void show();
    // After the renderer's reset (SDL_RENDER_TARGETS_RESET, or SDL_RENDER_DEVICE_RESET:
    // `device_lost`, every texture gone): a new back buffer where the old one went with the
    // device, and drawing goes into the back buffer again. Its pixels are to be drawn anew.
    void restore_back_buffer(bool device_lost);

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* back_buffer_ = nullptr;
};
