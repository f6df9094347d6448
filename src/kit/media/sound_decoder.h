// Any sound file of the game (WAV or MP3, told by its first bytes), ready for the mixer.
#pragma once

#include <optional>
#include <string>

#include "kit/media/byte_reader.h"
#include "kit/media/sound_clip.h"
#include "kit/media/sound_stream.h"

enum class SoundFormat { Unknown, Wav, Mp3 };

SoundFormat detect_sound_format(Bytes data);
std::optional<SoundClip> decode_sound(Bytes data);
// Reads and decodes one file whole; nothing if it is missing, unreadable or not a sound.
std::optional<SoundClip> load_sound_file(const std::string& path);
// Reads one file for playing: a WAV is decoded whole; an MP3 is kept compressed and decoded
// as it plays (after a check that it starts as a sound), which spares the memory of the
// decoded sound and the time of decoding it before the first frame. Nothing if the file is
// missing, unreadable or not a sound.
std::optional<LoadedSound> load_playable_sound(const std::string& path);
