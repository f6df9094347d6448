// PNG pictures through libpng, every colour type and depth expanded to RGBA8.
#pragma once

#include <optional>

#include "kit/media/byte_reader.h"
#include "kit/media/picture.h"

std::optional<Picture> decode_png(Bytes data);
