// The scripted back end: no window, no device, no files. Every load succeeds with a fresh
// handle and remembers its path; every call is logged and handed to an optional listener.
// Used by the tests and the scenario runner.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/script/random_script.h"

struct KitCall {
    enum class Kind {
        LoadImage,
        LoadSound,
        Clear,
        Messages,
        Present,
        DrawImage,
        DrawBox,
        DrawLine,
        PlaySound,
        StopSound,
        SetVolume,
        Random,
        End,
    };
    Kind kind = Kind::Clear;
    int frame = 0;  // 0 during start-up, then the pass of the frame loop
    int handle = -1;
    std::string path;  // loads and draws/sounds: the path of the handle ("" for -1)
    double x = 0, y = 0, scale = 0, angle = 0;
    int transparent = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    KitColor color = 0;
    int filled = 0, thickness = 0;
    int mode = 0, volume = 0;
    int n = 0, value = 0;  // kit_random
    // A frame of a picture strip: its index and how the strip was cut.
    int strip_index = -1, strip_count = 0, strip_across = 0, strip_down = 0;
    int strip_width = 0, strip_height = 0;
};

class ScriptKit : public KitBackend {
public:
    explicit ScriptKit(uint32_t seed = 1);

    // Frames 1..last run; kit_process_messages returns -1 in frame last + 1 (-1: no limit).
    void set_last_frame(int last) { last_frame_ = last; }
    // Fills the key table for sample k (1-based): sample 1 is taken at start-up, sample k
    // at the end of frame k - 1, so frame k's logic sees sample k.
    void set_key_source(std::function<void(int sample, unsigned char* table)> source) {
        key_source_ = std::move(source);
    }
    void queue_random(const QueuedRandom& r) { random_.queue(r); }
    void set_listener(std::function<void(const KitCall&)> listener) {
        listener_ = std::move(listener);
    }
    // Whether calls are kept in calls() (off for long runs).
    void set_keep_calls(bool keep) { keep_calls_ = keep; }

    const std::vector<KitCall>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }
    int frame() const { return frame_; }
    const std::string& path_of(int handle) const;
    int end_calls() const { return end_calls_; }
    std::string caption() const { return caption_; }

    int set_windowed(int flag) override;
    int init() override;
    int set_window_resizable(int enable, int fit) override;
    int set_draw_target_back(int target) override;
    int set_caption(const char* text) override;
    int load_image(const char* path, int flags) override;
    int load_image_strip(const char* path, int count, int across, int down, int width, int height,
                         int* handles, int flags) override;
    int load_sound(const char* path, int buffers, int flags) override;
    int clear_screen() override;
    int process_messages() override;
    int present() override;
    int read_keys(unsigned char table[kKeyTableSize]) override;
    int random(int n) override;
    int draw_image(double x, double y, double scale, double angle, int handle, int transparent,
                   int mirrored) override;
    int draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) override;
    int draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness) override;
    int set_volume(int volume, int handle) override;
    int play_sound(int handle, int mode, int from_start) override;
    int sound_playing(int handle) override;
    int stop_sound(int handle) override;
    int end() override;

private:
    struct SoundState {
        bool looping = false;  // a looping play sounds until stopped; a single play is over at once
    };

    void log_call(KitCall call);
    void open_frame();
    KitCall make(KitCall::Kind kind, int handle) const;

    int frame_ = 0;
    bool frame_open_ = false;
    int last_frame_ = -1;
    int next_handle_ = 1;
    int key_samples_ = 0;
    int end_calls_ = 0;
    bool keep_calls_ = true;
    std::string caption_;
    std::map<int, std::string> paths_;
    std::map<int, SoundState> sounds_;
    RandomScript random_;
    std::function<void(int, unsigned char*)> key_source_;
    std::function<void(const KitCall&)> listener_;
    std::vector<KitCall> calls_;
};
