/*
 * Draws NoticeList's notices stacked near the foot of the screen, each in a filled, rimmed box
 * showing its word's row of one picture strip, which is loaded on the first draw.
 */
#include "screens/notices.h"

namespace {

constexpr const char* kWordsPicture = "画像/通知.png";
constexpr int kWordWidth = 520, kWordHeight = 28;

// The newest notice lowest, the older ones above it.
constexpr int kLeft = 56, kRight = 584, kLowestTop = 436, kPitch = 36, kPad = 2;
const KitColor kBack = kit_color(48, 14, 18);
const KitColor kRim = kit_color(236, 170, 120);

}  // namespace

void Notices::draw(OverlaySurface& surface) {
    if (!loaded_) {
        surface.load_strip(kWordsPicture, kNoticeWordCount, 1, kNoticeWordCount, kWordWidth,
                           kWordHeight, words_.data());
        loaded_ = true;
    }
    const std::vector<NoticeWord> shown = list_.shown();
    // The stack is placed so that the newest notice, last in shown(), starts at kLowestTop. With
    // three notices the tops are 436 − 2·36 = 364, then 400, then 436.
    int top = kLowestTop - kPitch * (static_cast<int>(shown.size()) - 1);
    for (NoticeWord word : shown) {
        // Each box is 28 + 2·2 = 32 high, which leaves 4 between boxes at a pitch of 36.
        const int bottom = top + kWordHeight + 2 * kPad;
        surface.draw_box(kLeft, top, kRight, bottom, kBack, true);
        surface.draw_box(kLeft, top, kRight, bottom, kRim, false);
        // The word is centred between the box's edges: (56 + 584 − 520) / 2 = 60.
        surface.draw_picture(words_[static_cast<size_t>(word)], (kLeft + kRight - kWordWidth) / 2,
                             top + kPad);
        top += kPitch;
    }
}
