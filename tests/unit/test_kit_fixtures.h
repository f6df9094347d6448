// Small pictures and sounds built in memory for the kit's tests, and a scratch folder.
#pragma once

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/media/picture.h"

namespace kit_fixtures {

using ByteVector = std::vector<uint8_t>;

// Appends the listed bytes in the order given.
inline void append(ByteVector& out, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) out.push_back(b);
}
// Writes the low 16 bits of `v` low byte first, so 0x1234 becomes 34 12; higher bits are dropped,
// and callers passing an `int` width or height rely on that.
inline void put_u16(ByteVector& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
// Writes the value as two little-endian halves, low half first, so 0x11223344 becomes 44 33 22 11.
inline void put_u32(ByteVector& out, uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}
// Copies the characters up to the terminating NUL but not the NUL itself, so "BM" adds exactly two
// bytes.
inline void put_text(ByteVector& out, const char* text) {
    for (; *text; ++text) out.push_back(static_cast<uint8_t>(*text));
}
// The bytes with the little-endian field of `width` bytes at `at` set to `value`.
inline ByteVector patched(ByteVector bytes, size_t at, uint32_t value, int width = 4) {
    // Works on its own copy of `bytes`, leaving the caller's vector untouched; `at` throws
    // std::out_of_range if the field runs past the end.
    for (int i = 0; i < width; ++i) bytes.at(at + i) = (value >> (8 * i)) & 0xFF;
    return bytes;
}

// A bitmap file. Rows are given top to bottom, unpadded; the builder pads them and stores
// them bottom-up unless `top_down`.
struct BmpLayout {
    // Picks the header form: 12 gives the core header with 16-bit fields and 3-byte palette
    // entries, 40 puts any masks after the header, and anything larger writes them inside it.
    uint32_t info_size = 40;
    int width = 0;
    int height = 0;
    bool top_down = false;
    uint16_t bits = 24;
    uint16_t planes = 1;
    uint32_t compression = 0;
    std::vector<uint32_t> masks;    // R, G, B (and A): after a 40-byte header, else inside it
    std::vector<uint32_t> palette;  // 0xRRGGBB
    // Written into the header as given, never worked out from `palette`, so a test can make it
    // disagree with the palette.
    uint32_t colours_used = 0;
    std::vector<ByteVector> rows;
};

// Lays out file header, info header, masks, palette and pixel rows in that order; sizes and
// offsets come from the layout, so a lying layout gives a file that lies the same way.
inline ByteVector build_bmp(const BmpLayout& s) {
    constexpr uint32_t kFileHeader = 14;
    const bool core = s.info_size == 12;
    // Masks sit after the header only with the 40-byte header, four bytes each; three masks give
    // 12 bytes.
    const uint32_t masks_after = s.info_size == 40 ? 4 * static_cast<uint32_t>(s.masks.size()) : 0;
    const uint32_t palette_bytes = static_cast<uint32_t>(s.palette.size()) * (core ? 3 : 4);
    // For a plain 24-bit picture with a 40-byte header this is 14 + 40 + 0 + 0 = 54.
    const uint32_t offset = kFileHeader + s.info_size + masks_after + palette_bytes;
    // Row bytes rounded up to a multiple of four: width 3 at 24 bits is 9 bytes, and (72 + 31) /
    // 32 * 4 gives 12, so 3 bytes of padding.
    const uint32_t stride = ((static_cast<uint32_t>(s.width) * s.bits + 31) / 32) * 4;

    ByteVector out;
    put_text(out, "BM");
    // The file size counts the rows actually given, not `height`.
    put_u32(out, offset + stride * static_cast<uint32_t>(s.rows.size()));
    put_u32(out, 0);
    put_u32(out, offset);
    put_u32(out, s.info_size);
    if (core) {
        put_u16(out, s.width);
        put_u16(out, s.height);
        put_u16(out, s.planes);
        put_u16(out, s.bits);
    } else {
        put_u32(out, static_cast<uint32_t>(s.width));
        // A top-down picture stores a negative height, written as its two's-complement 32-bit
        // value.
        put_u32(out, static_cast<uint32_t>(s.top_down ? -s.height : s.height));
        put_u16(out, s.planes);
        put_u16(out, s.bits);
        put_u32(out, s.compression);
        put_u32(out, stride * static_cast<uint32_t>(s.rows.size()));
        // Horizontal and vertical resolution, 2835 pixels per metre each.
        put_u32(out, 2835);
        put_u32(out, 2835);
        put_u32(out, s.colours_used);
        put_u32(out, 0);
        // Masks inside the header start right after the 40 bytes of fixed fields, and only when
        // the header is declared larger than 40.
        for (size_t i = 0; i < s.masks.size() && s.info_size > 40; ++i) put_u32(out, s.masks[i]);
        // Zero-fills the header out to its declared size, or cuts it there: a 108-byte header with
        // four masks is 14 + 40 + 16 = 70 bytes long before this and 122 after.
        out.resize(kFileHeader + s.info_size, 0);
        if (masks_after)
            for (uint32_t m : s.masks) put_u32(out, m);
    }
    // Palette entries go out as blue, green, red, plus a zero byte except in the core form.
    for (uint32_t c : s.palette) {
        out.push_back(c & 0xFF);
        out.push_back((c >> 8) & 0xFF);
        out.push_back((c >> 16) & 0xFF);
        if (!core) out.push_back(0);
    }
    for (size_t i = 0; i < s.rows.size(); ++i) {
        // Stored bottom-up unless `top_down`: with four rows, file row 0 is given row 3.
        ByteVector row = s.rows[s.top_down ? i : s.rows.size() - 1 - i];
        // Pads each row with zeros to the stride, or cuts a row that is longer.
        row.resize(stride, 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// A RIFF WAVE file with one fmt chunk and one data chunk, optionally after an odd-sized
// chunk that the reader must step over with its pad byte.
struct WavLayout {
    // The format tag; 1 is integer PCM.
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 48000;
    uint16_t bits = 16;
    bool extensible = false;
    bool odd_chunk_first = false;
    ByteVector data;
    std::optional<uint32_t> claimed_data_size;  // a header that lies
};

// The RIFF size is left at zero and filled in once the whole file is built.
inline ByteVector build_wav(const WavLayout& s) {
    ByteVector out;
    put_text(out, "RIFF");
    put_u32(out, 0);
    put_text(out, "WAVE");
    // A 3-byte chunk followed by its pad byte, so the next chunk starts at an even offset.
    if (s.odd_chunk_first) {
        put_text(out, "LIST");
        put_u32(out, 3);
        put_text(out, "abc");
        out.push_back(0);
    }
    // Bytes per frame: two channels of 16 bits give 4.
    const uint16_t align = s.channels * (s.bits / 8);
    put_text(out, "fmt ");
    put_u32(out, s.extensible ? 40 : 16);
    put_u16(out, s.extensible ? 0xFFFE : s.tag);
    put_u16(out, s.channels);
    put_u32(out, s.rate);
    // Byte rate, e.g. 48000 × 2 = 96000 for 16-bit mono.
    put_u32(out, s.rate * align);
    put_u16(out, align);
    put_u16(out, s.bits);
    // The extensible tail: 22 extra bytes, the valid bits, a zero channel mask, then a 16-byte
    // subformat whose first two bytes carry `tag` and whose other 14 are zero.
    if (s.extensible) {
        put_u16(out, 22);
        put_u16(out, s.bits);
        put_u32(out, 0);
        put_u16(out, s.tag);
        for (int i = 0; i < 14; ++i) out.push_back(0);
    }
    put_text(out, "data");
    put_u32(out, s.claimed_data_size.value_or(static_cast<uint32_t>(s.data.size())));
    out.insert(out.end(), s.data.begin(), s.data.end());
    // Odd-sized data gets a pad byte that the data size does not count.
    if (s.data.size() % 2) out.push_back(0);
    // RIFF's size covers everything after its own eight bytes of tag and size.
    return patched(out, 4, static_cast<uint32_t>(out.size() - 8));
}

// A PNG file through libpng. Rows are packed as the colour type and depth say.
struct PngLayout {
    int width = 0;
    int height = 0;
    int colour_type = PNG_COLOR_TYPE_RGB;
    int bit_depth = 8;
    bool interlaced = false;
    std::vector<ByteVector> rows;
    std::vector<png_color> palette;
    ByteVector palette_alpha;  // tRNS for a palette
};

// Encodes into `out` through a write callback rather than a file; `rows` must hold `height` rows
// packed for the colour type and depth.
inline ByteVector encode_png(const PngLayout& s) {
    ByteVector out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Each write appends to the vector passed as the io pointer; the flush callback is null.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t length) {
            auto* o = static_cast<ByteVector*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, s.width, s.height, s.bit_depth, s.colour_type,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.palette_alpha.empty())
        png_set_tRNS(png, info, s.palette_alpha.data(), static_cast<int>(s.palette_alpha.size()),
                     nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    // Copied because png_write_image takes pointers to writable rows and `s` is const.
    std::vector<ByteVector> copies = s.rows;
    for (auto& r : copies) rows.push_back(r.data());
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG file through libjpeg: `components` 1 (grey) or 3 (RGB) samples a pixel.
inline ByteVector encode_jpeg(int width, int height, int components, const ByteVector& pixels,
                              bool progressive) {
    // Compresses into a buffer that libjpeg allocates and grows, then copies it into a vector and
    // frees it.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Must follow in_color_space, since libjpeg's defaults are chosen from the input colour space.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Row start is scanline × width × components bytes: scanline 2 of a width-8 RGB picture
        // starts at byte 48.
        JSAMPROW row = const_cast<uint8_t*>(pixels.data()) +
                       static_cast<size_t>(info.next_scanline) * width * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    ByteVector out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// The RGBA of one pixel.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
// Indexes (y × width + x) × kRgbaBytes into the picture's bytes, with no bounds check; x 1, y 2 in
// a width-4 picture is pixel 9.
inline Rgba pixel_at(const Picture& p, int x, int y) {
    const uint8_t* q = &p.rgba[(static_cast<size_t>(y) * p.width + x) * kRgbaBytes];
    return {q[0], q[1], q[2], q[3]};
}
// gtest finds this by argument-dependent lookup and uses it to print an Rgba in failure messages.
inline void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}
// Every pixel of the picture against `expected`, row by row, top first.
inline void expect_pixels(const Picture& p, const std::vector<Rgba>& expected) {
    // ASSERT_EQ returns on a size mismatch, so the loop below never indexes past `expected`.
    ASSERT_EQ(expected.size(), static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            EXPECT_EQ(pixel_at(p, x, y), expected[y * p.width + x]) << "at " << x << "," << y;
}

// A folder of its own for one test, removed afterwards.
class ScratchDir {
public:
    // The process id keeps separate test processes apart, and the counter keeps successive folders
    // in one process apart.
    ScratchDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("garubondo-kit-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path_);
    }
    // The error_code overload keeps removal failures from throwing out of the destructor.
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }
    // Creates any subfolders the name contains and returns the full path of the written file.
    std::string write(const std::string& name, const ByteVector& bytes) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

// Reads a file under the GARUBONDO_FIXTURES folder's kit subfolder; a file that cannot be opened
// yields an empty vector.
inline ByteVector read_fixture(const std::string& name) {
    std::ifstream in(std::string(GARUBONDO_FIXTURES) + "/kit/" + name, std::ios::binary);
    return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kit_fixtures
