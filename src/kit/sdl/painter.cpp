/*
 * Keeps each loaded picture as an Image behind a handle: its converted pixels, a texture made from
 * them, and a cached resized copy. Single pictures load in the background, either queued to the
 * loader or held while the asset is still arriving, and become drawable once ready_image or
 * prepare_picture takes the decoded result. Strips are read at once and cut into frames. Every
 * draw call is recorded in frame_ as well as drawn, so redraw can repaint the frame and waiting
 * can tell whether any picture it used is still arriving. A language switch reloads only the
 * images whose file changes.
 */
#include "kit/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <variant>
#include <vector>

#include "kit/media/asset_file.h"
#include "kit/media/picture_decoder.h"
#include "kit/media/picture_frames.h"
#include "kit/media/transparency.h"
#include "kit/sdl/line_pixels.h"
#include "kit/sdl/screen_fit.h"
#include "platform/platform.h"

namespace {
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
}  // namespace

Painter::Painter(SDL_Renderer* renderer, std::string base_dir, PictureLanguage language)
    : renderer_(renderer), base_dir_(std::move(base_dir)), language_(language) {
    // With no blending, boxes and lines overwrite pixels; pictures set their own blend mode on
    // each draw.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

bool Painter::make_texture(const Picture& picture, Image& image) {
    // The same pitch serves both formats, so the drawing format must be four bytes a pixel, as
    // RGBA32 is.
    const int pitch = picture.width * kRgbaBytes;
    std::vector<uint8_t> pixels(picture.rgba.size());
    // RGBA32 names the byte order R, G, B, A on every machine, the order of Picture.
    if (SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_RGBA32,
                          picture.rgba.data(), pitch, kDrawingPixelFormat, pixels.data(),
                          pitch) != 0)
        return false;
    image.width = picture.width;
    image.height = picture.height;
    // The converted pixels are kept so textures_lost can remake the texture without decoding
    // again.
    image.pixels = std::move(pixels);
    return texture_from_pixels(image);
}

