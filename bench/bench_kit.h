// A kit back end for measuring: passes every call on to another back end and watches the
// frames go by. Frame 1 starts with the first kit_clear_screen. Before each frame's scene
// step a hook may edit the game; keys may be held on chosen frames; after each present a
// hook learns when it happened and how much CPU the frame's logic, drawing and showing took.
#pragma once

#include <functional>

#include "kit/backend.h"

struct FrameSample {
    int frame = 0;
    double presented_s = 0;  // steady clock, when the present returned
    double work_cpu_s = 0;   // this thread's CPU from the clear to the end of the present
};

class BenchKit : public KitBackend {
public:
    explicit BenchKit(KitBackend& inner) : inner_(inner) {}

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

    int set_windowed(int flag) override { return inner_.set_windowed(flag); }
    int init() override { return inner_.init(); }
    int set_window_resizable(int enable, int fit) override {
        return inner_.set_window_resizable(enable, fit);
    }
    int set_draw_target_back(int target) override { return inner_.set_draw_target_back(target); }
    int set_caption(const char* text) override { return inner_.set_caption(text); }

    int load_image(const char* path, int flags) override { return inner_.load_image(path, flags); }
    int load_image_strip(const char* path, int count, int across, int down, int width, int height,
                         int* handles, int flags) override {
        return inner_.load_image_strip(path, count, across, down, width, height, handles, flags);
    }
    int load_sound(const char* path, int buffers, int flags) override {
        return inner_.load_sound(path, buffers, flags);
    }

    int clear_screen() override;
    int process_messages() override;
    int present() override;

    int read_keys(unsigned char table[256]) override;
    int random(int n) override { return inner_.random(n); }

    int draw_image(double x, double y, double scale, double angle, int handle, int transparent,
                   int mirrored) override {
        return inner_.draw_image(x, y, scale, angle, handle, transparent, mirrored);
    }
    int draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) override {
        return inner_.draw_box(x1, y1, x2, y2, color, filled);
    }
    int draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness) override {
        return inner_.draw_line(x1, y1, x2, y2, color, thickness);
    }

    int set_volume(int volume, int handle) override { return inner_.set_volume(volume, handle); }
    int play_sound(int handle, int mode, int from_start) override {
        return inner_.play_sound(handle, mode, from_start);
    }
    int sound_playing(int handle) override { return inner_.sound_playing(handle); }
    int stop_sound(int handle) override { return inner_.stop_sound(handle); }

    int end() override { return inner_.end(); }

private:
    KitBackend& inner_;
    std::function<void(int)> before_step_;
    std::function<void(int, unsigned char*)> keys_;
    std::function<void(const FrameSample&)> presented_;
    bool finished_ = false;
    int frame_ = 0;
    double frame_cpu_start_s_ = 0;
};
