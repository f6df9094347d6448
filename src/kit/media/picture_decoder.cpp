/*
 * Chooses a decoder from the file's first bytes, never its name: the PNG, JPEG and BMP signatures
 * are tried in that order, and the matching decoder's result is returned as it is. Unknown data or
 * a file that cannot be read gives nothing.
 */
#include "kit/media/picture_decoder.h"

#include "kit/media/asset_file.h"
#include "kit/media/bmp_decoder.h"
#include "kit/media/jpeg_decoder.h"
#include "kit/media/png_decoder.h"

namespace {
constexpr std::string_view kBmpSignature = "BM";
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";
}  // namespace

// has_tag checks bounds, so data shorter than a signature just fails to match, and empty data
// comes out Unknown.
PictureFormat detect_picture_format(Bytes data) {
    if (has_tag(data, 0, kPngSignature)) return PictureFormat::Png;
    if (has_tag(data, 0, kJpegSignature)) return PictureFormat::Jpeg;
    if (has_tag(data, 0, kBmpSignature)) return PictureFormat::Bmp;
    return PictureFormat::Unknown;
}

std::optional<Picture> decode_picture(Bytes data) {
    switch (detect_picture_format(data)) {
        case PictureFormat::Bmp: return decode_bmp(data);
        case PictureFormat::Png: return decode_png(data);
        case PictureFormat::Jpeg: return decode_jpeg(data);
        case PictureFormat::Unknown: break;
    }
    return std::nullopt;
}

std::optional<Picture> load_picture_file(const std::string& path) {
    const auto bytes = read_asset_file(path);
    if (!bytes) return std::nullopt;
    return decode_picture(*bytes);
}
