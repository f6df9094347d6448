// Recording a game as it is played and replaying a file: the game over any back end (the
// window in the program, a scripted stand-in in the tests), wrapped so that it writes a
// recording or plays one back.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "core/game_record.h"
#include "kit/backend.h"
#include "replay/replay_player.h"

// Plays the game over `backend` while writing it to the file at `path`: `header` (comment lines)
// first, the game's own last state last ("# state {...}", once the window was closed). Returns
// the game's exit status, or 1 with the reason on `err` if the file cannot be made. A write that
// fails later is said on `err` and to `cut_short`, if given; the game plays on.
int write_recording(KitBackend& backend, const std::string& path, const std::string& header,
                    std::ostream& err, const std::function<void()>& cut_short = nullptr);

// Plays the recording or scenario at `path` ("-": standard input) in `backend`'s window with
// the replay player (replay_player.h): `watch` runs it (by default, shown frames until the
// window is closed or the player leaves). Returns 0, or the runner's status for a bad file or
// a pick of kit_random the file does not fit, saying why on `err` before anything is shown.
int replay_recording(KitBackend& backend, const std::string& path, std::ostream& err,
                     const std::function<void(ReplayPlayer&)>& watch = nullptr);
