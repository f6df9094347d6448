// A kit back end for measuring: passes every call on to another back end and watches the
// frames go by. Frame 1 starts with the first kit_clear_screen. Before each frame's scene
// step a hook may edit the game; keys may be held on chosen frames; after each present a
// hook learns when it happened and how much CPU the frame's logic, drawing and showing took.
#pragma once

#include <functional>

#include "kit/forwarding_kit.h"

struct FrameSample {
    int frame = 0;
    double presented_s = 0;  // steady clock, when the present returned
    double work_cpu_s = 0;   // this thread's CPU from the clear to the end of the present
};

class BenchKit : public ForwardingKit {
public:
    explicit BenchKit(KitBackend& inner) : ForwardingKit(inner) {}

    // Runs after the message pump of each frame, before its scene step.
    void set_before_step(std::function<void(int frame)> hook) { before_step_ = std::move(hook); }
    // May set entries of the key table the game is about to read (after the real keyboard).
    void set_keys(std::function<void(int frame, unsigned char* table)> hook) {
        keys_ = std::move(hook);
    }
    void set_presented(std::function<void(const FrameSample&)> hook) {
        presented_ = std::move(hook);
    }
    // The next message pump reports the window closed, and the game ends.
    void finish() { finished_ = true; }

    int clear_screen() override;
    int process_messages() override;
    int present() override;
    int read_keys(unsigned char table[kKeyTableSize]) override;

private:
    std::function<void(int)> before_step_;
    std::function<void(int, unsigned char*)> keys_;
    std::function<void(const FrameSample&)> presented_;
    bool finished_ = false;
    int frame_ = 0;
    double frame_cpu_start_s_ = 0;
};
