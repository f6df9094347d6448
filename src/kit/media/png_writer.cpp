#include "kit/media/png_writer.h"

#include <png.h>

#include <string_view>
#include <vector>

#include "platform/platform.h"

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
    // Encoded in memory and written as every whole file is (write_whole_file): libpng's own
    // file writing opens the path in the system's narrow encoding, and would open a FIFO there.
    std::vector<uint8_t> png(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = png.size();
    const bool encoded =
        png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!encoded) return false;
    std::string reason;
    return write_whole_file(
        path, std::string_view(reinterpret_cast<const char*>(png.data()), size), reason);
}
