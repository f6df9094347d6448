// The folder of the player's kept games: one recording a game, named by the time it started, never
// written over; bounded to the last kLastGames games and the best kBestGames. Files it did not
// name are left alone. Two programs may keep games in one folder at once: each game's file is
// created afresh under a name nobody holds.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "games/kept_game.h"
#include "replay/recording_writer.h"

inline constexpr size_t kLastGames = 100;

class GameLibrary {
public:
    explicit GameLibrary(std::string folder) : folder_(std::move(folder)) {}
    const std::string& folder() const { return folder_; }

    // Makes the folder if needed and a new file for a game started at `now` (seconds since 1970,
    // UTC) with `header` (comment lines), at `path`; nothing, with the reason in `error`, if it
    // cannot. A later failure to write it is said on `said`.
    std::unique_ptr<RecordingWriter> new_game(long long now, const std::string& header,
                                              std::string& error, std::string& path,
                                              std::ostream& said) const;
    // The kept games, oldest first.
    std::vector<KeptGame> games() const;
    // Deletes the games that are neither among the last kLastGames nor among the best; how many.
    int prune() const;

private:
    std::string folder_;
};

// The line a kept game's file ends with (before its check), which the listing reads.
std::string result_line(bool over, int score, int lines, int level, int frames);
// The name of a game's file for a start at `now`; `n` > 1 for the n-th game of one second.
std::string game_file_name(long long now, int n);
