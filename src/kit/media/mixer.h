// The software mixer: every loaded sound with its play buffers, mixed into the device's
// stream. Shared by the audio callback and the game thread (one short lock per call), and
// drivable without a device. A sound is either a decoded clip or, when long, a stream that
// each play buffer decodes for itself as it plays.
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "kit/media/handle_table.h"
#include "kit/media/sound_clip.h"
#include "kit/media/sound_kind.h"
#include "kit/media/sound_stream.h"

// A sound may be played this many times at once at most (the game asks for 3).
inline constexpr int kMaxPlayBuffers = 64;

enum class PlayMode { Once, Loop };

class Mixer {
public:
    // A handle for the clip with `buffers` play buffers; -1 for an empty clip or a count
    // outside 1..kMaxPlayBuffers.
    // `kind` picks which of the player's volumes (set_kind_gain) the sound follows.
    int add_sound(SoundClip clip, int buffers, SoundKind kind = SoundKind::Effect);
    // A handle for a streamed sound: one stream per play buffer, opened now; -1 for a count
    // outside 1..kMaxPlayBuffers or a stream that cannot be opened.
    int add_stream(const StreamOpener& open, int buffers, SoundKind kind = SoundKind::Effect);
    // Either of the two above.
    int add(LoadedSound sound, int buffers, SoundKind kind = SoundKind::Effect);
    // A handle for a sound whose file comes later (fill): until then a play starts nothing.
    // -1 for a count outside 1..kMaxPlayBuffers.
    int add_arriving(int buffers, SoundKind kind = SoundKind::Effect);
    // The arrived sound of an add_arriving handle, with the volume already set; false for an
    // unknown handle or a stream that cannot be opened.
    bool fill(int handle, LoadedSound sound);

    // Each play takes the sound's next buffer in turn and starts it from the beginning,
    // cutting it off if it still sounds. False for an unknown handle.
    bool play(int handle, PlayMode mode);
    // Whether any buffer of the sound sounds.
    bool playing(int handle) const;
    // Silences every buffer of the sound.
    bool stop(int handle);
    // The volume (see volume_law.h) of every buffer, those sounding and later plays alike.
    bool set_volume(int handle, int volume);
    // The player's share (0 to 1) of every volume of the sounds of `kind`, on top of theirs.
    void set_kind_gain(SoundKind kind, float gain);

    // Adds every sounding buffer into `out` (interleaved stereo int16, `frames` frames),
    // clipping at full scale, and moves them on.
    void mix(int16_t* out, size_t frames);
    // Moves every sounding buffer on as mix would, with no output (no audio device).
    void advance(size_t frames);

private:
    struct Buffer {
        size_t position = 0;  // frames into the sound
        bool sounding = false;
        bool looping = false;
        std::unique_ptr<SoundStream> stream;  // a streamed sound's own decoding
    };
    struct Sound {
        SoundClip clip;
        float gain = 1.0f;
        SoundKind kind = SoundKind::Effect;
        std::vector<Buffer> buffers;
        size_t next_buffer = 0;
    };

    static bool buffer_count_allowed(int buffers);
    float gain_of(const Sound& sound) const {
        return sound.gain * kind_gains_[static_cast<int>(sound.kind)];
    }
    // A stream of its own for each buffer; false if one cannot be opened.
    static bool open_streams(const StreamOpener& open, std::vector<Buffer>& buffers);
    int add_locked(Sound sound);
    // Moves every buffer on by `frames`, adding its samples times the gain into `sum` if given.
    void run(float* sum, size_t frames);
    void run_clip(const Sound& sound, Buffer& buffer, float* sum, size_t frames);
    void run_stream(const Sound& sound, Buffer& buffer, float* sum, size_t frames);

    mutable std::mutex mutex_;
    HandleTable<Sound> sounds_;
    std::array<float, kSoundKinds> kind_gains_ = {1.0f, 1.0f, 1.0f};
    // Kept between calls: the audio callback should not allocate.
    std::vector<float> sum_;
    std::vector<int16_t> streamed_;
};
