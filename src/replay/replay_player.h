// The replay player: plays a recording (or any scenario) in a window with pause, speeds, a
// frame step, jumps by a piece or by 10 seconds, a seek to any frame, restart and leave. Every
// frame of the file runs, whatever the speed; a seek rebuilds the game from the snapshot kept
// last before the frame asked for, running the frames between with nothing drawn or heard, so
// the picture of any frame is the one the game showed in it. No SDL: the window is any back
// end, and whoever owns the loop calls show() once per shown frame.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/game_record.h"
#include "kit/backend.h"
#include "replay/player_kit.h"
#include "scenario/scenario_file.h"

// Game frames per shown frame: 1/4 .. 8, and as many as the machine runs in a shown frame.
enum class ReplaySpeed { Quarter, Half, Normal, Double, Fourfold, Eightfold, Fastest };
inline constexpr int kReplaySpeeds = 7;

// A jump by time moves by ten seconds of frames.
inline constexpr int kJumpFrames = 600;
// A snapshot of the game is kept every this many frames.
inline constexpr int kSnapshotFrames = 300;

class ReplayPlayer {
public:
    // Seconds on a steady clock; the fastest speed runs frames for most of a shown frame's time.
    using Clock = std::function<double()>;

    // Starts the game on `window` (which loads the pictures and sounds) and runs the whole file
    // once silently, keeping snapshots and where each piece begins; the picture stays empty
    // until show(). A pick the file does not fit throws RandomExpectationFailed.
    ReplayPlayer(KitBackend& window, const Scenario& s, Clock clock);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // One shown frame: the window's messages, the frames due at the speed (the last one
    // drawn), the present, then the window's key sample (which paces the frames as in the
    // game; the game never reads it). False once the window was closed or the player left.
    // The screen over the frame is the window's (replay_screen.h).
    bool show();

    void set_paused(bool paused);
    void toggle_pause() { set_paused(!paused_); }
    void set_speed(ReplaySpeed speed);
    // Pauses and plays the next frame, drawn and heard.
    void step();
    // Shows frame `frame` (clamped to 0..last_frame()): the state after it, its picture.
    void seek(int frame);
    void jump(int frames) { seek(frame_ + frames); }
    // To the first frame of the next piece, or of the one before the piece under way.
    void next_piece();
    void previous_piece();
    void restart();
    void leave() { left_ = true; }

    int frame() const { return frame_; }
    int last_frame() const { return last_frame_; }
    bool paused() const { return paused_; }
    ReplaySpeed speed() const { return speed_; }
    const GameRecord& record() const { return game_; }
    // The frames where a piece begins (or a game), in order.
    const std::vector<int>& piece_frames() const { return piece_frames_; }

private:
    struct Snapshot;
    // Runs `count` frames; the last one drawn where `draw_last`; heard where `heard`.
    void run(int count, bool draw_last, bool heard);
    void run_one(bool drawn, bool heard);
    void keep_snapshot();
    void restore(const Snapshot& s);

    KitBackend& window_;
    PlayerKit kit_;
    KitBackend* previous_backend_;
    Clock clock_;
    GameRecord game_;
    int frame_ = 0;
    int last_frame_;
    bool paused_ = false;
    bool left_ = false;
    ReplaySpeed speed_ = ReplaySpeed::Normal;
    int credit_ = 0;  // quarters of a game frame owed to the next shown frames
    std::vector<Snapshot> snapshots_;
    std::vector<int> piece_frames_;
};
