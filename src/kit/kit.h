// The operations the game uses from its platform: window, frame pacing, pictures, sounds,
// keyboard table and random numbers. Handles are plain ints, -1 meaning failure.
// No platform type is visible here; the back end behind these calls is chosen at start-up
// (see backend.h).
#pragma once

#include <string_view>

using KitColor = unsigned int;

// The keyboard table of kit_read_keys: one entry per DirectInput key code, in every back end.
inline constexpr int kKeyTableSize = 256;

// DirectInput key codes of the keys the game reads, and the names scenario files give them.
inline constexpr int kKeyEnter = 28;
inline constexpr int kKeyN = 49;
inline constexpr int kKeyUp = 200;
inline constexpr int kKeyLeft = 203;
inline constexpr int kKeyRight = 205;
inline constexpr int kKeyDown = 208;

struct KitKeyName {
    std::string_view name;
    int key;
};
inline constexpr KitKeyName kKeyNames[] = {
    {"enter", kKeyEnter}, {"n", kKeyN},         {"up", kKeyUp},
    {"left", kKeyLeft},   {"right", kKeyRight}, {"down", kKeyDown},
};

// Argument of kit_set_draw_target_back: the back buffer that kit_present shows.
inline constexpr int kit_back_buffer = -2;

// Modes of kit_play_sound.
inline constexpr int kit_play_once = 1;
inline constexpr int kit_play_loop = 3;

int kit_set_windowed(int flag);
int kit_init();
int kit_set_window_resizable(int enable, int fit);
int kit_set_draw_target_back(int target);
int kit_set_caption(const char* text);

int kit_load_image(const char* path, int flags);
// Frame i is the width x height rectangle at ((i % across) * width, (i / across) * height).
int kit_load_image_strip(const char* path, int count, int across, int down, int width, int height,
                         int* handles, int flags);
int kit_load_sound(const char* path, int buffers, int flags);

int kit_clear_screen();
// 0 to go on, -1 once the window has been closed (or the program was asked to end).
int kit_process_messages();
int kit_present();

// Entry k is 1 while the key of DirectInput code k is held, else 0.
int kit_read_keys(unsigned char table[kKeyTableSize]);
// A uniform whole number from 0 to n inclusive.
int kit_random(int n);

// The picture centred on (x, y), both sides times scale, turned angle radians clockwise.
int kit_draw_image(double x, double y, double scale, double angle, int handle, int transparent,
                   int mirrored);
KitColor kit_color(int r, int g, int b);
// Fills x1..x2-1, y1..y2-1.
int kit_draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled);
int kit_draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness);

int kit_set_volume(int volume, int handle);
int kit_play_sound(int handle, int mode, int from_start);
int kit_sound_playing(int handle);
int kit_stop_sound(int handle);
// Every sound cue of the game plays so: once, from its start.
inline int play_cue(int handle) { return kit_play_sound(handle, kit_play_once, 1); }

int kit_end();

// The three channels of a kit colour.
inline int kit_color_red(KitColor c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int kit_color_green(KitColor c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int kit_color_blue(KitColor c) { return static_cast<int>(c & 0xFF); }
