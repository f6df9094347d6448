/*
 * Sorts a sound into music, voice or effect by its file name alone, the part after the last slash
 * or backslash.
 */
#include "kit/media/sound_kind.h"

SoundKind sound_kind_of(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.starts_with("bgm_")) return SoundKind::Music;
    if (name.find("_voice_") != std::string_view::npos) return SoundKind::Voice;
    return SoundKind::Effect;
}
