/*
 * Reads a window's whole picture from the X server into an XImage, on a display connection of its
 * own that lives as long as the object. Each take frees the last image and fetches a new one, and
 * at reads one pixel of it, scaling each colour channel to 0..255 by the image's masks.
 */
#include "window_picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct WindowPicture::Connection {
    Display* display = nullptr;
    XImage* image = nullptr;
};

namespace {

// A channel of a TrueColor pixel, scaled to 0..255, by its mask.
int channel(unsigned long pixel, unsigned long mask) {
    // With a zero mask the search for its lowest set bit below would never end.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long top = mask >> shift;
    // For a mask of 0xF800, shift is 11 and top is 31, so a field of 31 gives 255 and a field of
    // 16 gives 131.
    return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
}

}  // namespace

WindowPicture::WindowPicture() : x_(std::make_unique<Connection>()) {
    x_->display = XOpenDisplay(nullptr);
}

WindowPicture::~WindowPicture() {
    if (x_->image) XDestroyImage(x_->image);
    if (x_->display) XCloseDisplay(x_->display);
}

bool WindowPicture::take(unsigned long window) {
    if (!x_->display || !window) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x_->display, window, &attributes)) return false;
    // When XGetImage fails, image stays null and at reports every pixel as black.
    if (x_->image) XDestroyImage(x_->image);
    x_->image = XGetImage(x_->display, window, 0, 0, attributes.width, attributes.height,
                          AllPlanes, ZPixmap);
    return x_->image != nullptr;
}

Rgb WindowPicture::at(int x, int y) const {
    XImage* image = x_->image;
    // With no picture, or outside it, the pixel is Rgb{}, which counts as black.
    if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return {};
    const unsigned long pixel = XGetPixel(image, x, y);
    return {channel(pixel, image->red_mask), channel(pixel, image->green_mask),
            channel(pixel, image->blue_mask)};
}
