// Everything the game draws, onto whatever an SDL renderer draws to: the window's back
// buffer or an offscreen surface. Pictures are loaded here too, since they become the
// renderer's textures.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "kit/kit.h"
#include "kit/media/handle_table.h"
#include "kit/media/picture.h"
#include "kit/media/picture_language.h"
#include "kit/media/picture_loader.h"

// The pixels of every drawing target and every picture: SDL's software drawing copies between
// surfaces of one format row by row, and converts between formats pixel by pixel.
inline constexpr Uint32 kDrawingPixelFormat = SDL_PIXELFORMAT_ARGB8888;

class Painter {
public:
    // Relative picture paths are taken from `base_dir`; a picture with words is read in
    // `language` where it has a sibling in that language (picture_language.h).
    Painter(SDL_Renderer* renderer, std::string base_dir, PictureLanguage language);

    // A handle for the picture file, or -1 if it is missing. The file decodes in the
    // background (picture_loader.h) until the picture is first drawn; one that turns out not
    // to be a picture draws nothing. A file still on its way (asset_arriving) draws nothing
    // until it is there, and the frame that drew it is waiting().
    int load_image(const char* path);
    // Frame i of the strip is the width x height rectangle at ((i % across) * width,
    // (i / across) * height) of the picture; handles[i] gets its handle, or -1 for a frame
    // outside the across x down grid or the picture. 0 when every frame loaded, else -1.
    int load_image_strip(const char* path, int count, int across, int down, int width, int height,
                         int* handles);

    // Makes the texture of one picture that has finished decoding and was not drawn yet, so
    // that its first drawing costs no more than any other; false when none is waiting now.
    bool prepare_picture();

    // Fills the whole target with black.
    void clear();
    // The picture centred on (x, y), both sides times scale, turned angle radians clockwise
    // about its centre, mirrored left to right if asked. Transparency on: the alpha channel
    // (or, in a picture without one, pure black) lets what is below show; off: every pixel
    // of the rectangle is drawn. An unknown handle draws nothing.
    void draw_image(double x, double y, double scale, double angle, int handle, bool transparent,
                    bool mirrored);
    // Fills (or outlines) x1..x2-1, y1..y2-1.
    void draw_box(int x1, int y1, int x2, int y2, KitColor color, bool filled);
    // A one-pixel line (see line_pixels.h).
    void draw_line(int x1, int y1, int x2, int y2, KitColor color);

    // After the renderer said its textures lost their contents (SDL_RENDER_TARGETS_RESET: the
    // render targets; SDL_RENDER_DEVICE_RESET, `every_texture`: all of them, which must be made
    // anew): the sized copies are dropped, to be made again when next drawn, and with
    // `every_texture` each picture's texture is made again from its pixels.
    void textures_lost(bool every_texture);
    // Draws again, onto the current target, what was drawn since the last clear: the frame a
    // lost target held, or one that waited for its pictures.
    void redraw();
    // Whether a picture drawn since the last clear has not arrived yet.
    bool waiting();
    // Forgets what was drawn since the last clear and leaves the target as it is: for drawings
    // over a frame that another painter keeps, made anew each time.
    void forget_drawings() { frame_.clear(); }
    // The picture's width and height, once it is there; nothing for an unknown handle, a file
    // that was not a picture or one not arrived yet.
    std::optional<std::pair<int, int>> size_of(int handle);

    // Pictures with words are read again in `language`, under the handles they had: the
    // player changed the language while the game shows.
    void set_language(PictureLanguage language);

private:
    struct TextureCloser {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    // Where in its strip's picture a frame is (grid_frame's terms).
    struct StripFrame {
        int index, across, down, width, height;
    };
    struct Image {
        std::string path;  // as the game named it, to read it again in another language
        std::string file;  // where it was read from
        std::optional<StripFrame> frame;  // a frame of a strip, cut from the file's picture
        std::unique_ptr<SDL_Texture, TextureCloser> texture;
        int width = 0;
        int height = 0;
        // The texture's pixels, in kDrawingPixelFormat, to make it again if the renderer
        // loses it.
        std::vector<uint8_t> pixels;
        std::string arriving;  // the file, while it is on its way to the loader
        std::optional<PictureLoader::Ticket> pending;  // still with the loader
        // The picture at the size it was last drawn at upright with transparency, when that
        // is not its own: a blend of an unscaled copy costs a quarter of a blend while scaling.
        std::unique_ptr<SDL_Texture, TextureCloser> resized;
        int resized_width = 0;
        int resized_height = 0;
    };

    // The drawing calls since the last clear, as they were made.
    struct ImageDrawing {
        double x, y, scale, angle;
        int handle;
        bool transparent, mirrored;
    };
    struct BoxDrawing {
        int x1, y1, x2, y2;
        KitColor color;
        bool filled;
    };
    struct LineDrawing {
        int x1, y1, x2, y2;
        KitColor color;
    };
    using Drawing = std::variant<ImageDrawing, BoxDrawing, LineDrawing>;

    // The picture (transparency already keyed) as the image's texture; false if SDL cannot.
    bool make_texture(const Picture& picture, Image& image);
    // The image's texture from its pixels; false if SDL cannot.
    bool texture_from_pixels(Image& image);
    // Each drawing call as it is carried out, kept or not.
    void draw(const ImageDrawing& d);
    void draw(const BoxDrawing& d);
    void draw(const LineDrawing& d);
    // The image of the handle with its texture, taking it from the loader on first use;
    // nullptr for an unknown handle, a file that was not a picture or one not arrived yet.
    Image* ready_image(int handle);
    // Whether the image's file is still on its way; hands it to the loader once it is there.
    bool still_arriving(Image& image);
    // Takes the image's picture from the loader (waiting for it if need be) into its texture.
    void take_picture(Image& image);
    // Hands the image's file to the loader, or keeps it to hand over once it has arrived.
    void queue(Image& image);
    // The strip frame's part of the picture as the image's texture; false if it has none.
    bool cut_frame(const Picture& strip, Image& image);
    // The image's texture at width x height (made once per size); nullptr if SDL cannot.
    SDL_Texture* resized(Image& image, int width, int height);
    void set_color(KitColor color);
    // The file a catalogue picture path is read from, in the painter's language.
    std::string picture_file(const char* path) const;

    SDL_Renderer* renderer_;
    std::string base_dir_;
    PictureLanguage language_;
    HandleTable<Image> images_;
    PictureLoader loader_;
    size_t first_pending_ = 0;  // every image before this index has left the loader
    std::vector<Drawing> frame_;  // since the last clear, for redraw()
};
