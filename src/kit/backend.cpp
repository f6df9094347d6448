/*
 * Forwards each kit_ call to the one installed back end through a single pointer, so installing
 * another redirects every later call at once. The pointer is not owned: the caller keeps the back
 * end alive while it is installed and installs nullptr before destroying it. With none installed,
 * each call returns a fixed failure answer, and kit_color needs no back end at all.
 */
#include "kit/backend.h"

namespace {
// The only state here. It starts empty, so calls made before any install fall through to the
// defaults.
KitBackend* installed = nullptr;
}

void kit_install_backend(KitBackend* backend) { installed = backend; }
KitBackend* kit_installed_backend() { return installed; }

int kit_set_windowed(int flag) { return installed ? installed->set_windowed(flag) : -1; }
int kit_init() { return installed ? installed->init() : -1; }
int kit_set_window_resizable(int enable, int fit) {
    return installed ? installed->set_window_resizable(enable, fit) : -1;
}
int kit_set_draw_target_back(int target) {
    return installed ? installed->set_draw_target_back(target) : -1;
}
int kit_set_caption(const char* text) { return installed ? installed->set_caption(text) : -1; }

int kit_load_image(const char* path, int flags) {
    return installed ? installed->load_image(path, flags) : -1;
}
int kit_load_image_strip(const char* path, int count, int across, int down, int width, int height,
                         int* handles, int flags) {
    return installed ? installed->load_image_strip(path, count, across, down, width, height,
                                                   handles, flags)
                     : -1;
}
int kit_load_sound(const char* path, int buffers, int flags) {
    return installed ? installed->load_sound(path, buffers, flags) : -1;
}

int kit_clear_screen() { return installed ? installed->clear_screen() : -1; }
int kit_process_messages() { return installed ? installed->process_messages() : -1; }
int kit_present() { return installed ? installed->present() : -1; }

int kit_read_keys(unsigned char table[kKeyTableSize]) {
    // Without a back end the table is still cleared, so a caller that ignores the -1 sees every
    // key released rather than stale entries.
    if (!installed) {
        for (int k = 0; k < kKeyTableSize; ++k) table[k] = 0;
        return -1;
    }
    return installed->read_keys(table);
}
// Returns 0, not -1, so the answer stays inside 0..n for any n of 0 or more.
int kit_random(int n) { return installed ? installed->random(n) : 0; }

int kit_draw_image(double x, double y, double scale, double angle, int handle, int transparent,
                   int mirrored) {
    return installed ? installed->draw_image(x, y, scale, angle, handle, transparent, mirrored)
                     : -1;
}
KitColor kit_color(int r, int g, int b) {
    // Each channel is clamped to 0..255 and packed as 0xRRGGBB: kit_color(300, -5, 128) gives
    // 0xFF0080. It is computed here, so it works with no back end installed.
    auto channel = [](int v) { return static_cast<KitColor>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}
int kit_draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) {
    return installed ? installed->draw_box(x1, y1, x2, y2, color, filled) : -1;
}
int kit_draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness) {
    return installed ? installed->draw_line(x1, y1, x2, y2, color, thickness) : -1;
}

int kit_set_volume(int volume, int handle) {
    return installed ? installed->set_volume(volume, handle) : -1;
}
int kit_play_sound(int handle, int mode, int from_start) {
    return installed ? installed->play_sound(handle, mode, from_start) : -1;
}
int kit_sound_playing(int handle) { return installed ? installed->sound_playing(handle) : 0; }
int kit_stop_sound(int handle) { return installed ? installed->stop_sound(handle) : -1; }

int kit_end() { return installed ? installed->end() : -1; }
