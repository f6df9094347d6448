/*
 * Decodes a BMP file held in memory into an RGBA picture. read_layout checks the headers and
 * records in a BmpLayout where and how the pixels lie. It refuses unknown header sizes,
 * compression other than none or bit fields, bad masks or palettes, and pixels beyond the data.
 * decode_bmp then fills output rows from the matching file rows, and decode_row turns each pixel
 * into RGBA through the palette, plain BGR bytes or the channel masks. Any failure gives nothing,
 * never part of a picture.
 */
#include "kit/media/bmp_decoder.h"

#include <array>
#include <bit>
#include <cstdlib>

namespace {

constexpr uint64_t kFileHeaderBytes = 14;
constexpr uint64_t kPixelOffsetField = 10;
constexpr uint64_t kInfoSizeField = kFileHeaderBytes;
// Field offsets in the file of the core header and of the Windows info headers.
constexpr uint64_t kCoreWidthField = 18, kCoreHeightField = 20, kCorePlanesField = 22,
                   kCoreBitsField = 24;
constexpr uint64_t kInfoWidthField = 18, kInfoHeightField = 22, kInfoPlanesField = 26,
                   kInfoBitsField = 28, kInfoCompressionField = 30, kInfoColoursUsedField = 46;
constexpr uint64_t kMaskBytes = 4;

// Sizes of the info header versions: the old core header, then the Windows ones.
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kInfoRgbMasksHeaderBytes = 52;
constexpr uint32_t kInfoRgbaMasksHeaderBytes = 56;
constexpr uint32_t kV4HeaderBytes = 108;
constexpr uint32_t kV5HeaderBytes = 124;

constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionBitfields = 3;

constexpr int kCorePaletteEntryBytes = 3;  // B, G, R
constexpr int kInfoPaletteEntryBytes = 4;  // B, G, R, unused
constexpr int kMaxPaletteBits = 8;
constexpr int kRowAlignmentBits = 32;
// Used for 16-bit pixels without bit fields: five bits each of red, green and blue, with the top
// bit unused.
constexpr uint32_t kDefault16RedMask = 0x7C00, kDefault16GreenMask = 0x03E0,
                   kDefault16BlueMask = 0x001F;

enum Channel { Red, Green, Blue, Alpha, ChannelCount };

// One colour channel held under a bit mask of a 16 or 32-bit pixel.
struct MaskChannel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    // A zero mask is accepted as an absent channel; otherwise its set bits must form one run.
    // 0x7C00 gives shift 10 and max 0x1F. 0x0500 leaves max 5, and 5 & 6 is nonzero, so it is
    // refused.
    static std::optional<MaskChannel> from(uint32_t mask) {
        MaskChannel c;
        c.mask = mask;
        if (mask == 0) return c;
        c.shift = std::countr_zero(mask);
        c.max = mask >> c.shift;
        if ((c.max & (c.max + 1)) != 0) return std::nullopt;  // not one run of ones
        return c;
    }
    uint8_t value(uint32_t pixel) const {
        if (mask == 0) return 0;
        const uint64_t v = (pixel & mask) >> shift;
        // Scales 0..max to 0..kChannelMax, rounding to nearest. Because max/2 is below max, max
        // itself maps exactly to kChannelMax and 0 maps to 0.
        return static_cast<uint8_t>((v * kChannelMax + max / 2) / max);
    }
};

struct BmpLayout {
    int width = 0;
    int height = 0;
    bool top_down = false;
    int bits = 0;
    uint32_t compression = kCompressionRgb;
    uint64_t palette_offset = 0;
    uint32_t palette_entries = 0;
    int palette_entry_bytes = 0;
    std::array<MaskChannel, ChannelCount> masks{};
    uint64_t pixel_offset = 0;
    uint64_t stride = 0;
};

