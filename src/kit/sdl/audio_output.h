// The sound device, fed by the mixer from SDL's audio thread. Without a device (none can be
// opened, or SDL's "dummy" driver, which plays nothing) the game runs silently, and the mixer
// is moved on by one frame's worth of sound per presented frame, so every sound still ends
// when it would have.
#pragma once

#include <SDL.h>

#include "kit/media/mixer.h"

class AudioOutput {
public:
    explicit AudioOutput(Mixer& mixer);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool has_device() const { return device_ != 0; }
    void frame_presented();

private:
    Mixer& mixer_;
    bool subsystem_started_ = false;
    SDL_AudioDeviceID device_ = 0;
};
