#include "kit/media/png_writer.h"

#include <png.h>

#include <vector>

namespace {
constexpr int kRgbBytes = 3;
}

bool write_png_file(const std::string& path, const Picture& picture) {
    if (!picture_side_allowed(picture.width) || !picture_side_allowed(picture.height) ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * kRgbaBytes)
        return false;
    std::vector<uint8_t> rgb;
    rgb.reserve(picture.rgba.size() / kRgbaBytes * kRgbBytes);
    for (size_t at = 0; at < picture.rgba.size(); at += kRgbaBytes)
        rgb.insert(rgb.end(), picture.rgba.begin() + at, picture.rgba.begin() + at + kRgbBytes);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}
