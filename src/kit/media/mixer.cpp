/*
 * Keeps every sound in a handle table behind one mutex, so the game thread (add, fill, play, stop,
 * volumes) and the audio callback (mix, advance) each hold it for one call. mix widens the device
 * buffer into a float sum, run walks every sounding buffer of every sound, and run_clip or
 * run_stream adds its samples times the sound's gain and its kind's gain, then moving the buffer
 * on. advance takes the same path with no sum, so positions still move and stream ends are still
 * found.
 */
#include "kit/media/mixer.h"

#include <algorithm>

#include "kit/media/volume_law.h"

namespace {

// `frames` counts stereo frames, so the loop covers frames * kDeviceChannels interleaved samples;
// it adds rather than stores, so every sounding buffer piles into the same sum.
void add_scaled(float* to, const int16_t* from, size_t frames, float gain) {
    for (size_t i = 0; i < frames * kDeviceChannels; ++i) to[i] += from[i] * gain;
}

}  // namespace

bool Mixer::buffer_count_allowed(int buffers) { return buffers >= 1 && buffers <= kMaxPlayBuffers; }

// Stops at the first stream that will not open; the streams opened before it are dropped with the
// vector when the caller returns -1 or false.
bool Mixer::open_streams(const StreamOpener& open, std::vector<Buffer>& buffers) {
    for (Buffer& buffer : buffers)
        if (!(buffer.stream = open())) return false;
    return true;
}

int Mixer::add_locked(Sound sound) {
    std::lock_guard lock(mutex_);
    return sounds_.add(std::move(sound));
}

// An empty clip must be refused here: play reads a clip of zero frames with no stream as a sound
// not yet arrived and would start nothing.
int Mixer::add_sound(SoundClip clip, int buffers, SoundKind kind) {
    if (clip.frames() == 0 || !buffer_count_allowed(buffers)) return kNoHandle;
    Sound sound;
    sound.kind = kind;
    sound.clip = std::move(clip);
    sound.buffers.resize(buffers);
    return add_locked(std::move(sound));
}

int Mixer::add_stream(const StreamOpener& open, int buffers, SoundKind kind) {
    if (!open || !buffer_count_allowed(buffers)) return kNoHandle;
    Sound sound;
    sound.kind = kind;
    sound.buffers.resize(buffers);
    if (!open_streams(open, sound.buffers)) return kNoHandle;
    return add_locked(std::move(sound));
}

int Mixer::add(LoadedSound sound, int buffers, SoundKind kind) {
    if (auto* clip = std::get_if<SoundClip>(&sound))
        return add_sound(std::move(*clip), buffers, kind);
    return add_stream(std::get<StreamOpener>(sound), buffers, kind);
}

// The sound has neither clip nor streams, so play skips it until fill puts them in; gain and kind
// are set now and survive the fill.
int Mixer::add_arriving(int buffers, SoundKind kind) {
    if (!buffer_count_allowed(buffers)) return kNoHandle;
    Sound sound;
    sound.kind = kind;
    sound.buffers.resize(buffers);
    return add_locked(std::move(sound));
}

// The buffer count is read under the lock and the streams are opened without it. The handle is
// then looked up again under a second lock, since the pointer from the first lock is not kept. The
// new buffers replace the old ones, so anything sounding stops and the turn order starts again at
// buffer 0.
bool Mixer::fill(int handle, LoadedSound loaded) {
    std::vector<Buffer> buffers;
    auto* clip = std::get_if<SoundClip>(&loaded);
    {
        std::lock_guard lock(mutex_);
        const Sound* sound = sounds_.find(handle);
        if (!sound) return false;
        buffers.resize(sound->buffers.size());
    }
    // Streams open outside the lock: the audio callback goes on meanwhile.
    if (!clip && !open_streams(std::get<StreamOpener>(loaded), buffers)) return false;
    std::lock_guard lock(mutex_);
    Sound* sound = sounds_.find(handle);
    if (clip) sound->clip = std::move(*clip);
    sound->buffers = std::move(buffers);
    sound->next_buffer = 0;
    return true;
}

