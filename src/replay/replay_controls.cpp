/*
 * Turns the window's key table into replay-player actions. take() first counts, for every key, the
 * shown frames it has been held. It then walks the bindings in order and acts on each one whose
 * key went down since the last table. For jumps, steps and piece moves it also acts when the hold
 * reaches a repeat point. Several keys bind to the same control, and every binding that fires
 * acts, so two keys down together both take effect.
 */
#include "replay/replay_controls.h"

#include <algorithm>

namespace {

enum class Control { Pause, Back, Forward, Faster, Slower, PieceBack, PieceForward, Step, Restart,
                     End, Leave, Speed };

struct Binding {
    int key;
    Control control;
    // Cast straight to ReplaySpeed, so 0 through 6 are Quarter through Fastest.
    int speed = 0;  // Control::Speed
};

// DirectInput key codes.
constexpr Binding kBindings[] = {
    {57, Control::Pause},         {kKeyEnter, Control::Pause},     {kKeyLeft, Control::Back},
    {kKeyRight, Control::Forward}, {kKeyUp, Control::Faster},      {kKeyDown, Control::Slower},
    {26, Control::PieceBack},     {201, Control::PieceBack},       {27, Control::PieceForward},
    {209, Control::PieceForward}, {kKeyN, Control::Step},          {52, Control::Step},
    {199, Control::Restart},      {19, Control::Restart},          {207, Control::End},
    {16, Control::Leave},         {14, Control::Leave},            {2, Control::Speed, 0},
    {3, Control::Speed, 1},       {4, Control::Speed, 2},          {5, Control::Speed, 3},
    {6, Control::Speed, 4},       {7, Control::Speed, 5},          {8, Control::Speed, 6},
};

// A held jump or step repeats after half a second, five times a second.
constexpr int kRepeatAfter = 30;
// With the count at 1 on the press, a repeat fires at counts 42, 54, 66 and so on: the first one
// comes 12 shown frames after the 30-frame wait.
constexpr int kRepeatEvery = 12;

bool repeats(Control c) {
    return c == Control::Back || c == Control::Forward || c == Control::Step ||
           c == Control::PieceBack || c == Control::PieceForward;
}

// Steps through the speeds without wrapping: Fastest plus one stays Fastest, and Quarter minus one
// stays Quarter.
ReplaySpeed speed_by(ReplaySpeed speed, int change) {
    const int index = std::clamp(static_cast<int>(speed) + change, 0, kReplaySpeeds - 1);
    return static_cast<ReplaySpeed>(index);
}

void act(Control c, int speed, ReplayPlayer& p) {
    switch (c) {
        case Control::Pause: p.toggle_pause(); break;
        case Control::Back: p.jump(-kJumpFrames); break;
        case Control::Forward: p.jump(kJumpFrames); break;
        case Control::Faster: p.set_speed(speed_by(p.speed(), 1)); break;
        case Control::Slower: p.set_speed(speed_by(p.speed(), -1)); break;
        case Control::PieceBack: p.previous_piece(); break;
        case Control::PieceForward: p.next_piece(); break;
        case Control::Step: p.step(); break;
        case Control::Restart: p.restart(); break;
        case Control::End: p.seek(p.last_frame()); break;
        case Control::Leave: p.leave(); break;
        case Control::Speed: p.set_speed(static_cast<ReplaySpeed>(speed)); break;
    }
}

}  // namespace

void ReplayControls::take(const unsigned char* keys, ReplayPlayer& player) {
    // A key's count rises by one for each table it is down in and drops to zero as soon as it is
    // up, so a count of 1 means it was pressed since the last table.
    for (int k = 0; k < kKeyTableSize; ++k) held_[k] = keys[k] ? held_[k] + 1 : 0;
    for (const Binding& b : kBindings) {
        const int held = held_[b.key];
        const bool fires = held == 1 || (repeats(b.control) && held > kRepeatAfter &&
                                         (held - kRepeatAfter) % kRepeatEvery == 0);
        // The player's state is read afresh for each action, so Up and Down in the same table both
        // apply in turn and cancel out.
        if (fires) act(b.control, b.speed, player);
    }
}
