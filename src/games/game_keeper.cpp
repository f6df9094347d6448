/*
 * Sits between the game and the window and writes each game's file as it is played.
 * process_messages counts a frame and, on a title frame, copies the record and the key counters;
 * random passes each pick on and logs it; read_keys opens the file at the first key read of a
 * playing frame, writes each frame's keys into it and closes it at the first read back on the
 * title. Closing writes the state and result lines, then prunes the library.
 */
#include "games/game_keeper.h"

#include <cstring>
#include <sstream>

#include "scenario/json_out.h"
#include "scenario/scenario_file.h"

namespace {

// The fields start_new_game leaves as the last game left them, by the names edits use.
struct Carried {
    const char* name;
    // A member pointer, so one loop reads each named field of any record.
    int GameRecord::*field;
};
constexpr Carried kCarried[] = {
    {"event", &GameRecord::event},
    {"event_countdown", &GameRecord::event_countdown},
    {"item_column", &GameRecord::item_column},
    {"item_event", &GameRecord::item_event},
    {"roulette_counter", &GameRecord::roulette_counter},
    {"spin_counter", &GameRecord::spin_counter},
    {"gag_variant", &GameRecord::gag_variant},
};

}  // namespace

GameKeeper::GameKeeper(KitBackend& inner, const GameLibrary& library, std::string header,
                       std::function<long long()> now, std::ostream& err,
                       std::function<void()> not_kept)
    : ForwardingKit(inner), library_(library), header_(std::move(header)), now_(std::move(now)),
      err_(err), not_kept_(std::move(not_kept)) {}

GameKeeper::~GameKeeper() { finish_file(); }

int GameKeeper::process_messages() {
    const int result = inner().process_messages();
    // A frame the window ends is not counted, so frames_ numbers only frames that went on.
    if (result != 0) return result;
    ++frames_;
    if (game_ && game_->scene == Scene::Title) {
        title_start_ = *game_;
        std::memcpy(title_counters_.data(), KeyCounters, sizeof KeyCounters);
    }
    return 0;
}

int GameKeeper::random(int n) {
    const int value = inner().random(n);
    // Before a file is open the pick is held, and cleared at the next key read.
    if (writer_) writer_->picked(n, value);
    else picks_.emplace_back(n, value);
    return value;
}

int GameKeeper::read_keys(unsigned char table[kKeyTableSize]) {
    const int result = inner().read_keys(table);
    // frames_ > 0 keeps out key reads before any frame's messages; while writer_ stays null after
    // a failure, each playing frame's read tries again.
    if (game_ && !writer_ && game_->scene == Scene::Playing && frames_ > 0) start_file();
    if (writer_) {
        // Samples count from 1 at the frame the file opened in; 0 is the read before it.
        writer_->sampled(frames_ - first_frame_ + 1, table);
        if (game_->scene == Scene::Title) finish_file();
    }
    picks_.clear();
    std::memcpy(table_.data(), table, kKeyTableSize);
    return result;
}

// A key held for 5 title frames writes count 5, since a fresh start would count it 1; a released
// key at 0 writes nothing.
std::string GameKeeper::carried_lines() const {
    const GameRecord fresh;
    std::string lines;
    const auto set = [&](const std::string& name, int value) {
        lines += "at 1 set " + name + " " + std::to_string(value) + "\n";
    };
    for (const Carried& c : kCarried)
        if (title_start_.*c.field != fresh.*c.field) set(c.name, title_start_.*c.field);
    for (int k = 0; k < kLineSlots; ++k) {
        if (title_start_.full_rows[k] != fresh.full_rows[k])
            set("full_rows." + std::to_string(k), title_start_.full_rows[k]);
        if (title_start_.full_columns[k] != fresh.full_columns[k])
            set("full_columns." + std::to_string(k), title_start_.full_columns[k]);
    }
    // A fresh start counts 1 for a key held in its first frame.
    for (int key = 0; key < kKeyTableSize; ++key)
        if (title_counters_[key] != (table_[key] ? 1 : 0))
            lines += "at 1 count " + key_word(key) + " " + std::to_string(title_counters_[key]) + "\n";
    return lines;
}

void GameKeeper::start_file() {
    std::string error;
    writer_ = library_.new_game(now_(), header_, error, path_, err_);
    // Only the first failure is said, on err and through not_kept; path_ stays empty meanwhile.
    if (!writer_) {
        path_.clear();
        if (!said_) {
            err_ << "garubondo: games will not be kept in " << library_.folder() << ": " << error
                 << "\n";
            if (not_kept_) not_kept_();
        }
        said_ = true;
        return;
    }
    first_frame_ = frames_;
    writer_->write_lines(carried_lines());
    writer_->sampled(0, table_.data());  // what the game's first frame read
    for (const auto& [n, value] : picks_) writer_->picked(n, value);
}

void GameKeeper::finish_file() {
    if (!writer_) return;
    // A file opened at frame 100 and closed at frame 150 holds 51 frames.
    const int frames = frames_ - first_frame_ + 1;
    std::ostringstream state;
    write_state_line(state, frames, *game_);
    const bool over = game_->round_state == RoundState::GameOver;
    writer_->finish("# state " + state.str() +
                    result_line(over, game_->score, game_->lines, game_->level, frames));
    writer_.reset();
    path_.clear();
    library_.prune();
}
