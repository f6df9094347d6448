// The surface the SDL kit's overlays draw on: a painter of its own over the back buffer, so
// that the game's picture handles and the frame its painter keeps stay as they were.
#pragma once

#include <SDL.h>

#include <string>

#include "kit/media/picture_language.h"
#include "kit/overlay.h"
#include "kit/sdl/painter.h"

class OverlayPainter : public OverlaySurface {
public:
    OverlayPainter(SDL_Renderer* renderer, const std::string& base_dir, PictureLanguage language)
        : painter_(renderer, base_dir, language) {}

    int load_picture(std::string_view path) override;
    int load_strip(std::string_view path, int count, int across, int down, int width, int height,
                   int* handles) override;
    void draw_picture(int handle, int x, int y) override;
    void draw_box(int x1, int y1, int x2, int y2, KitColor color, bool filled) override;
    void draw_line(int x1, int y1, int x2, int y2, KitColor color) override;
    // As the keyboard's layout labels it (settings/key_names.h, kit/sdl/window_layout.h).
    std::string key_label(const std::string& place) const override;

    // Before the overlays draw over a frame: what they drew over the last one is forgotten.
    void begin() { painter_.forget_drawings(); }
    // As Painter::textures_lost and Painter::set_language.
    void textures_lost(bool every_texture) { painter_.textures_lost(every_texture); }
    void set_language(PictureLanguage language) { painter_.set_language(language); }

private:
    Painter painter_;
};
