// A few seconds of words over the game about something the player should know and cannot act
// on (a kept game that no longer plays, games that will not be kept): shown from the first
// frame, gone by itself; it takes no input and holds nothing.
#pragma once

#include <utility>

#include "kit/overlay.h"
#include "screens/kept_game_words.h"

class NoticeScreen : public Overlay {
public:
    static constexpr int kShownMs = 6000;

    // Shows `word` from now on for kShownMs.
    void say(KeptGameWord word) {
        word_ = word;
        left_ms_ = kShownMs;
    }

    bool showing() const override { return left_ms_ > 0; }
    bool tick(int elapsed_ms) override;
    void draw(OverlaySurface& surface) override;

private:
    KeptGameWords words_;
    KeptGameWord word_ = KeptGameWord::NotKept;
    int left_ms_ = 0;
};
