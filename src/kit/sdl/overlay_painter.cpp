/*
 * Forwards the overlay surface's calls to a Painter of its own. Overlays place pictures by their
 * top-left corner, while Painter::draw_image takes a centre.
 */
#include "kit/sdl/overlay_painter.h"

#include "kit/sdl/window_layout.h"
#include "settings/key_names.h"

int OverlayPainter::load_picture(std::string_view path) {
    // The view is copied into a string because the painter takes a null-terminated path.
    return painter_.load_image(std::string(path).c_str());
}

int OverlayPainter::load_strip(std::string_view path, int count, int across, int down, int width,
                               int height, int* handles) {
    return painter_.load_image_strip(std::string(path).c_str(), count, across, down, width, height,
                                     handles);
}

void OverlayPainter::draw_picture(int handle, int x, int y) {
    const auto size = painter_.size_of(handle);
    // A picture that is unknown or not yet ready is not drawn.
    if (!size) return;
    // A 100×40 picture placed at (10, 20) is centred at (60, 40), drawn unscaled, unturned and
    // transparent.
    painter_.draw_image(x + size->first / 2.0, y + size->second / 2.0, 1, 0, handle, true, false);
}

void OverlayPainter::draw_box(int x1, int y1, int x2, int y2, KitColor color, bool filled) {
    painter_.draw_box(x1, y1, x2, y2, color, filled);
}

void OverlayPainter::draw_line(int x1, int y1, int x2, int y2, KitColor color) {
    painter_.draw_line(x1, y1, x2, y2, color);
}

std::string OverlayPainter::key_label(const std::string& place) const {
    return ::key_label(place_of_name(place), window_key_at);
}
