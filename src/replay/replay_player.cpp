/*
 * Plays a scenario through a PlayerKit installed as the kit back end. The constructor starts the
 * game and runs every frame once with nothing drawn or heard. As it goes, it keeps a snapshot
 * every kSnapshotFrames frames and notes the frames where the landed-piece count or the scene
 * changed, then rewinds to the first snapshot. show() then moves forward by a credit of quarter
 * frames per shown frame, or by clock time at the fastest speed. seek, and every control built on
 * it, restores the last snapshot before the target and runs forward to it.
 */
#include "replay/replay_player.h"

#include <algorithm>
#include <cstring>

#include "shell/frame_loop.h"

namespace {

// Quarters of a game frame per shown frame, by speed (the fastest has none: it runs by time).
constexpr int kQuartersPerShown[kReplaySpeeds] = {1, 2, 4, 8, 16, 32, 0};
// Quarter speed adds 1 quarter per shown frame, so a game frame is due every fourth shown frame;
// Eightfold adds 32, so 8 frames are due each shown frame.
constexpr int kQuarter = 4;
// The fastest speed runs frames for this long of each shown frame, checking the clock after
// every batch of frames.
constexpr double kFastestBudget = 0.012;
constexpr int kFastestBatch = 32;

}  // namespace

// Everything a frame of the game depends on: the record, the tables beside it, where the file
// has got to.
struct ReplayPlayer::Snapshot {
    // The game's state lives partly in the globals KeyCounters, NextPiece and RotationScratch, so
    // a snapshot copies them as well as the record and the kit's position.
    int frame;
    GameRecord game;
    int key_counters[kKeyTableSize];
    TemplateSlot next_piece[kPieceSlots];
    ScratchSlot rotation_scratch[kPieceSlots];
    PlayerKit::Position position;
};

ReplayPlayer::ReplayPlayer(KitBackend& window, const Scenario& s, Clock clock)
    : window_(window), kit_(window, s), previous_backend_(kit_installed_backend()),
      clock_(std::move(clock)), last_frame_(std::max(s.frames, 0)) {
    // Installed before start-up, so the game's kit calls during the silent first pass reach the
    // replay kit.
    kit_install_backend(&kit_);
    try {
        kit_.set_drawing(false);
        kit_.set_sounding(false);
        start_up(game_);
        kit_.set_record(game_);
        keep_snapshot();
        int pieces = game_.pieces_landed;
        int scene = game_.scene;
        while (frame_ < last_frame_) {
            run_one(false, false);
            // A frame is noted when it changed the landed-piece count or the scene. Frames only
            // increase, so the list stays sorted with each frame at most once.
            if (game_.pieces_landed != pieces || game_.scene != scene) piece_frames_.push_back(frame_);
            pieces = game_.pieces_landed;
            scene = game_.scene;
            if (frame_ % kSnapshotFrames == 0) keep_snapshot();
        }
    } catch (...) {
        // A throwing constructor runs no destructor, so the earlier back end is put back here
        // before the mismatch goes on to the caller.
        kit_install_backend(previous_backend_);
        throw;
    }
    // The first snapshot is the state right after start-up, at frame 0.
    restore(snapshots_.front());
}

ReplayPlayer::~ReplayPlayer() {
    kit_install_backend(previous_backend_);
    window_.end();
}

bool ReplayPlayer::show() {
    if (left_ || window_.process_messages() != 0) return false;
    if (!paused_ && frame_ < last_frame_) {
        if (speed_ == ReplaySpeed::Fastest) {
            const double start = clock_();
            // The last frame due is left for the drawn run below, so each shown frame draws
            // exactly one. When frame_ is already last_frame_ - 1, this loop is skipped.
            while (frame_ < last_frame_ - 1 && clock_() - start < kFastestBudget)
                run(std::min(kFastestBatch, last_frame_ - 1 - frame_), false, false);
            run(1, true, false);
        } else {
            credit_ += kQuartersPerShown[static_cast<int>(speed_)];
            // At Half speed the credit goes 2 then 4: nothing runs on the first shown frame, one
            // frame runs on the second, and the remainder returns to 0. The count never passes the
            // frames left.
            const int due = std::min(credit_ / kQuarter, last_frame_ - frame_);
            credit_ %= kQuarter;
            // Sound is heard only at Normal speed and slower.
            run(due, true, speed_ <= ReplaySpeed::Normal);
        }
        kit_.sync_sounds(false);
    }
    window_.present();
    unsigned char keys[kKeyTableSize];
    // The sample is only read, not used here.
    window_.read_keys(keys);
    return !left_;
}

void ReplayPlayer::set_paused(bool paused) {
    paused_ = paused;
    kit_.sync_sounds(paused_);
}

void ReplayPlayer::set_speed(ReplaySpeed speed) {
    speed_ = speed;
    // Dropping the credit keeps quarters owed at the old speed from running at the new one.
    credit_ = 0;
}

void ReplayPlayer::step() {
    set_paused(true);
    if (frame_ < last_frame_) run(1, true, true);
}

void ReplayPlayer::seek(int frame) {
    frame = std::clamp(frame, 0, last_frame_);
    // The last snapshot before the frame: the frame itself is run again to draw its picture.
    auto after = std::upper_bound(snapshots_.begin(), snapshots_.end(), std::max(frame - 1, 0),
                                  [](int f, const Snapshot& s) { return f < s.frame; });
    restore(*std::prev(after));
    // Frame 0 has no picture of its own, so the screen is just cleared.
    if (frame == 0)
        window_.clear_screen();
    else
        run(frame - frame_, true, false);
    kit_.sync_sounds(paused_);
}

void ReplayPlayer::next_piece() {
    // The first piece start after the current frame, or the end if none is left.
    auto next = std::upper_bound(piece_frames_.begin(), piece_frames_.end(), frame_);
    seek(next == piece_frames_.end() ? last_frame_ : *next);
}

void ReplayPlayer::previous_piece() {
    // The last piece start before the current frame. With starts at 100 and 250, frame 250 goes to
    // 100, 200 to 100, and 50 to 0.
    auto at = std::lower_bound(piece_frames_.begin(), piece_frames_.end(), frame_);
    seek(at == piece_frames_.begin() ? 0 : *std::prev(at));
}

void ReplayPlayer::restart() {
    seek(0);
    set_paused(false);
}

void ReplayPlayer::run(int count, bool draw_last, bool heard) {
    for (int i = 0; i < count; ++i) run_one(draw_last && i == count - 1, heard);
}

void ReplayPlayer::run_one(bool drawn, bool heard) {
    kit_.set_drawing(drawn);
    kit_.set_sounding(heard);
    run_frame(game_);
    // The frame count is taken from the kit, which counts message pumps, not from this loop.
    frame_ = kit_.position().frames_played;
}

void ReplayPlayer::keep_snapshot() {
    Snapshot s{frame_, game_, {}, {}, {}, kit_.position()};
    std::memcpy(s.key_counters, KeyCounters, sizeof KeyCounters);
    std::memcpy(s.next_piece, NextPiece, sizeof NextPiece);
    std::memcpy(s.rotation_scratch, RotationScratch, sizeof RotationScratch);
    snapshots_.push_back(std::move(s));
}

void ReplayPlayer::restore(const Snapshot& s) {
    game_ = s.game;
    std::memcpy(KeyCounters, s.key_counters, sizeof KeyCounters);
    std::memcpy(NextPiece, s.next_piece, sizeof NextPiece);
    std::memcpy(RotationScratch, s.rotation_scratch, sizeof RotationScratch);
    kit_.set_position(s.position);
    frame_ = s.frame;
    credit_ = 0;
}
