// JPEG pictures through libjpeg-turbo, baseline or progressive, colour or grey.
#pragma once

#include <optional>

#include "kit/media/byte_reader.h"
#include "kit/media/picture.h"

std::optional<Picture> decode_jpeg(Bytes data);
