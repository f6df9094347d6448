// MPEG audio (MP3) from memory through libmpg123.
#pragma once

#include <optional>

#include "kit/media/byte_reader.h"
#include "kit/media/sound_clip.h"

std::optional<DecodedSound> decode_mp3(Bytes data);
