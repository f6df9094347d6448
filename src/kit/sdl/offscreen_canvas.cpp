/*
 * Puts a software renderer over a memory surface of the game's screen size and gives it to a
 * Painter, so the drawing calls behave as in the window. The kit-style int flags are turned into
 * bools on the way through. pixels reads the renderer back as RGBA, and write_png encodes that.
 */
#include "kit/sdl/offscreen_canvas.h"

#include <stdexcept>

#include "kit/media/png_writer.h"
#include "kit/sdl/screen_fit.h"

namespace {
constexpr int kSurfaceBits = 32;
}  // namespace

OffscreenCanvas::OffscreenCanvas(std::string base_dir, PictureLanguage language) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, kSurfaceBits,
                                              kDrawingPixelFormat);
    // The renderer is made only if the surface was. If either fails, SDL's message is copied
    // before the surface is freed and the exception is thrown.
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        const std::string reason = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("offscreen canvas: " + reason);
    }
    painter_ = std::make_unique<Painter>(renderer_, std::move(base_dir), language);
    painter_->clear();
}

OffscreenCanvas::~OffscreenCanvas() {
    // The painter goes first, since its textures belong to the renderer. The renderer goes before
    // the surface it draws into.
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

int OffscreenCanvas::load_image(const char* path) { return painter_->load_image(path); }

int OffscreenCanvas::load_image_strip(const char* path, int count, int across, int down, int width,
                                      int height, int* handles) {
    return painter_->load_image_strip(path, count, across, down, width, height, handles);
}

void OffscreenCanvas::clear() { painter_->clear(); }

void OffscreenCanvas::draw_image(double x, double y, double scale, double angle, int handle,
                                 int transparent) {
    // The last argument keeps the picture unmirrored.
    painter_->draw_image(x, y, scale, angle, handle, transparent != 0, false);
}

void OffscreenCanvas::draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) {
    painter_->draw_box(x1, y1, x2, y2, color, filled != 0);
}

// The thickness is not passed on: lines are always one pixel.
void OffscreenCanvas::draw_line(int x1, int y1, int x2, int y2, KitColor color, int) {
    painter_->draw_line(x1, y1, x2, y2, color);
}

Picture OffscreenCanvas::pixels() const {
    Picture picture = make_picture(kScreenWidth, kScreenHeight, false);
    // The read-back rows are packed at kScreenWidth times kRgbaBytes bytes, which matches the
    // picture's layout.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(),
                         kScreenWidth * kRgbaBytes);
    // Every fourth byte, from kAlphaByte on, is set opaque, whatever the surface's alpha held.
    for (size_t alpha = kAlphaByte; alpha < picture.rgba.size(); alpha += kRgbaBytes)
        picture.rgba[alpha] = kOpaqueAlpha;
    return picture;
}

bool OffscreenCanvas::write_png(const std::string& path) const {
    return write_png_file(path, pixels());
}
