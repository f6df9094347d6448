#include "kit/media/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

// Text and colour-profile chunks bigger than this are refused rather than inflated.
constexpr png_alloc_size_t kMaxAncillaryChunkBytes = 8u << 20;

struct PngSource {
    Bytes data;
    size_t offset = 0;
};

void read_from_memory(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (!range_inside(source->offset, length, source->data.size())) png_error(png, "truncated");
    std::memcpy(out, source->data.data() + source->offset, length);
    source->offset += length;
}

// libpng's own handlers print; ours stay quiet and leave through the jump buffer.
[[noreturn]] void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_warning(png_structp, png_const_charp) {}

// An error inside libpng comes back here by longjmp, so this function keeps nothing that
// needs destroying: the picture and the row list belong to the caller.
bool run_decoder(PngSource& source, Picture& picture, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, read_from_memory);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(png, kMaxAncillaryChunkBytes);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colour_type = png_get_color_type(png, info);
    const bool has_alpha =
        (colour_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, kOpaqueAlpha, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t{width} * kRgbaBytes) png_error(png, "layout");

    picture = make_picture(static_cast<int>(width), static_cast<int>(height), has_alpha);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = picture.rgba.data() + size_t{y} * width * kRgbaBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::optional<Picture> decode_png(Bytes data) {
    PngSource source{data};
    Picture picture;
    std::vector<png_bytep> rows;
    if (!run_decoder(source, picture, rows)) return std::nullopt;
    return picture;
}
