// The PNG and JPEG decoders through their libraries, the format told by the bytes, and the
// refusal of damaged, lying or oversized files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <random>

#include "kit/media/picture_decoder.h"
#include "test_kit_fixtures.h"

namespace {

using namespace kit_fixtures;

struct GoodPng {
    const char* name;
    PngLayout layout;
    std::vector<Rgba> expected;
    bool has_alpha;
};

void PrintTo(const GoodPng& c, std::ostream* os) { *os << c.name; }

PngLayout png_spec(int width, int height, int colour_type, int depth, std::vector<ByteVector> rows) {
    PngLayout s;
    s.width = width;
    s.height = height;
    s.colour_type = colour_type;
    s.bit_depth = depth;
    s.rows = std::move(rows);
    return s;
}

PngLayout palette_with_transparency() {
    // At 2 bits a pixel the single byte 00 01 10 00 holds palette indices 0, 1 and 2 followed by
    // two padding bits, so the row reads red, green, blue.
    PngLayout s = png_spec(3, 1, PNG_COLOR_TYPE_PALETTE, 2, {{0b00011000}});
    s.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // Only the first two palette entries get an alpha (0 and 200); PNG treats entries past the end
    // of this list as opaque, which is why the blue pixel is expected with alpha 255.
    s.palette_alpha = {0, 200};
    return s;
}

PngLayout interlaced_rgb() {
    PngLayout s = png_spec(3, 3, PNG_COLOR_TYPE_RGB, 8, {});
    for (int y = 0; y < 3; ++y) {
        ByteVector row;
        // Pixel (x, y) is (100x, 100y, 7), so every pixel differs and one put in the wrong place
        // by the interlace passes shows up as a wrong value; e.g. (2, 1) is (200, 100, 7).
        for (int x = 0; x < 3; ++x) append(row, {uint8_t(x * 100), uint8_t(y * 100), 7});
        s.rows.push_back(row);
    }
    // Interlaced PNG stores the image in seven passes; the decoder must put them back in the plain
    // row order that interlaced_expected lists.
    s.interlaced = true;
    return s;
}

std::vector<Rgba> interlaced_expected() {
    std::vector<Rgba> e;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) e.push_back({x * 100, y * 100, 7, 255});
    return e;
}

class PngDecodes : public ::testing::TestWithParam<GoodPng> {};

TEST_P(PngDecodes, ExpandedToRgba8) {
    const GoodPng& c = GetParam();
    // The file is built in memory by encode_png and decoded straight from bytes; whatever the
    // colour type or depth, the result is checked as 8-bit RGBA.
    const auto picture = decode_picture(encode_png(c.layout));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, c.layout.width);
    ASSERT_EQ(picture->height, c.layout.height);
    EXPECT_EQ(picture->has_alpha, c.has_alpha);
    expect_pixels(*picture, c.expected);
}

// Worked cases: 1-bit grey expands 1 to 255 and 0 to 0; 16-bit keeps the high byte of each sample
// (0x1234 gives 0x12); grey with alpha copies the grey into all three colour channels. The lambda
// names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngDecodes,
    ::testing::Values(GoodPng{"rgb8",
                              png_spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 250, 251, 252}}),
                              {{1, 2, 3, 255}, {250, 251, 252, 255}},
                              false},
                      GoodPng{"rgba8",
                              png_spec(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {{9, 8, 7, 6}}),
                              {{9, 8, 7, 6}},
                              true},
                      GoodPng{"rgb16_strips_to_high_bytes",
                              png_spec(1, 1, PNG_COLOR_TYPE_RGB, 16,
                                       {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF}}),
                              {{0x12, 0xAB, 0xFF, 255}},
                              false},
                      GoodPng{"grey1",
                              png_spec(3, 1, PNG_COLOR_TYPE_GRAY, 1, {{0b10100000}}),
                              {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}},
                              false},
                      GoodPng{"grey_alpha8",
                              png_spec(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{50, 60}}),
                              {{50, 50, 50, 60}},
                              true},
                      GoodPng{"palette2_with_transparency",
                              palette_with_transparency(),
                              {{255, 0, 0, 0}, {0, 255, 0, 200}, {0, 0, 255, 255}},
                              true},
                      GoodPng{"interlaced_rgb8", interlaced_rgb(), interlaced_expected(), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A valid 2 x 1 8-bit RGB PNG, the base that the refusal tests damage or patch.
ByteVector small_png() {
    return encode_png(png_spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6}}));
}

