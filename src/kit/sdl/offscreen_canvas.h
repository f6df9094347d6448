// The game's 640 x 480 screen drawn in memory, by the same drawing code as the window, with
// no display at all: for screenshots of scenario runs. Loads the real picture files.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "kit/kit.h"
#include "kit/media/picture.h"
#include "kit/sdl/painter.h"

class OffscreenCanvas {
public:
    // Relative picture paths are taken from `base_dir`, in `language` (see Painter). Starts
    // black. Throws std::runtime_error if SDL cannot make the surface or its renderer.
    explicit OffscreenCanvas(std::string base_dir,
                             PictureLanguage language = PictureLanguage::Japanese);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // As kit_load_image and kit_load_image_strip.
    int load_image(const char* path);
    int load_image_strip(const char* path, int count, int across, int down, int width, int height,
                         int* handles);

    // As kit_clear_screen, kit_draw_image (never mirrored), kit_draw_box and kit_draw_line.
    void clear();
    void draw_image(double x, double y, double scale, double angle, int handle, int transparent);
    void draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled);
    void draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness);

    // The screen as it stands (alpha 255 throughout).
    Picture pixels() const;
    // The screen as an RGB PNG file; false if it could not be written.
    bool write_png(const std::string& path) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};
