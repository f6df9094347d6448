// Any sound file of the game (WAV or MP3, told by its first bytes), ready for the mixer.
#pragma once

#include <optional>
#include <string>

#include "kit/media/byte_reader.h"
#include "kit/media/sound_clip.h"

enum class SoundFormat { Unknown, Wav, Mp3 };

SoundFormat detect_sound_format(Bytes data);
std::optional<SoundClip> decode_sound(Bytes data);
// Reads and decodes one file; nothing if it is missing, unreadable or not a sound.
std::optional<SoundClip> load_sound_file(const std::string& path);