// The same file with its header claiming width x height, its checksum made right again.
ByteVector png_claiming(uint32_t width, uint32_t height) {
    // The offsets follow the PNG layout: an 8-byte signature, IHDR's 4-byte length, its type at
    // 12, width at 16 and height at 20, 13 data bytes in all, and its CRC at 29.
    ByteVector b = small_png();
    constexpr size_t kIhdrType = 12, kWidth = 16, kHeight = 20, kCrc = 29;
    for (int i = 0; i < 4; ++i) {
        // Written most significant byte first, as PNG stores integers: a width of 4097 =
        // 0x00001001 gives 00 00 10 01.
        b[kWidth + i] = (width >> (24 - 8 * i)) & 0xFF;
        b[kHeight + i] = (height >> (24 - 8 * i)) & 0xFF;
    }
    // The CRC covers the chunk type and data, 4 + 13 = 17 bytes, so the decoder meets a header
    // whose checksum holds and only its sizes are wrong.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, &b[kIhdrType], 17));
    for (int i = 0; i < 4; ++i) b[kCrc + i] = (crc >> (24 - 8 * i)) & 0xFF;
    return b;
}

TEST(PngRefuses, DamagedOrLyingFiles) {
    ByteVector cut = small_png();
    cut.resize(cut.size() / 2);
    ByteVector end_cut = small_png();
    end_cut.resize(end_cut.size() - 6);  // inside the closing chunk
    ByteVector bad_crc = small_png();
    bad_crc[bad_crc.size() - 20] ^= 0x55;  // inside the image data
    const ByteVector whole = small_png();
    // Just the 8-byte PNG signature with nothing after it.
    const ByteVector signature(whole.begin(), whole.begin() + 8);
    // The size lies: 100000 x 100000 far exceeds the data, a zero width is invalid PNG, and
    // 0x7FFFFFFF is the widest PNG allows but beyond the decoder's side limit.
    for (const auto& bytes : {cut, end_cut, bad_crc, signature, png_claiming(100000, 100000),
                              png_claiming(0, 1), png_claiming(0x7FFFFFFF, 1)})
        EXPECT_FALSE(decode_picture(bytes));
    EXPECT_TRUE(decode_picture(png_claiming(2, 1)));  // the patching itself is sound
}

TEST(PngSize, FourThousandNinetySixIsTheLargestSide) {
    // A one-row 8-bit grey image of the given width, every byte 9.
    auto wide = [](int width) {
        return encode_png(png_spec(width, 1, PNG_COLOR_TYPE_GRAY, 8, {ByteVector(width, 9)}));
    };
    // The limit is inclusive: 4096 wide decodes, one more is refused.
    EXPECT_TRUE(decode_picture(wide(4096)));
    EXPECT_FALSE(decode_picture(wide(4097)));
}

// 16 x 8: left half red, right half blue.
ByteVector halves_rgb() {
    // Packed RGB, 3 bytes a pixel, row after row: 16 x 8 x 3 = 384 bytes.
    ByteVector pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            append(pixels, x < 8 ? std::initializer_list<uint8_t>{255, 0, 0}
                                 : std::initializer_list<uint8_t>{0, 0, 255});
    return pixels;
}

void expect_near(const Rgba& got, const Rgba& want) {
    // JPEG is lossy, so colour channels may drift by up to 12 levels; alpha is checked exactly,
    // since JPEG carries none and the picture must be opaque.
    constexpr int kJpegTolerance = 12;
    EXPECT_NEAR(got.r, want.r, kJpegTolerance);
    EXPECT_NEAR(got.g, want.g, kJpegTolerance);
    EXPECT_NEAR(got.b, want.b, kJpegTolerance);
    EXPECT_EQ(got.a, 255);
}

TEST(JpegDecodes, BaselineAndProgressiveAlike) {
    for (bool progressive : {false, true}) {
        const auto picture = decode_picture(encode_jpeg(16, 8, 3, halves_rgb(), progressive));
        ASSERT_TRUE(picture) << progressive;
        EXPECT_EQ(picture->width, 16);
        EXPECT_EQ(picture->height, 8);
        EXPECT_FALSE(picture->has_alpha);
        // The sampled pixels lie well inside each half, away from the colour edge at x = 8 where
        // compression blurs the values.
        expect_near(pixel_at(*picture, 2, 3), {255, 0, 0, 255});
        expect_near(pixel_at(*picture, 13, 5), {0, 0, 255, 255});
    }
}

