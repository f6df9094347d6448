// A scenario: how many frames to run, the keys held, the random numbers, the edits of the
// record, and what to print.
#pragma once

#include <cstdint>
#include <istream>
#include <set>
#include <string>
#include <vector>

#include "kit/script/script_kit.h"

// A key held in frames first..last (first <= last). Holds of one key may overlap: the key is
// held while any of them covers the frame.
struct KeyHold {
    int key;
    int first;
    int last;
};

struct ScenarioEdit {
    enum class Kind { Set, Cell, Rows, Block, Next, Count };
    Kind kind;
    int frame;
    std::string field;       // Set
    int values[4] = {};      // Set: value; Cell: col row code; Rows: first last code;
                             // Block: slot code col row; Next: slot code dcol drow;
                             // Count: key counter
    std::vector<int> except;  // Rows: columns left alone
};

struct ScenarioShot {
    int frame;
    std::string path;
    int line;  // for messages
};

// The version of the rules a recording is made with (its `rules N` line): a game replays
// exactly only with the rules it was played with, so a reader refuses any other number. Raise it
// with any change that lets the same keys and picks lead to another game.
inline constexpr int kRulesVersion = 1;

struct Scenario {
    int frames = -1;
    // A recording's `rules N`; 0 for a scenario written by hand, which has none.
    int rules = 0;
    // A recording whose end was cut short or torn mid-write: read up to its last `kept` frame.
    bool torn = false;
    uint32_t seed = 1;
    std::vector<QueuedRandom> randoms;
    std::vector<KeyHold> holds;
    std::vector<ScenarioEdit> edits;  // in file order
    std::set<int> dumps;
    bool dump_all = false;
    bool log_sound = false;
    bool log_random = false;
    std::set<int> draw_frames;
    bool draw_all = false;
    std::vector<ScenarioShot> shots;
};

// Reads a scenario. On a bad file returns false and sets `error` to "line N: what is wrong".
// A recording (a file with a `rules` line) is refused in words if it names other rules; past
// that line, a line that is not whole or does not read, or a `kept` or `check` line whose check
// does not match, is a torn end: the file is read up to its last `kept` frame (`torn`).
// Whatever the input, memory grows with its size at most, never with the frames it names.
bool parse_scenario(std::istream& in, Scenario& out, std::string& error);

// Opens and reads the scenario file `name` ("-": standard input); false with "cannot read
// NAME" or "line N: ..." in `error`.
bool read_scenario_file(const std::string& name, Scenario& out, std::string& error);

// A key as a scenario names it: enter, n, up, left, right, down, or its code.
std::string key_word(int code);
