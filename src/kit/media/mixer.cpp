#include "kit/media/mixer.h"

#include <algorithm>

#include "kit/media/volume_law.h"

int Mixer::add_sound(SoundClip clip, int buffers) {
    if (clip.frames() == 0 || buffers < 1 || buffers > kMaxPlayBuffers) return kNoHandle;
    Sound sound;
    sound.clip = std::move(clip);
    sound.buffers.resize(buffers);
    std::lock_guard lock(mutex_);
    return sounds_.add(std::move(sound));
}

bool Mixer::play(int handle, PlayMode mode) {
    std::lock_guard lock(mutex_);
    Sound* sound = sounds_.find(handle);
    if (!sound) return false;
    Buffer& buffer = sound->buffers[sound->next_buffer];
    sound->next_buffer = (sound->next_buffer + 1) % sound->buffers.size();
    buffer = Buffer{0, true, mode == PlayMode::Loop};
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
    for (Sound& sound : sounds_.items()) {
        const size_t length = sound.clip.frames();
        const int16_t* samples = sound.clip.samples.data();
        for (Buffer& buffer : sound.buffers) {
            size_t done = 0;
            while (buffer.sounding && done < frames) {
                const size_t span = std::min(length - buffer.position, frames - done);
                if (sum) {
                    float* to = sum + done * kDeviceChannels;
                    const int16_t* from = samples + buffer.position * kDeviceChannels;
                    for (size_t i = 0; i < span * kDeviceChannels; ++i)
                        to[i] += from[i] * sound.gain;
                }
                done += span;
                buffer.position += span;
                if (buffer.position == length) {
                    buffer.position = 0;
                    buffer.sounding = buffer.looping;
                }
            }
        }
    }
}
