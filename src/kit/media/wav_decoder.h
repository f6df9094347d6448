// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32 or 64-bit float, mono or stereo,
// any rate. Chunks are walked one by one and every size is checked against the file.
#pragma once

#include <optional>

#include "kit/media/byte_reader.h"
#include "kit/media/sound_clip.h"

std::optional<DecodedSound> decode_wav(Bytes data);
