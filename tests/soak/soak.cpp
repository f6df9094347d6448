#include "soak.h"

#include <random>
#include <sstream>

#include "core/board.h"
#include "invariants.h"
#include "kit/kit.h"
#include "kit/script/script_kit.h"
#include "shell/frame_loop.h"

namespace {

// How often each key is held in a sample: the piece wanders, turns, hurries down; Enter and N
// come now and then.
struct KeyHabit {
    int key;
    double held;
};
constexpr KeyHabit kHabits[] = {{kKeyEnter, 0.05}, {kKeyUp, 0.3},   {kKeyLeft, 0.35},
                                {kKeyRight, 0.35}, {kKeyDown, 0.5}, {kKeyN, 0.05}};

// One frame in this many, while a piece falls, the soak nudges the game towards a rare state.
constexpr int kNudgeEvery = 300;

// Random play alone seldom clears lines or finds items, so a nudge does what play might have:
// stacks up the lower field, puts an item under the piece, raises the level and lines towards
// the last steps. Nothing it does lowers a counter.
class Nudger {
public:
    explicit Nudger(uint32_t seed) : chaos_(seed) {}

    void nudge(GameRecord& g) {
        switch (pick(0, 3)) {
            case 0: stack_up(g); break;
            case 1: item_under_piece(g); break;
            case 2: climb(g); break;
            default: force_event(g); break;
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(chaos_); }

    // Fills the lower rows but for one gap column, with every code, snowballs included.
    void stack_up(GameRecord& g) {
        const int gap = pick(0, g.board_width - 1);
        const int top = pick(kFieldRows / 2, kFieldRows - 1);
        for (int column = 0; column < g.board_width; ++column)
            for (int row = top; row < kFieldRows; ++row)
                if (column != gap && pick(0, 9) > 0)
                    set_cell(g, column, row, pick(CellCode::Red, CellCode::Snowball));
    }

    // The item on top of the stack in the column of the piece's first block.
    void item_under_piece(GameRecord& g) {
        const int column = g.active[0].column;
        if (column < 0 || column > 9) return;
        int row = 0;
        while (row < kFieldRows && cell_at(g, column, row) == CellCode::Empty) ++row;
        g.item_column = column;
        g.item_row = row - 1;
        g.item_event = pick(0, EventId::Count - 1);
    }

    // Towards the last levels: lines and items enough for the level-8 step, or a raised level.
    void climb(GameRecord& g) {
        g.lines += pick(0, 12);
        if (g.level == 8) {
            g.lines += pick(10, 30);
            g.level8_items += pick(1, 5);
        }
        if (g.level < 8) g.level = std::max(g.level, pick(1, 8));
    }

    void force_event(GameRecord& g) {
        g.event = pick(0, EventId::Count - 1);
        g.event_countdown = pick(1, 2);
    }

    std::mt19937 chaos_;
};

}  // namespace

SoakReport run_soak(const SoakOptions& options) {
    SoakReport report;
    ScriptKit kit(options.seed);
    kit.set_keep_calls(false);
    std::mt19937 keys(options.seed * 7919u + 1);
    kit.set_key_source([&keys](int, unsigned char* table) {
        for (const KeyHabit& h : kHabits) table[h.key] = std::bernoulli_distribution(h.held)(keys);
    });
    kit_install_backend(&kit);

    static GameRecord g;
    start_up(g);
    Nudger nudger(options.seed * 104729u + 3);
    GrowingCounters before = growing_counters(g);
    for (long frame = 1; frame <= options.frames; ++frame) {
        const int scene_before = g.scene;
        if (g.round_state == RoundState::Falling && g.scene == Scene::Playing &&
            frame % kNudgeEvery == 0)
            nudger.nudge(g);
        if (!run_frame(g)) break;
        report.frames_run = frame;
        const bool new_game = scene_before == Scene::Title && g.scene == Scene::Playing;
        if (new_game) {
            ++report.games;
            before = GrowingCounters{};
        }
        report.violation = check_invariants(g, before);
        if (!report.violation.empty()) {
            report.violation.insert(0, "frame " + std::to_string(frame) + ": ");
            break;
        }
        before = growing_counters(g);
        if (g.scene == Scene::Playing) {
            report.round_states.insert(g.round_state);
            report.events.insert(g.event);
            report.levels.insert(g.level);
            report.widths.insert(g.board_width);
        }
    }
    kit_end();
    kit_install_backend(nullptr);
    return report;
}

std::string describe(const SoakReport& r) {
    std::ostringstream out;
    auto list = [&out](const char* what, const std::set<int>& seen, int first, int last) {
        out << what << ":";
        for (int v : seen) out << ' ' << v;
        std::ostringstream missing;
        for (int v = first; v <= last; ++v)
            if (!seen.count(v)) missing << ' ' << v;
        if (!missing.str().empty()) out << "  (never:" << missing.str() << ")";
        out << "\n";
    };
    out << "frames run: " << r.frames_run << "\ngames: " << r.games << "\n";
    list("round states", r.round_states, RoundState::Falling, RoundState::Roulette);
    list("events", r.events, 0, EventId::Count - 1);
    list("levels", r.levels, 1, 9);
    list("board widths", r.widths, 10, 11);
    out << (r.violation.empty() ? "every invariant held\n" : "VIOLATION: " + r.violation + "\n");
    return out.str();
}
