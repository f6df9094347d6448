// The input delay as a player feels it. A thread of its own presses the left and right arrows
// in turn through XTest, each at a random moment of the frame; the frame loop reports every
// present and whether its picture shows a key's effect (the piece, or the bare program's
// square, moved). A delay runs from the press reaching the X server to the present of the first
// frame that shows it; the key is let go then, and the next press comes a few frames later.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "synthetic_keys.h"

class InputDelayProbe {
public:
    explicit InputDelayProbe(int presses);
    ~InputDelayProbe();
    InputDelayProbe(const InputDelayProbe&) = delete;
    InputDelayProbe& operator=(const InputDelayProbe&) = delete;

    // Whether presses can be made at all (a display with XTest).
    bool usable() const { return keys_.usable(); }
    // Begins pressing, once the window is up with the keyboard focus and ready to show moves.
    void start();
    // After each present: when it returned, and whether the frame shows a move.
    void presented(double presented_s, bool moved);
    // All presses made and seen, or one that was never seen.
    bool finished() const;
    // Reports input_delay_presses and the delay's mean, p95 and max (child_output.h);
    // false if a press went unseen or the pressing did not finish.
    bool report() const;

private:
    void press_all();

    const int presses_;
    SyntheticKeys keys_;
    mutable std::mutex mutex_;
    std::condition_variable seen_;
    double pressed_s_ = 0;
    bool waiting_ = false;
    bool finished_ = false;
    bool missed_ = false;
    std::vector<double> delays_ms_;
    std::thread thread_;
};
