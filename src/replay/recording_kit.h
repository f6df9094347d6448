// A back end that passes every call on to another one (the window) and tells its listeners
// what the game picked with kit_random and read from kit_read_keys: everything a game depends
// on, so that writing it down lets the game be played again exactly. Frames are counted as
// the game runs them: a pass whose message pump ends the game is none, and the time the pump
// spends waiting for an inactive window is no frame either.
#pragma once

#include <functional>

#include "kit/forwarding_kit.h"

class RecordingKit : public ForwardingKit {
public:
    using Picked = std::function<void(int n, int value)>;
    // The key table the game is about to read, after `frames_played` frames have run: the
    // table frame `frames_played + 1` reads.
    using Sampled = std::function<void(int frames_played, const unsigned char* table)>;

    RecordingKit(KitBackend& inner, Picked picked, Sampled sampled)
        : ForwardingKit(inner), picked_(std::move(picked)), sampled_(std::move(sampled)) {}

    int frames_played() const { return frames_played_; }

    int process_messages() override {
        const int result = inner().process_messages();
        if (result == 0) ++frames_played_;
        return result;
    }
    int read_keys(unsigned char table[kKeyTableSize]) override {
        const int result = inner().read_keys(table);
        sampled_(frames_played_, table);
        return result;
    }
    int random(int n) override {
        const int value = inner().random(n);
        picked_(n, value);
        return value;
    }

private:
    Picked picked_;
    Sampled sampled_;
    int frames_played_ = 0;
};