bool Mixer::play(int handle, PlayMode mode) {
    std::lock_guard lock(mutex_);
    Sound* sound = sounds_.find(handle);
    if (!sound) return false;
    // A sound not arrived yet is skipped.
    if (sound->clip.frames() == 0 && !sound->buffers[0].stream) return true;
    // Round robin: with 3 buffers, plays take buffers 0, 1, 2, 0..., so a fourth quick play cuts
    // off the first one and starts it over.
    Buffer& buffer = sound->buffers[sound->next_buffer];
    sound->next_buffer = (sound->next_buffer + 1) % sound->buffers.size();
    buffer.position = 0;
    buffer.sounding = true;
    buffer.looping = mode == PlayMode::Loop;
    if (buffer.stream) buffer.stream->restart();
    return true;
}

bool Mixer::playing(int handle) const {
    std::lock_guard lock(mutex_);
    const Sound* sound = sounds_.find(handle);
    return sound && std::any_of(sound->buffers.begin(), sound->buffers.end(),
                                [](const Buffer& b) { return b.sounding; });
}

bool Mixer::stop(int handle) {
    std::lock_guard lock(mutex_);
    Sound* sound = sounds_.find(handle);
    if (!sound) return false;
    for (Buffer& b : sound->buffers) b.sounding = false;
    return true;
}

bool Mixer::set_volume(int handle, int volume) {
    std::lock_guard lock(mutex_);
    Sound* sound = sounds_.find(handle);
    if (!sound) return false;
    sound->gain = volume_gain(volume);
    return true;
}

void Mixer::set_kind_gain(SoundKind kind, float gain) {
    std::lock_guard lock(mutex_);
    kind_gains_[static_cast<int>(kind)] = gain;
}

// The sum starts from what `out` already holds, so the sounds are mixed over it rather than over
// silence; each total is then clamped to -kFullScale..kFullScale-1 before narrowing back to int16.
void Mixer::mix(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    const size_t samples = frames * kDeviceChannels;
    sum_.assign(out, out + samples);
    run(sum_.data(), frames);
    for (size_t i = 0; i < samples; ++i)
        out[i] =
            static_cast<int16_t>(std::clamp(sum_[i], -float{kFullScale}, float{kFullScale - 1}));
}

void Mixer::advance(size_t frames) {
    std::lock_guard lock(mutex_);
    run(nullptr, frames);
}

void Mixer::run(float* sum, size_t frames) {
    for (Sound& sound : sounds_.items())
        for (Buffer& buffer : sound.buffers) {
            if (!buffer.sounding) continue;
            if (buffer.stream)
                run_stream(sound, buffer, sum, frames);
            else
                run_clip(sound, buffer, sum, frames);
        }
}

// Example: length 1000, position 900, 256 frames asked. The first span is 100, the position
// reaches 1000 and goes back to 0. A looping buffer then adds 156 frames from the start; otherwise
// sounding turns false and the last 156 frames get nothing from this buffer.
void Mixer::run_clip(const Sound& sound, Buffer& buffer, float* sum, size_t frames) {
    const size_t length = sound.clip.frames();
    const int16_t* samples = sound.clip.samples.data();
    size_t done = 0;
    while (buffer.sounding && done < frames) {
        const size_t span = std::min(length - buffer.position, frames - done);
        if (sum)
            add_scaled(sum + done * kDeviceChannels, samples + buffer.position * kDeviceChannels,
                       span, gain_of(sound));
        done += span;
        buffer.position += span;
        if (buffer.position == length) {
            buffer.position = 0;
            buffer.sounding = buffer.looping;
        }
    }
}

// Without a device the stream is decoded all the same: only its end tells when it is over.
void Mixer::run_stream(const Sound& sound, Buffer& buffer, float* sum, size_t frames) {
    // Sized for the largest request so far and never shrunk, so later calls of the same size do
    // not allocate.
    streamed_.resize(std::max(streamed_.size(), frames * kDeviceChannels));
    size_t done = 0;
    while (buffer.sounding && done < frames) {
        const size_t wanted = frames - done;
        const size_t got = buffer.stream->read(streamed_.data(), wanted);
        if (sum) add_scaled(sum + done * kDeviceChannels, streamed_.data(), got, gain_of(sound));
        done += got;
        buffer.position += got;
        // A short read or a stream at its end means the sound is over. The `position > 0` test
        // stops a looping stream that gave no frames at all from restarting forever inside this
        // loop. After a restart, the same call reads on from the start, so the loop has no gap.
        if (got == wanted && !buffer.stream->at_end()) continue;
        // The end: a loop starts again, unless the sound turned out empty. (A new play
        // restarts the stream itself.)
        buffer.sounding = buffer.looping && buffer.position > 0;
        buffer.position = 0;
        if (buffer.sounding) buffer.stream->restart();
    }
}
