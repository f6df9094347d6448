/*
 * Forwards every call to the inner back end while noting, for each frame between clear_screen and
 * present, which known pictures were drawn where and whether the snowman warning played. Loads map
 * handles to paths, digit values and event banners. present compares the frame with what was told
 * last and calls the listener once for each change.
 */
#include "narration/narration_kit.h"

#include <utility>

#include "progress/events.h"
#include "shell/asset_catalogue.h"
#include "view/layout.h"

namespace {

// A score changing on its own is told at most once a second; a level or a line at once.
constexpr unsigned kScoreFrames = 60;
// While the roulette turns, it shows each banner for ten frames at most: a banner drawn longer
// is the event it chose (or one still in force).
constexpr unsigned kSteadyBannerFrames = 11;
constexpr const char* kSnowmanWarningCue = "cue_snowman_warning";

// Digits read left to right by their x: {10: 1, 20: 0, 30: 7} gives 107. A frame with no digits
// there gives -1.
int number(const std::map<double, int>& digits) {
    if (digits.empty()) return -1;
    int value = 0;
    for (const auto& [x, digit] : digits) value = value * 10 + digit;
    return value;
}

}  // namespace

NarrationKit::NarrationKit(KitBackend& inner, Listener listener)
    : ForwardingKit(inner), listener_(std::move(listener)) {}

int NarrationKit::load_image(const char* path, int flags) {
    const int handle = inner().load_image(path, flags);
    pictures_[handle] = path;
    // The banner of no event shows whenever none is in force: nothing to tell.
    for (int id = EventId::Nothing + 1; id < EventId::Count; ++id)
        if (pictures_[handle] == event_rule(id).banner) banners_.insert(handle);
    return handle;
}

int NarrationKit::load_image_strip(const char* path, int count, int across, int down, int width,
                                   int height, int* handles, int flags) {
    const int result =
        inner().load_image_strip(path, count, across, down, width, height, handles, flags);
    // Each handle of the strip shows the digit of its place: the fourth picture is 3.
    if (std::string(path) == kDigitStripPath)
        for (int digit = 0; digit < count; ++digit) digits_[handles[digit]] = digit;
    return result;
}

int NarrationKit::load_sound(const char* path, int buffers, int flags) {
    const int handle = inner().load_sound(path, buffers, flags);
    sounds_[handle] = path;
    return handle;
}

int NarrationKit::clear_screen() {
    // A new frame begins, so present reads only what was drawn and played since.
    frame_ = Frame{};
    return inner().clear_screen();
}

int NarrationKit::draw_image(double x, double y, double scale, double angle, int handle,
                             int transparent, int mirrored) {
    const auto picture = pictures_.find(handle);
    const std::string path = picture == pictures_.end() ? "" : picture->second;
    if (path == kTitlePath) frame_.title = true;
    if (path == kBackgroundPath) frame_.background = true;
    if (path == kGameOverPath) frame_.game_over = true;
    if (banners_.count(handle)) frame_.banner = path;
    const auto digit = digits_.find(handle);
    if (digit != digits_.end()) {
        // Positions are compared exactly, so a digit counts only where the layout puts it. The
        // level keeps one digit, while score and lines gather one per x.
        if (x == kLevelX && y == kLevelY) frame_.level = digit->second;
        if (y == kScoreY) frame_.score_digits[x] = digit->second;
        if (y == kLinesY) frame_.lines_digits[x] = digit->second;
    }
    return inner().draw_image(x, y, scale, angle, handle, transparent, mirrored);
}

int NarrationKit::play_sound(int handle, int mode, int from_start) {
    const auto sound = sounds_.find(handle);
    if (sound != sounds_.end()) {
        // Matched through the catalogue by cue, so the warning is known by its cue rather than its
        // file.
        for (const SoundEntry& entry : sound_catalogue())
            if (sound->second == entry.path && std::string(entry.cue) == kSnowmanWarningCue)
                frame_.snowman_warning = true;
    }
    return inner().play_sound(handle, mode, from_start);
}

NarrationKit::Counters NarrationKit::counters_of(const Frame& frame) {
    return {frame.level, number(frame.score_digits), number(frame.lines_digits)};
}

void NarrationKit::tell(Narration::Kind kind, const Counters& counters,
                        const std::string& banner) {
    // These kinds leave the told counters as they are, so a change in counters is still told later
    // as Counters.
    if (kind != Narration::Kind::Event && kind != Narration::Kind::SnowmanWarning &&
        kind != Narration::Kind::Title) {
        told_ = counters;
        told_at_ = frames_;
    }
    listener_({kind, counters.level, counters.score, counters.lines, banner});
}

int NarrationKit::present() {
    ++frames_;
    const Frame& f = frame_;
    const Counters shown = counters_of(f);
    if (f.title && screen_ != Screen::Title) {
        screen_ = Screen::Title;
        tell(Narration::Kind::Title, {});
    } else if (f.background && screen_ != Screen::Playing) {
        screen_ = Screen::Playing;
        game_over_told_ = false;
        banner_.clear();
        banner_frames_ = 0;
        tell(Narration::Kind::Started, shown);
    } else if (f.background) {
        // Level and lines are told at once. A score change waits 60 frames from the last tell:
        // told at frame 100, a score that changed at 130 is told at 160.
        if (shown.level != told_.level || shown.lines != told_.lines ||
            (shown.score != told_.score && frames_ - told_at_ >= kScoreFrames))
            tell(Narration::Kind::Counters, shown);
    }
    if (screen_ == Screen::Playing) {
        // Counts the frames in a row that drew the same banner; an empty banner counts too.
        banner_frames_ = f.banner == banner_ ? banner_frames_ + 1 : 1;
        banner_ = f.banner;
        // Told on the eleventh frame only, so roulette flashes of ten frames or fewer stay silent.
        // The count keeps rising afterwards, so the banner is not told twice.
        if (!banner_.empty() && banner_frames_ == kSteadyBannerFrames)
            tell(Narration::Kind::Event, shown, banner_);
        // Told for every frame in which the warning sound plays.
        if (f.snowman_warning) tell(Narration::Kind::SnowmanWarning, shown);
        if (f.game_over && !game_over_told_) {
            game_over_told_ = true;
            tell(Narration::Kind::GameOver, shown);
        }
    }
    return inner().present();
}