bool Painter::texture_from_pixels(Image& image) {
    // Any texture the image had before is replaced, as after a language switch or lost textures.
    image.texture.reset(SDL_CreateTexture(renderer_, kDrawingPixelFormat,
                                          SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    if (!image.texture) return false;
    if (SDL_UpdateTexture(image.texture.get(), nullptr, image.pixels.data(),
                          image.width * kRgbaBytes) != 0) {
        // A texture that could not be filled is dropped, so ready_image treats the image as not
        // drawable.
        image.texture.reset();
        return false;
    }
    // Pictures are drawn with nearest-pixel sampling: a half-size cell stays crisp.
    SDL_SetTextureScaleMode(image.texture.get(), SDL_ScaleModeNearest);
    return true;
}

void Painter::take_picture(Image& image) {
    // pending is cleared whether or not take gives a picture, so a failed decoding is not taken
    // again.
    const auto picture = loader_.take(*image.pending);
    image.pending.reset();
    // The resized copy was made from the old texture, so it is dropped only once a new texture
    // exists.
    if (picture && make_texture(*picture, image)) image.resized.reset();
}

void Painter::queue(Image& image) {
    // A file still arriving is kept in arriving and handed to the loader later by still_arriving;
    // otherwise the loader starts on it now.
    if (asset_arriving(image.file))
        image.arriving = image.file;
    else
        image.pending = loader_.load(image.file);
}

bool Painter::cut_frame(const Picture& strip, Image& image) {
    const StripFrame& f = *image.frame;
    const auto rect = grid_frame(f.index, f.across, f.down, f.width, f.height, strip.width,
                                 strip.height);
    // When grid_frame finds no cell inside the strip, no texture is made and the cut fails.
    return rect && make_texture(crop_picture(strip, *rect), image);
}

bool Painter::still_arriving(Image& image) {
    if (image.arriving.empty()) return false;
    if (asset_arriving(image.arriving)) return true;
    // Once the file has arrived, its load starts and arriving is emptied, so later calls see only
    // pending.
    image.pending = loader_.load(std::exchange(image.arriving, {}));
    return false;
}

Painter::Image* Painter::ready_image(int handle) {
    Image* image = images_.find(handle);
    if (!image || still_arriving(*image)) return nullptr;
    // A decoding still under way is taken here, so a picture's first draw may wait for it.
    if (image->pending) take_picture(*image);
    return image && image->texture ? image : nullptr;
}

bool Painter::prepare_picture() {
    auto& images = images_.items();
    while (first_pending_ < images.size() && !images[first_pending_].pending) ++first_pending_;
    // At most one finished decoding is taken per call. The result is true only if one was taken,
    // and false while the rest are still decoding.
    for (size_t i = first_pending_; i < images.size(); ++i) {
        Image& image = images[i];
        if (image.pending && loader_.decoded(*image.pending)) {
            take_picture(image);
            return true;
        }
    }
    return false;
}

SDL_Texture* Painter::resized(Image& image, int width, int height) {
    // The cached copy is reused only at the same size; any other size replaces it.
    if (image.resized && image.resized_width == width && image.resized_height == height)
        return image.resized.get();
    image.resized.reset(
        SDL_CreateTexture(renderer_, kDrawingPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!image.resized) return nullptr;
    image.resized_width = width;
    image.resized_height = height;
    // This runs in the middle of drawing a frame, so the current target is saved and restored
    // around the copy.
    SDL_Texture* drawing_to = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, image.resized.get());
    // With no blending, the copy keeps the picture's alpha as it is, for the blended draw that
    // follows.
    SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, image.texture.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, drawing_to);
    SDL_SetTextureScaleMode(image.resized.get(), SDL_ScaleModeNearest);
    return image.resized.get();
}

std::string Painter::picture_file(const char* path) const {
    return resolve_asset_path(base_dir_, picture_path_in_language(base_dir_, path, language_));
}

int Painter::load_image(const char* path) {
    // The handle is returned at once while the picture loads. Until it is ready, draws with it do
    // nothing, though they are recorded.
    if (!path) return kNoHandle;
    Image image;
    image.path = path;
    image.file = picture_file(path);
    if (!asset_expected(image.file)) return kNoHandle;
    queue(image);
    return images_.add(std::move(image));
}

int Painter::load_image_strip(const char* path, int count, int across, int down, int width,
                              int height, int* handles) {
    // Every slot starts as kNoHandle, so a frame that cannot be cut leaves its slot marked. The
    // result is 0 only when all count frames got a handle.
    if (!handles || count <= 0) return kNoHandle;
    for (int i = 0; i < count; ++i) handles[i] = kNoHandle;
    if (!path) return kNoHandle;
    const std::string file = picture_file(path);
    // A strip is decoded here and now, not by the loader, and keyed once before its frames are
    // cut.
    auto picture = load_picture_file(file);
    if (!picture) return kNoHandle;
    key_out_black(*picture);
    bool all_loaded = true;
    for (int i = 0; i < count; ++i) {
        Image image;
        image.path = path;
        image.file = file;
        image.frame = StripFrame{i, across, down, width, height};
        if (cut_frame(*picture, image)) handles[i] = images_.add(std::move(image));
        all_loaded = all_loaded && handles[i] != kNoHandle;
    }
    return all_loaded ? 0 : kNoHandle;
}

void Painter::set_language(PictureLanguage language) {
    language_ = language;
    // Frames of one strip share its file, so each new strip is read only once. An unreadable strip
    // is stored as empty and is not tried again for its other frames.
    std::map<std::string, std::optional<Picture>> strips;  // each strip read once
    for (Image& image : images_.items()) {
        if (image.path.empty()) continue;
        std::string file = picture_file(image.path.c_str());
        // Images whose file does not change with the language keep their textures.
        if (file == image.file) continue;
        image.file = std::move(file);
        if (!image.frame) {
            // A decoding of the other language's file still under way is waited out and dropped.
            if (image.pending) loader_.take(*std::exchange(image.pending, std::nullopt));
            image.arriving.clear();
            queue(image);
            continue;
        }
        auto [strip, first] = strips.try_emplace(image.file);
        if (first && (strip->second = load_picture_file(image.file))) key_out_black(*strip->second);
        // A cut that succeeds drops the resized copy made from the old frame; a cut that fails
        // leaves the image as it was. Single pictures drop theirs in take_picture once the new
        // texture exists.
        if (strip->second && cut_frame(*strip->second, image)) image.resized.reset();
    }
    // Images before first_pending_ may have been queued again above, so the scan starts over.
    first_pending_ = 0;
}

void Painter::set_color(KitColor color) {
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(kit_color_red(color)),
                           static_cast<Uint8>(kit_color_green(color)),
                           static_cast<Uint8>(kit_color_blue(color)), kOpaqueAlpha);
}

void Painter::clear() {
    // Clearing also empties the record, so redraw repeats only what was drawn since.
    frame_.clear();
    set_color(kit_color(0, 0, 0));
    SDL_RenderClear(renderer_);
}

void Painter::draw_image(double x, double y, double scale, double angle, int handle,
                         bool transparent, bool mirrored) {
    const ImageDrawing d{x, y, scale, angle, handle, transparent, mirrored};
    // The drawing is recorded even if its picture is not ready, so a later redraw can show it.
    frame_.push_back(d);
    draw(d);
}

void Painter::draw_box(int x1, int y1, int x2, int y2, KitColor color, bool filled) {
    const BoxDrawing d{x1, y1, x2, y2, color, filled};
    frame_.push_back(d);
    draw(d);
}

