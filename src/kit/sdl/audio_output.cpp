/*
 * Opens SDL's audio device with the mixer as its callback; with no usable device, the mixer is
 * stepped by hand instead. The constructor stops at the first failure, leaving device_ at 0, and
 * the destructor undoes only what was started.
 */
#include "kit/sdl/audio_output.h"

#include <cstring>
#include <string_view>

#include "kit/sdl/frame_deadline.h"

namespace {

// About 21 ms a callback: short enough for sound effects to start on their frame.
constexpr Uint16 kCallbackFrames = 1024;
// Integer division: any remainder of sound frames per presented frame is dropped each frame.
constexpr size_t kFramesPerPresent = kDeviceRate / kFramesPerSecond;
constexpr int kDeviceFrameBytes = kDeviceChannels * sizeof(int16_t);

void fill_stream(void* mixer, Uint8* stream, int bytes) {
    // Silence first, so anything mix leaves unwritten plays as silence. The byte count becomes
    // frames; for example, with two 16-bit channels, 4096 bytes are 1024 frames.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream),
                                    static_cast<size_t>(bytes / kDeviceFrameBytes));
}

}  // namespace

AudioOutput::AudioOutput(Mixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystem_started_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    // The dummy driver plays nothing, so no device is opened and frame_presented moves the mixer
    // on instead.
    if (!driver || std::string_view(driver) == "dummy") return;
    SDL_AudioSpec wanted{};
    wanted.freq = kDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kDeviceChannels;
    wanted.samples = kCallbackFrames;
    wanted.callback = fill_stream;
    wanted.userdata = &mixer_;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::frame_presented() {
    // Only without a device; with one, SDL's callback pulls the mixer along.
    if (!has_device()) mixer_.advance(kFramesPerPresent);
}
