// A back end that passes every call on to another one (the window) and keeps every game in the
// library as it is played: one file a game, from the frame whose Enter starts it on the title to
// the frame whose Enter leaves its game-over screen, or to the window's closing. Each file
// replays by itself: the game starts in its frame 1 from what the last game left in the record
// and the key counters (`at 1 set`, `at 1 count`), as start_new_game leaves those as they were.
// The game's calls and what they return are the same as without it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_record.h"
#include "games/game_library.h"
#include "kit/forwarding_kit.h"
#include "replay/recording_writer.h"

class GameKeeper : public ForwardingKit {
public:
    // `now`: seconds since 1970, UTC, for the names of the files. A game that cannot be kept is
    // said once on `err`, and `not_kept` is called (for the window to say it too).
    GameKeeper(KitBackend& inner, const GameLibrary& library, std::string header,
               std::function<long long()> now, std::ostream& err,
               std::function<void()> not_kept = nullptr);
    // Finishes the game in progress, if any, as the window closed on it.
    ~GameKeeper() override;

    // The record the game plays on, once start-up has made it.
    void set_record(const GameRecord& g) { game_ = &g; }
    // The file of the game in progress ("" between games or when it cannot be kept).
    const std::string& game_path() const { return path_; }
    // The frames of the game in progress so far.
    int frames_in_game() const { return writer_ ? frames_ - first_frame_ + 1 : 0; }

    int process_messages() override;
    int read_keys(unsigned char table[kKeyTableSize]) override;
    int random(int n) override;

private:
    // What a title frame starts from that start_new_game does not reset, as edits of frame 1.
    std::string carried_lines() const;
    void start_file();
    void finish_file();

    const GameLibrary& library_;
    std::string header_;
    std::function<long long()> now_;
    std::ostream& err_;
    std::function<void()> not_kept_;
    const GameRecord* game_ = nullptr;
    int frames_ = 0;                // frames run; the frame under way once its messages are in
    int first_frame_ = 0;           // the frame the game in progress started in
    GameRecord title_start_;        // the record as the title frame under way started
    std::array<int, kKeyTableSize> title_counters_{};  // and the key counters
    std::array<unsigned char, kKeyTableSize> table_{};  // the keys the frame under way read
    std::vector<std::pair<int, int>> picks_;  // n, value: the frame under way's, before a file
    std::unique_ptr<RecordingWriter> writer_;
    std::string path_;
    bool said_ = false;
};