void Painter::draw_line(int x1, int y1, int x2, int y2, KitColor color) {
    const LineDrawing d{x1, y1, x2, y2, color};
    frame_.push_back(d);
    draw(d);
}

void Painter::draw(const ImageDrawing& d) {
    // Nothing is drawn for a picture not ready, for a non-finite position, angle or scale, or for
    // a scale of zero or less.
    Image* image = ready_image(d.handle);
    if (!image || !std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.angle) ||
        !std::isfinite(d.scale) || d.scale <= 0)
        return;
    const double width = image->width * d.scale;
    const double height = image->height * d.scale;
    if (width > kFarthestCoordinate || height > kFarthestCoordinate) return;
    // The target is centred on (x, y). A 32×32 picture at scale 2 drawn at (100, 100) covers 68 to
    // 132 on both axes.
    const SDL_FRect target{static_cast<float>(d.x - width / 2),
                           static_cast<float>(d.y - height / 2), static_cast<float>(width),
                           static_cast<float>(height)};
    // Most pictures are drawn upright: SDL's software renderer copies those directly, while
    // any turned or mirrored copy goes through temporary surfaces.
    const bool upright = d.angle == 0 && !d.mirrored;
    SDL_Texture* source = image->texture.get();
    const bool whole_size = width == std::floor(width) && height == std::floor(height);
    const bool scaled = width != image->width || height != image->height;
    // An upright, transparent picture scaled to a whole number of pixels is drawn from the cached
    // resized copy, for example a 48×48 copy at scale 1.5 of a 32×32 picture. At scale 1.4 (44.8
    // pixels) the original is scaled instead, and so it is when the copy cannot be made.
    if (upright && d.transparent && scaled && whole_size) {
        SDL_Texture* copy = resized(*image, static_cast<int>(width), static_cast<int>(height));
        if (copy) source = copy;
    }
    // The mode is set on every draw, since a texture may be drawn transparent one time and opaque
    // the next, and resized leaves it at none.
    SDL_SetTextureBlendMode(source, d.transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (upright)
        SDL_RenderCopyF(renderer_, source, nullptr, &target);
    else
        SDL_RenderCopyExF(renderer_, source, nullptr, &target, d.angle * kDegreesPerRadian,
                          nullptr, d.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::draw(const BoxDrawing& d) {
    int x1 = d.x1, y1 = d.y1, x2 = d.x2, y2 = d.y2;
    // The corners are clamped first, so a huge box still draws its visible part. A box with no
    // width or height draws nothing.
    for (int* c : {&x1, &y1, &x2, &y2})
        *c = std::clamp(*c, -kFarthestCoordinate, kFarthestCoordinate);
    if (x2 <= x1 || y2 <= y1) return;
    // The second corner is exclusive: the box from (0, 0) to (10, 5) is 10×5 pixels.
    const SDL_Rect box{x1, y1, x2 - x1, y2 - y1};
    set_color(d.color);
    if (d.filled)
        SDL_RenderFillRect(renderer_, &box);
    else
        SDL_RenderDrawRect(renderer_, &box);
}

void Painter::draw(const LineDrawing& d) {
    const auto pixels = line_pixels(d.x1, d.y1, d.x2, d.y2);
    if (pixels.empty()) return;
    set_color(d.color);
    // Lines are drawn as points from line_pixels rather than with SDL's own line drawing.
    SDL_RenderDrawPoints(renderer_, pixels.data(), static_cast<int>(pixels.size()));
}

void Painter::textures_lost(bool every_texture) {
    for (Image& image : images_.items()) {
        // Every resized copy is dropped and made again at its next draw. When every texture was
        // lost, each picture with kept pixels also gets a new texture from them; one still loading
        // gets its texture when it is taken.
        image.resized.reset();
        if (every_texture && !image.pixels.empty()) texture_from_pixels(image);
    }
}

void Painter::redraw() {
    set_color(kit_color(0, 0, 0));
    SDL_RenderClear(renderer_);
    // Repaints from black by calling draw directly, so the record is not added to again.
    for (const Drawing& drawing : frame_) std::visit([this](const auto& d) { draw(d); }, drawing);
}

bool Painter::waiting() {
    // The result is true while any picture drawn in this frame is still arriving. still_arriving
    // also starts the load of any picture that has arrived meanwhile.
    return std::any_of(frame_.begin(), frame_.end(), [this](const Drawing& drawing) {
        const auto* d = std::get_if<ImageDrawing>(&drawing);
        Image* image = d ? images_.find(d->handle) : nullptr;
        return image && still_arriving(*image);
    });
}

std::optional<std::pair<int, int>> Painter::size_of(int handle) {
    // The size is known only once the picture is ready, which may mean taking its decoding now.
    const Image* image = ready_image(handle);
    if (!image) return std::nullopt;
    return std::pair{image->width, image->height};
}
