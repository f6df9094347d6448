// The replay player's screen over the game: "Replay", the recording's date, the score and the
// level at the top; a row of buttons, the time played and a time bar at the bottom, the keys'
// help while paused. Its controls by key, pad and tap:
//
//   Space, Enter, pad A / Start   pause / continue   Left, Right, d-pad   10 s back / forward
//   Up, Down, d-pad up / down     faster / slower    1 .. 7               1/4x .. 8x, fastest
//   [ ], PgUp, PgDn, pad LB / RB  piece back / on    ., N, pad X          one frame forward
//   Home, R, pad Y                restart            End                  the last frame
//   Q, Backspace, pad B           leave              a tap on the bar     that moment
//
// Esc and a pad's Back go on to the settings screen; while another screen shows (told by
// `covered`) this one takes nothing and says only that those are the player's settings, not
// the replay's. The game hears none of it: it plays the file.
#pragma once

#include <functional>
#include <string>

#include "kit/overlay.h"
#include "replay/replay_player.h"

class ReplayScreen : public Overlay {
public:
    // `date` as it is shown ("" for none).
    ReplayScreen(ReplayPlayer& player, std::string date, std::function<bool()> covered);

    bool showing() const override { return true; }
    bool note(const OverlayInput& input) override;
    void draw(OverlaySurface& surface) override;

    // Where the bottom row's buttons and the time bar lie, for taps.
    static constexpr int kButtonWidth = 44;
    static constexpr int kButtonsTop = 432;
    static constexpr int kBarTop = 458;
    static constexpr int kBarLeft = 8;
    static constexpr int kBarRight = 633;

private:
    bool note_key(const OverlayKey& key);
    bool note_button(const OverlayButton& button);
    bool note_tap(const OverlayTap& tap);

    ReplayPlayer& player_;
    std::string date_;
    std::function<bool()> covered_;
    int words_[6] = {-1, -1, -1, -1, -1, -1};
    bool loaded_ = false;
};
