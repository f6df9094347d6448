// A back end that passes every call on and watches what the game draws and plays, to tell a
// player who cannot see the screen what a sighted one sees change: the title, a game started,
// the level, score and lines, the event the roulette chose, the snowman warning, game over. It
// reads the calls alone (which picture where, which sound), never the record, so the game sees
// the same calls and results with it or without it.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "kit/forwarding_kit.h"

// One change on the screen, as a sighted player sees it.
struct Narration {
    enum class Kind { Title, Started, Counters, Event, SnowmanWarning, GameOver };
    Kind kind;
    // The status panel's numbers as shown (Started, Counters, GameOver): -1 where none shows.
    int level = -1;
    int score = -1;
    int lines = -1;
    std::string banner;  // Event: the banner's picture, by its path in the catalogue
};

class NarrationKit : public ForwardingKit {
public:
    using Listener = std::function<void(const Narration&)>;
    NarrationKit(KitBackend& inner, Listener listener);

    int load_image(const char* path, int flags) override;
    int load_image_strip(const char* path, int count, int across, int down, int width, int height,
                         int* handles, int flags) override;
    int load_sound(const char* path, int buffers, int flags) override;
    int clear_screen() override;
    int present() override;
    int draw_image(double x, double y, double scale, double angle, int handle, int transparent,
                   int mirrored) override;
    int play_sound(int handle, int mode, int from_start) override;

private:
    struct Counters {
        int level = -1;
        int score = -1;
        int lines = -1;
        bool operator==(const Counters&) const = default;
    };
    // What one frame drew and played.
    struct Frame {
        bool title = false;
        bool background = false;
        bool game_over = false;
        bool snowman_warning = false;
        std::string banner;
        std::map<double, int> score_digits, lines_digits;  // by their x, left to right
        int level = -1;
    };
    void tell(Narration::Kind kind, const Counters& counters, const std::string& banner = "");
    static Counters counters_of(const Frame& frame);

    Listener listener_;
    std::map<int, std::string> pictures_;  // handle: the picture's path
    std::map<int, int> digits_;            // handle: the digit it shows
    std::set<int> banners_;                // the handles of the events' banners
    std::map<int, std::string> sounds_;    // handle: the sound's path
    Frame frame_;
    unsigned frames_ = 0;
    // What was told last.
    enum class Screen { None, Title, Playing } screen_ = Screen::None;
    Counters told_;
    unsigned told_at_ = 0;
    bool game_over_told_ = false;
    std::string banner_;         // the banner drawn in the frames before, and for how long
    unsigned banner_frames_ = 0;
};
