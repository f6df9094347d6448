#include "view/gag.h"

#include <algorithm>

#include "core/key_counters.h"
#include "kit/kit.h"

namespace {

// gag_counter: 0 idle, 2..119 first showing, 1000 parked, 1002..1119 second showing.
// The count within a showing is the counter modulo 1000.
constexpr int kParked = 1000;
constexpr int kVoiceCount = 2;      // the count in the press frame
constexpr int kShowingEnd = 120;    // the count at which a showing is over
constexpr int kPicturesFrom = 5;    // the first count at which any picture shows
constexpr int kVariantDraw = 5;     // kit_random(5): six variants
constexpr int kRisingVariant = 4;
constexpr int kSlidingVariant = 5;

constexpr int kPictures = 3;        // なん, でや, ねん, left to right
constexpr double kPlaceX[kPictures] = {120, 320, 520};
constexpr double kPlaceY = 250;
constexpr double kFramesPerRadian = 6;

// First showing: each picture enters at its own count; でや swells from half size up to
// grow_until. scale = base + (min(count, grow_until) - enters) / grow_frames.
struct Entrance {
    int enters;
    int grow_until;
    double grow_frames;
    double base;
};
constexpr Entrance kFirstShowing[kPictures] = {
    {5, 5, 1, 1.0}, {25, 35, 15, 0.5}, {45, 45, 1, 1.0}};
// While spinning, でや swells for twice as long at half the rate.
constexpr Entrance kFirstShowingSpinning[kPictures] = {
    {5, 5, 1, 1.0}, {25, 45, 30, 0.5}, {45, 45, 1, 1.0}};

// Second showing, rising: all three come up from below the window 15 pixels a frame.
constexpr double kRiseFromY = 550;
constexpr int kRiseSpeed = 15;

// Second showing, sliding: なん and then でや slide left from ねん's place to their own,
// each over 10 frames, starting at its count; ねん does not move.
struct Slide {
    int starts;
    int step;
};
constexpr Slide kSlides[kPictures] = {{5, 40}, {15, 20}, {5, 0}};
constexpr int kSlideFrames = 10;
constexpr double kSlideFromX = 520;

void draw_gag_picture(const GameRecord& g, int picture, double x, double y, double scale,
                      double angle) {
    kit_draw_image(x, y, scale, angle, g.pictures.gag[picture], 1, 0);
}

void draw_first_showing(const GameRecord& g, int count) {
    const bool spinning = g.event == EventId::AutoSpin;
    const Entrance* entrances = spinning ? kFirstShowingSpinning : kFirstShowing;
    for (int p = 0; p < kPictures; ++p) {
        const Entrance& e = entrances[p];
        if (count < e.enters) continue;
        const double scale = (std::min(count, e.grow_until) - e.enters) / e.grow_frames + e.base;
        const double angle = spinning ? (count - e.enters) / kFramesPerRadian : 0;
        draw_gag_picture(g, p, kPlaceX[p], kPlaceY, scale, angle);
    }
}

void draw_second_showing(const GameRecord& g, int count) {
    const int since = count - kPicturesFrom;
    for (int p = 0; p < kPictures; ++p) {
        double x = kPlaceX[p];
        double y = kPlaceY;
        double angle = 0;
        if (g.event == EventId::AutoSpin) {
            angle = since / kFramesPerRadian;
        } else if (g.gag_variant == kRisingVariant) {
            y = kRiseFromY - kRiseSpeed * since;
        } else if (g.gag_variant == kSlidingVariant) {
            const Slide& s = kSlides[p];
            x = kSlideFromX - s.step * std::min(std::max(count - s.starts, 0), kSlideFrames);
        }
        draw_gag_picture(g, p, x, y, 1.0, angle);
    }
}

}  // namespace

void gag_step(GameRecord& g) {
    int& counter = g.gag_counter;
    if (nine_frame_repeat(kKeyN) && counter % kParked == 0) {
        ++counter;
        g.gag_variant = kit_random(kVariantDraw);
    }
    if (counter % kParked != 0) ++counter;

    if (counter == kVoiceCount) {
        play_cue(g.sounds.cue_gag_voice_1);
    } else if (counter == kParked + kVoiceCount) {
        play_cue(g.sounds.cue_gag_voice_2);
    } else if (counter == kShowingEnd) {
        counter = kParked;
    } else if (counter == kParked + kShowingEnd) {
        counter = 0;
    }

    const int count = counter % kParked;
    if (count < kPicturesFrom || count >= kShowingEnd) return;
    if (counter < kParked) {
        draw_first_showing(g, count);
    } else if (counter < kParked + kShowingEnd) {
        draw_second_showing(g, count);
    }
}
