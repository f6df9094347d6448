// Play with every game kept in the player's games folder as it is played, the bests over the
// title and the game-over screen, and a game cut off last time offered first and gone on with
// if the player wants: the back ends stacked as GameKeeper over ResumeKit over the window's,
// and the screens installed on the window. The desktop session and the web page share it; each
// runs the frames its own way.
#pragma once

#include <memory>
#include <string>

#include "core/game_record.h"
#include "kit/backend.h"
#include "kit/sdl/sdl_kit.h"
#include "screens/notices.h"
#include "screens/pause_screen.h"

class KeptPlay {
public:
    // `inner`: the back end the game plays on (the window, or what wraps it); `window` shows the
    // screens; `header`: the comment each kept game's file opens with.
    KeptPlay(KitBackend& inner, SdlKit& window, PauseScreen& pause, Notices& notices,
             const std::string& folder, const char* header);
    // Removes its screens from the window; the game in progress is kept as it stands.
    ~KeptPlay();
    KeptPlay(const KeptPlay&) = delete;
    KeptPlay& operator=(const KeptPlay&) = delete;

    // The back end to install for the game.
    KitBackend& backend();
    // The record the game plays on, once start-up has made it.
    void set_record(GameRecord& g);
    // Whether the frame to come is still one of the cut-off game played again (no drawing, no
    // sound, no waiting: whoever runs the frames runs these as fast as it can).
    bool resuming() const;
    // Whether the question over the first frame is waiting for the player's answer.
    bool asking() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
