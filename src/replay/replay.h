// Recording a game as it is played and replaying a file: the game over any back end (the
// window in the program, a scripted stand-in in the tests), wrapped so that it writes a
// recording or plays one back.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "core/game_record.h"
#include "kit/backend.h"

// Plays the game over `backend` while writing it to the file at `path`: `header` (comment lines)
// first, the game's own last state last ("# state {...}", once the window was closed). Returns
// the game's exit status, or 1 with the reason on `err` if the file cannot be made. A write that
// fails later is said on `err` and to `cut_short`, if given; the game plays on.
int write_recording(KitBackend& backend, const std::string& path, const std::string& header,
                    std::ostream& err, const std::function<void()>& cut_short = nullptr);

// Plays the recording or scenario at `path` ("-": standard input) over `backend`: the game reads
// the file's keys and numbers instead of the back end's and takes its edits (replay_kit.h).
// Returns the game's exit status, or the runner's status for a bad file or a pick of kit_random
// the file does not fit, saying why on `err`. `after_start_up`, if given, sees the record once
// start-up is done.
int replay_recording(KitBackend& backend, const std::string& path, std::ostream& err,
                     const std::function<void(GameRecord&)>& after_start_up = nullptr);
