// Little-endian fields read from a byte buffer, each checked against the buffer's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

using Bytes = std::span<const uint8_t>;

inline constexpr int kBitsPerByte = 8;

// Whether [offset, offset + length) lies inside a buffer of `size` bytes, without overflow.
inline bool range_inside(uint64_t offset, uint64_t length, uint64_t size) {
    return offset <= size && length <= size - offset;
}

inline std::optional<uint32_t> read_le(Bytes data, uint64_t offset, int width) {
    if (!range_inside(offset, static_cast<uint64_t>(width), data.size())) return std::nullopt;
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | data[offset + i];
    return value;
}

inline std::optional<uint16_t> read_u16(Bytes data, uint64_t offset) {
    auto v = read_le(data, offset, 2);
    return v ? std::optional<uint16_t>(static_cast<uint16_t>(*v)) : std::nullopt;
}
inline std::optional<uint32_t> read_u32(Bytes data, uint64_t offset) {
    return read_le(data, offset, 4);
}
inline std::optional<int32_t> read_i32(Bytes data, uint64_t offset) {
    auto v = read_le(data, offset, 4);
    return v ? std::optional<int32_t>(static_cast<int32_t>(*v)) : std::nullopt;
}

// Whether the bytes at `offset` are those of `tag` (a four-letter chunk name, a signature).
inline bool has_tag(Bytes data, uint64_t offset, std::string_view tag) {
    if (!range_inside(offset, tag.size(), data.size())) return false;
    for (size_t i = 0; i < tag.size(); ++i)
        if (data[offset + i] != static_cast<uint8_t>(tag[i])) return false;
    return true;
}
