// Windows bitmaps: 1, 4 and 8-bit palettes, 16, 24 and 32-bit pixels, bottom-up or top-down,
// uncompressed or with bit-field masks. Every header field is checked before a pixel is read.
#pragma once

#include <optional>

#include "kit/media/byte_reader.h"
#include "kit/media/picture.h"

std::optional<Picture> decode_bmp(Bytes data);
