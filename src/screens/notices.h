// The notices over the game: a line or a few at the foot of the screen, each for a few seconds,
// in the player's language, where something went wrong that the player should know of
// ("Settings will not be kept"). They never take a press and never hold the game; whoever
// meets the failure says it here as well as on stderr.
#pragma once

#include <array>

#include "kit/overlay.h"
#include "screens/notice_list.h"

class Notices : public Overlay {
public:
    void say(NoticeWord word) { list_.say(word); }

    bool showing() const override { return !list_.empty(); }
    bool tick(int elapsed_ms) override { return list_.tick(elapsed_ms); }
    void draw(OverlaySurface& surface) override;

private:
    NoticeList list_;
    std::array<int, kNoticeWordCount> words_{};
    bool loaded_ = false;
};
