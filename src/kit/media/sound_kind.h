// Which of the player's three volumes a sound follows: music, the gag's voice, or the effects.
#pragma once

#include <string_view>

enum class SoundKind { Effect, Music, Voice };
inline constexpr int kSoundKinds = 3;

// By the sound's file name: the music files are named bgm_*, the voices *_voice_*; any other
// sound is an effect.
SoundKind sound_kind_of(std::string_view path);
