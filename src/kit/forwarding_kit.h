// A back end that passes every call on to another one: the base of the wrappers that add a
// capability to the kit (recording a game, replaying one) or watch it from outside (the
// benchmark's timing, the window tests' key presses) by overriding a few calls.
#pragma once

#include "kit/backend.h"

// Every method passes its arguments on unchanged and returns the inner back end's answer. A
// subclass that overrides nothing therefore behaves exactly like the back end it wraps, and
// overriding one method changes only that call.
class ForwardingKit : public KitBackend {
public:
    // Only a reference is kept, so the wrapped back end must outlive this object. Wrappers can be
    // stacked by passing one wrapper as another's inner back end.
    explicit ForwardingKit(KitBackend& inner) : inner_(inner) {}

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

    int clear_screen() override { return inner_.clear_screen(); }
    int process_messages() override { return inner_.process_messages(); }
    int present() override { return inner_.present(); }

    int read_keys(unsigned char table[kKeyTableSize]) override { return inner_.read_keys(table); }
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

    // end is forwarded too, so shutting down through a wrapper shuts the wrapped back end down;
    // the wrapper itself holds nothing to release.
    int end() override { return inner_.end(); }

protected:
    // For subclasses: an override reaches the wrapped back end through this, for example to do its
    // own work and then call inner().present() to go on as usual.
    KitBackend& inner() { return inner_; }

private:
    // Being a reference, there is always an inner back end. It also makes the implicit copy
    // assignment deleted, so a wrapper cannot be reseated onto another inner back end.
    KitBackend& inner_;
};
