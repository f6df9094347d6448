// One interface, several back ends: the SDL2 window for play, the scripted back end for
// tests and the scenario runner. backend.cpp forwards every kit_ call to the installed one.
#pragma once

#include "kit/kit.h"

class KitBackend {
public:
    virtual ~KitBackend() = default;

    virtual int set_windowed(int flag) = 0;
    virtual int init() = 0;
    virtual int set_window_resizable(int enable, int fit) = 0;
    virtual int set_draw_target_back(int target) = 0;
    virtual int set_caption(const char* text) = 0;

    virtual int load_image(const char* path, int flags) = 0;
    virtual int load_image_strip(const char* path, int count, int across, int down, int width,
                                 int height, int* handles, int flags) = 0;
    virtual int load_sound(const char* path, int buffers, int flags) = 0;

    virtual int clear_screen() = 0;
    virtual int process_messages() = 0;
    virtual int present() = 0;

    virtual int read_keys(unsigned char table[kKeyTableSize]) = 0;
    virtual int random(int n) = 0;

    virtual int draw_image(double x, double y, double scale, double angle, int handle,
                           int transparent, int mirrored) = 0;
    virtual int draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) = 0;
    virtual int draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness) = 0;

    virtual int set_volume(int volume, int handle) = 0;
    virtual int play_sound(int handle, int mode, int from_start) = 0;
    virtual int sound_playing(int handle) = 0;
    virtual int stop_sound(int handle) = 0;

    virtual int end() = 0;
};

// Installs the back end that every kit_ call goes to from now on (nullptr: none).
// The caller keeps ownership. Without a back end every call does nothing and returns -1
// (kit_random returns 0).
void kit_install_backend(KitBackend* backend);
KitBackend* kit_installed_backend();
