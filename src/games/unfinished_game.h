// The game a window closed, a kill or a crash cut off: the newest kept game when it did not end,
// checked by playing it again without a window before the player is offered to go on with it.
#pragma once

#include <optional>
#include <string>

#include "games/game_library.h"
#include "scenario/scenario_file.h"

struct UnfinishedGame {
    KeptGame game;
    Scenario recording;  // read up to its last whole frame
    int score = 0, lines = 0, level = 0;  // where it stands at that frame
};

// The newest game of `library` if it did not end and plays again; nothing otherwise. A file
// that no longer plays (other rules, damaged) is left as it is, with the reason in `problem`
// (else "").
std::optional<UnfinishedGame> unfinished_game(const GameLibrary& library, std::string& problem);

// Keeps the game as ended where it stands (the player would not go on with it): its result
// line goes after the file's end, which a replay does not read. False if the file cannot be
// written, with the reason in `error`.
bool end_unfinished_game(const UnfinishedGame& u, std::string& error);