TEST(JpegDecodes, GreyBecomesEqualChannels) {
    // A one-component 8 x 8 JPEG, every value 100; the decoded grey must appear in r, g and b
    // alike.
    const auto picture = decode_picture(encode_jpeg(8, 8, 1, ByteVector(64, 100), false));
    ASSERT_TRUE(picture);
    expect_near(pixel_at(*picture, 4, 4), {100, 100, 100, 255});
}

// A progressive file with one scan per coefficient and component: 190 scans.
ByteVector jpeg_with_many_scans() {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg reports errors through err, so it is set before jpeg_create_compress.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output itself and fills in buffer and size when
    // compression finishes; the buffer is released with std::free below.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 8;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it comes after it, and it resets scan_info, so
    // the custom scan list is set only afterwards.
    jpeg_set_defaults(&info);
    std::vector<jpeg_scan_info> scans;
    // First scan: the DC coefficient (Ss = Se = 0) of all three components together; the fields
    // are component count, component indices, Ss, Se, Ah, Al.
    scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int component = 0; component < 3; ++component)
        for (int k = 1; k < 64; ++k) scans.push_back({1, {component, 0, 0, 0}, k, k, 0, 0});
    // libjpeg keeps only the pointer, so scans must stay alive until compression finishes, which
    // it does within this function.
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&info, TRUE);
    const ByteVector pixels = halves_rgb();
    while (info.next_scanline < info.image_height) {
        // A row is 16 pixels of 3 bytes, so scanline n starts at byte 48n; libjpeg takes a
        // non-const row pointer for input it only reads.
        JSAMPROW row = const_cast<uint8_t*>(pixels.data()) + info.next_scanline * 16 * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Copied out before the compressor is destroyed and its buffer freed.
    ByteVector out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

TEST(JpegRefuses, DamagedOrOversizedFiles) {
    const ByteVector good = encode_jpeg(16, 8, 3, halves_rgb(), false);
    ByteVector cut = good;
    cut.resize(good.size() * 2 / 3);
    // 0xFF 0xD8 is the JPEG start-of-image marker, so these bytes look like a JPEG from the front
    // but hold a whole PNG.
    ByteVector png_inside{0xFF, 0xD8};
    const ByteVector png = small_png();
    png_inside.insert(png_inside.end(), png.begin(), png.end());
    // 20 bytes hold only the start of the header and no image.
    ByteVector header_only(good.begin(), good.begin() + 20);
    // The last case is a 4097 x 1 grey JPEG, one pixel over the side limit that PNG files meet as
    // well.
    for (const auto& bytes : {cut, png_inside, header_only, jpeg_with_many_scans(),
                              encode_jpeg(4097, 1, 1, ByteVector(4097, 5), false)})
        EXPECT_FALSE(decode_picture(bytes));
}

TEST(PictureFormat, IsToldByTheBytesNotTheName) {
    EXPECT_EQ(detect_picture_format(small_png()), PictureFormat::Png);
    EXPECT_EQ(detect_picture_format(encode_jpeg(8, 8, 1, ByteVector(64, 1), false)),
              PictureFormat::Jpeg);
    // 'B', 'M' alone is enough to count as BMP, while a GIF signature and empty input are both
    // unknown.
    EXPECT_EQ(detect_picture_format(ByteVector{'B', 'M', 0}), PictureFormat::Bmp);
    EXPECT_EQ(detect_picture_format(ByteVector{'G', 'I', 'F', '8', '9', 'a'}),
              PictureFormat::Unknown);
    EXPECT_EQ(detect_picture_format(ByteVector{}), PictureFormat::Unknown);

    ScratchDir dir;
    // Named .jpg but holding PNG bytes, it loads as the PNG; pixel (1, 0) is the second RGB
    // triple, 4, 5, 6.
    const auto as_jpeg = load_picture_file(dir.write("really_a_png.jpg", small_png()));
    ASSERT_TRUE(as_jpeg);
    EXPECT_EQ(pixel_at(*as_jpeg, 1, 0), (Rgba{4, 5, 6, 255}));
}

TEST(PictureFile, MissingEmptyOrRandomFilesGiveNothing) {
    ScratchDir dir;
    // A fixed seed gives the same 512 noise bytes every run.
    std::mt19937 engine(7);
    ByteVector noise(512);
    for (auto& b : noise) b = static_cast<uint8_t>(engine());
    EXPECT_FALSE(load_picture_file(dir.path() + "/absent.png"));
    EXPECT_FALSE(load_picture_file(dir.write("empty.bmp", {})));
    EXPECT_FALSE(load_picture_file(dir.write("noise.png", noise)));
    // A directory path rather than a file must also give nothing.
    EXPECT_FALSE(load_picture_file(dir.path()));  // a folder
}

}  // namespace