bool bits_allowed(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool info_size_known(uint32_t size) {
    return size == kCoreHeaderBytes || size == kInfoHeaderBytes ||
           size == kInfoRgbMasksHeaderBytes || size == kInfoRgbaMasksHeaderBytes ||
           size == kV4HeaderBytes || size == kV5HeaderBytes;
}

// Reads the red, green, blue (and, if `with_alpha`, alpha) masks stored from `offset` on.
bool read_masks(Bytes data, uint64_t offset, bool with_alpha, int bits, BmpLayout& layout) {
    const int count = with_alpha ? ChannelCount : Alpha;
    uint32_t seen = 0;
    for (int c = 0; c < count; ++c) {
        const auto mask = read_u32(data, offset + kMaskBytes * c);
        if (!mask) return false;
        // A mask may not reach past the pixel's bits. The test is skipped at 32 bits, where
        // shifting a uint32_t by 32 is undefined.
        if (bits < 32 && (*mask >> bits) != 0) return false;
        if ((*mask & seen) != 0) return false;  // channels may not share bits
        seen |= *mask;
        const auto channel = MaskChannel::from(*mask);
        // Red, green and blue must each have a mask; only alpha may be zero.
        if (!channel || (c != Alpha && channel->mask == 0)) return false;
        layout.masks[c] = *channel;
    }
    return true;
}

std::optional<BmpLayout> read_layout(Bytes data) {
    if (!has_tag(data, 0, "BM")) return std::nullopt;
    const auto pixel_offset = read_u32(data, kPixelOffsetField);
    const auto info_size = read_u32(data, kInfoSizeField);
    if (!pixel_offset || !info_size || !info_size_known(*info_size)) return std::nullopt;
    const uint64_t info_end = kFileHeaderBytes + *info_size;
    // Every header field read below ends at or before info_end, which is why the unchecked
    // dereferences that follow stay in bounds.
    if (!range_inside(0, info_end, data.size())) return std::nullopt;

    BmpLayout layout;
    int64_t width, height;
    uint16_t planes, bits;
    uint32_t colours_used = 0;
    if (*info_size == kCoreHeaderBytes) {
        width = *read_u16(data, kCoreWidthField);
        height = *read_u16(data, kCoreHeightField);
        planes = *read_u16(data, kCorePlanesField);
        bits = *read_u16(data, kCoreBitsField);
        layout.palette_entry_bytes = kCorePaletteEntryBytes;
    } else {
        width = *read_i32(data, kInfoWidthField);
        height = *read_i32(data, kInfoHeightField);
        planes = *read_u16(data, kInfoPlanesField);
        bits = *read_u16(data, kInfoBitsField);
        layout.compression = *read_u32(data, kInfoCompressionField);
        colours_used = *read_u32(data, kInfoColoursUsedField);
        layout.palette_entry_bytes = kInfoPaletteEntryBytes;
    }
    if (planes != 1 || !bits_allowed(bits)) return std::nullopt;
    if (!picture_side_allowed(width) || !picture_side_allowed(std::llabs(height)))
        return std::nullopt;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(std::llabs(height));
    // A negative height marks rows stored top first; otherwise the file's first row is the
    // picture's bottom.
    layout.top_down = height < 0;
    layout.bits = bits;

    uint64_t after_header = info_end;
    if (layout.compression == kCompressionBitfields) {
        if (bits != 16 && bits != 32) return std::nullopt;
        // A 40-byte header keeps its three masks right after it, so they push back the palette and
        // pixels. Larger headers hold them inside, at the same offset.
        const bool masks_follow = *info_size == kInfoHeaderBytes;
        const bool with_alpha = *info_size >= kInfoRgbaMasksHeaderBytes;
        const uint64_t masks_at = masks_follow ? info_end : kFileHeaderBytes + kInfoHeaderBytes;
        if (!read_masks(data, masks_at, with_alpha, bits, layout)) return std::nullopt;
        if (masks_follow) after_header += kMaskBytes * Alpha;
    } else if (layout.compression != kCompressionRgb) {
        return std::nullopt;
    } else if (bits == 16) {
        layout.masks[Red] = *MaskChannel::from(kDefault16RedMask);
        layout.masks[Green] = *MaskChannel::from(kDefault16GreenMask);
        layout.masks[Blue] = *MaskChannel::from(kDefault16BlueMask);
    }

    uint64_t palette_end = after_header;
    if (bits <= kMaxPaletteBits) {
        const uint32_t most = 1u << bits;
        // A colours-used count of 0 means the full 2^bits palette. A count larger than the bits
        // can index is refused, such as 300 at 8 bits.
        layout.palette_entries = colours_used == 0 ? most : colours_used;
        if (layout.palette_entries > most) return std::nullopt;
        layout.palette_offset = after_header;
        palette_end += uint64_t{layout.palette_entries} * layout.palette_entry_bytes;
    }
    layout.pixel_offset = *pixel_offset;
    if (layout.pixel_offset < palette_end) return std::nullopt;

    const uint64_t row_bits = uint64_t{static_cast<uint32_t>(layout.width)} * bits;
    // Row bytes are rounded up to whole 32-bit words: width 5 at 24 bits is 120 bits, padded to
    // 128, a 16-byte stride.
    layout.stride =
        (row_bits + kRowAlignmentBits - 1) / kRowAlignmentBits * (kRowAlignmentBits / kBitsPerByte);
    // With the whole pixel block inside the data, decode_row can index rows without bounds checks.
    if (!range_inside(layout.pixel_offset, layout.stride * layout.height, data.size()))
        return std::nullopt;
    return layout;
}

// Bitmaps store a colour as blue, green, red.
void put_bgr(Bytes data, uint64_t at, uint8_t* out) {
    // out[Red] takes data[at + 2] and out[Blue] takes data[at]. The enum's order Red, Green, Blue
    // is what makes Blue - c the reversing index.
    for (int c = Red; c <= Blue; ++c) out[c] = data[at + Blue - c];
}

// Writes the pixels of one file row into `out` (width RGBA pixels). False on a bad index.
bool decode_row(Bytes data, const BmpLayout& layout, uint64_t row_start, uint8_t* out) {
    const bool palette = layout.bits <= kMaxPaletteBits;
    // 24-bit pixels, and 32-bit ones without bit fields, are raw blue, green, red bytes. A 32-bit
    // pixel's fourth byte is ignored and alpha stays opaque.
    const bool plain_bgr =
        layout.bits == 24 || (layout.bits == 32 && layout.compression == kCompressionRgb);
    const int pixel_bytes = layout.bits / kBitsPerByte;
    for (uint64_t x = 0; x < static_cast<uint64_t>(layout.width); ++x, out += kRgbaBytes) {
        out[Alpha] = kOpaqueAlpha;
        if (palette) {
            const uint64_t bit = x * layout.bits;
            // Packed pixels fill each byte from its top bits. At 4 bits, x = 2 is bit 8, byte 1
            // shifted right 4 (the high nibble), and x = 3 is byte 1 shifted by 0 (the low
            // nibble).
            const int shift = kBitsPerByte - layout.bits - static_cast<int>(bit % kBitsPerByte);
            const uint32_t index =
                (data[row_start + bit / kBitsPerByte] >> shift) & ((1u << layout.bits) - 1);
            // A palette shorter than 2^bits can still be indexed past its end by the pixel bits,
            // so such an index fails the whole decode.
            if (index >= layout.palette_entries) return false;
            const uint64_t entry =
                layout.palette_offset + uint64_t{index} * layout.palette_entry_bytes;
            put_bgr(data, entry, out);
        } else if (plain_bgr) {
            put_bgr(data, row_start + x * pixel_bytes, out);
        } else {
            const uint32_t pixel = *read_le(data, row_start + x * pixel_bytes, pixel_bytes);
            for (int c = Red; c < ChannelCount; ++c)
                if (layout.masks[c].mask != 0) out[c] = layout.masks[c].value(pixel);
        }
    }
    return true;
}

}  // namespace

std::optional<Picture> decode_bmp(Bytes data) {
    const auto layout = read_layout(data);
    if (!layout) return std::nullopt;
    Picture picture = make_picture(layout->width, layout->height, layout->masks[Alpha].mask != 0);
    const size_t out_stride = static_cast<size_t>(layout->width) * kRgbaBytes;
    for (int y = 0; y < layout->height; ++y) {
        // Bottom-up files hold the picture's last row first: output row 0 comes from file row
        // height - 1.
        const int file_row = layout->top_down ? y : layout->height - 1 - y;
        const uint64_t row_start = layout->pixel_offset + layout->stride * file_row;
        if (!decode_row(data, *layout, row_start, picture.rgba.data() + out_stride * y))
            return std::nullopt;
    }
    return picture;
}
