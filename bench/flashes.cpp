// garubondo-flashes FRAME.png...: how often the frames given, in order at 60 a second, flash,
// by the measure of WCAG 2.3.1 ("Three Flashes or Below Threshold"). A flash is a pair of
// opposing changes of relative luminance of a tenth or more where the darker state is below
// 0.8 (a red flash: of saturated red), over at least a quarter of a 10° field of view at once.
// The game is taken as shown full screen on the reference 1024×768 screen, where that field is
// 341×256 screen pixels, 213×160 of the game's: any rectangle of that size is looked at, in
// steps of kWindowStep. Prints the most flashes found in any one second, general and red, and
// where; exit 0 when neither is over three, 1 when one is, 2 when a picture cannot be read.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kit/media/png_decoder.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kMostFlashesAllowed = 3;
constexpr int kFieldWidth = 213;
constexpr int kFieldHeight = 160;
constexpr int kWindowStep = 8;
constexpr double kAreaShare = 0.25;
constexpr double kLuminanceChange = 0.1;
constexpr double kDarkerBelow = 0.8;
// Saturated red: red is at least this share of the three channels; its strength is
// (R - G - B) * 320 on linear values, and a change of more than 20 is a red transition.
constexpr double kRedShare = 0.8;
constexpr double kRedScale = 320;
constexpr double kRedChange = 20;

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// One measure of a pixel (luminance, or red strength) and when it counts as a transition.
struct Measure {
    double change;
    bool (*counts)(double from, double to);
};

bool general_counts(double from, double to) { return std::min(from, to) < kDarkerBelow; }
bool red_counts(double, double) { return true; }

// A pixel's last extreme and the way it last went (+1 up, -1 down, 0 not yet).
struct PixelTrack {
    double extreme = 0;
    int way = 0;
};

// Follows one measure over the frames: per pixel its transitions, per rectangle of the field
// the transitions over a quarter of it, alternating, and the most of them in one second.
class FlashCounter {
public:
    FlashCounter(Measure measure, int width, int height)
        : measure_(measure), width_(width), height_(height),
          pixels_(static_cast<size_t>(width) * height) {
        for (int y = 0; y + kFieldHeight <= height; y += kWindowStep)
            for (int x = 0; x + kFieldWidth <= width; x += kWindowStep) windows_.push_back(Window{x, y, 0, {}});
    }

    void add(const std::vector<double>& values, int frame) {
        std::vector<int> up(pixels_.size()), down(pixels_.size());
        for (size_t i = 0; i < pixels_.size(); ++i) {
            PixelTrack& p = pixels_[i];
            const double v = values[i];
            if (frame == 0 || (p.way > 0 && v > p.extreme) || (p.way < 0 && v < p.extreme)) {
                p.extreme = v;  // the first frame, or further the same way
            } else if (std::abs(v - p.extreme) >= measure_.change &&
                       measure_.counts(p.extreme, v)) {
                p.way = v > p.extreme ? 1 : -1;
                (p.way > 0 ? up : down)[i] = 1;
                p.extreme = v;
            }
        }
        const std::vector<int> up_sums = sums(up), down_sums = sums(down);
        const int needed = static_cast<int>(kAreaShare * kFieldWidth * kFieldHeight);
        for (Window& w : windows_) {
            const int ups = area(up_sums, w), downs = area(down_sums, w);
            int way = 0;
            if (ups >= needed && ups >= downs) way = 1;
            else if (downs >= needed) way = -1;
            if (way == 0 || way == w.last_way) continue;
            w.last_way = way;
            w.transitions.push_back(frame);
            while (w.transitions.front() <= frame - kFramesPerSecond) w.transitions.erase(w.transitions.begin());
            const int flashes = static_cast<int>(w.transitions.size()) / 2;
            if (flashes > most_) {
                most_ = flashes;
                most_frame_ = frame;
                most_x_ = w.x;
                most_y_ = w.y;
            }
        }
    }

    int most() const { return most_; }
    void report(const char* name) const {
        std::printf("%s flashes: at most %d in one second", name, most_);
        if (most_ > 0)
            std::printf(" (the second ending at frame %d, the field at %d,%d)", most_frame_ + 1,
                        most_x_, most_y_);
        std::printf("\n");
    }

private:
    struct Window {
        int x, y;
        int last_way = 0;
        std::vector<int> transitions;  // frames within the last second
    };

    // The summed-area table of a mask, one row and column larger.
    std::vector<int> sums(const std::vector<int>& mask) const {
        std::vector<int> s(static_cast<size_t>(width_ + 1) * (height_ + 1));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                s[(y + 1) * (width_ + 1) + x + 1] = mask[y * width_ + x] + s[y * (width_ + 1) + x + 1] +
                                                   s[(y + 1) * (width_ + 1) + x] - s[y * (width_ + 1) + x];
        return s;
    }
    int area(const std::vector<int>& s, const Window& w) const {
        const int stride = width_ + 1, x2 = w.x + kFieldWidth, y2 = w.y + kFieldHeight;
        return s[y2 * stride + x2] - s[w.y * stride + x2] - s[y2 * stride + w.x] + s[w.y * stride + w.x];
    }

    Measure measure_;
    int width_, height_;
    std::vector<PixelTrack> pixels_;
    std::vector<Window> windows_;
    int most_ = 0, most_frame_ = 0, most_x_ = 0, most_y_ = 0;
};

std::optional<Picture> read_png(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), {});
    if (!in.eof() && in.fail()) return std::nullopt;
    return decode_png(Bytes(data.data(), data.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::printf("Usage: garubondo-flashes FRAME.png...  (the frames in order, 60 a second)\n"
                    "Counts flashes in any one second by WCAG 2.3.1's measure; exit 1 above three.\n");
        return argc < 2 ? 2 : 0;
    }
    std::array<double, 256> lin{};
    for (int c = 0; c < 256; ++c) lin[c] = linear(c);
    std::optional<FlashCounter> general, red;
    std::vector<double> luminance, redness;
    int width = 0, height = 0;
    for (int frame = 0; frame + 1 < argc; ++frame) {
        const std::optional<Picture> picture = read_png(argv[frame + 1]);
        if (!picture || (frame > 0 && (picture->width != width || picture->height != height)) ||
            picture->width < kFieldWidth || picture->height < kFieldHeight) {
            std::fprintf(stderr, "garubondo-flashes: cannot read %s as a frame\n", argv[frame + 1]);
            return 2;
        }
        if (frame == 0) {
            width = picture->width;
            height = picture->height;
            general.emplace(Measure{kLuminanceChange, general_counts}, width, height);
            red.emplace(Measure{kRedChange, red_counts}, width, height);
            luminance.resize(static_cast<size_t>(width) * height);
            redness.resize(luminance.size());
        }
        for (size_t i = 0; i < luminance.size(); ++i) {
            const uint8_t* p = &picture->rgba[i * kRgbaBytes];
            const double r = lin[p[0]], g = lin[p[1]], b = lin[p[2]];
            luminance[i] = 0.2126 * r + 0.7152 * g + 0.0722 * b;
            const double total = r + g + b;
            redness[i] = total > 0 && r / total >= kRedShare ? std::max(0.0, (r - g - b) * kRedScale) : 0;
        }
        general->add(luminance, frame);
        red->add(redness, frame);
    }
    std::printf("%d frames (%.1f s at 60 a second)\n", argc - 1, (argc - 1) / 60.0);
    general->report("general");
    red->report("red");
    return general->most() > kMostFlashesAllowed || red->most() > kMostFlashesAllowed ? 1 : 0;
}
