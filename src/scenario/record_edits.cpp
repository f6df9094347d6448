/*
 * Turns a scenario's `at F` edits into writes on the game record at the frame each names.
 * EditSchedule sorts the edits by frame once and shares them, and apply moves one cursor forward,
 * so each edit runs at most once and the edits of a frame that is skipped are passed over.
 */
#include "scenario/record_edits.h"

#include <algorithm>

#include "scenario/record_fields.h"

void apply_edit(const ScenarioEdit& e, GameRecord& g) {
    const int* v = e.values;
    switch (e.kind) {
        // The field name was checked when the line was parsed, so the pointer is not null here.
        case ScenarioEdit::Kind::Set: *record_int_by_name(g, e.field) = v[0]; break;
        // The board is stored column by column: column 2, row 3 is index 2 * kBoardRows + 3.
        case ScenarioEdit::Kind::Cell: g.board[kBoardRows * v[0] + v[1]] = v[2]; break;
        case ScenarioEdit::Kind::Rows: {
            // Clamped so that a `set` of board_width to a negative or too large value cannot take
            // the loop off the board.
            const int width = std::clamp(g.board_width, 0, kBoardColumns);
            for (int column = 0; column < width; ++column) {
                if (std::find(e.except.begin(), e.except.end(), column) != e.except.end()) continue;
                for (int row = v[0]; row <= v[1]; ++row) g.board[kBoardRows * column + row] = v[2];
            }
            break;
        }
        case ScenarioEdit::Kind::Block: g.active[v[0]] = {v[1], v[2], v[3]}; break;
        case ScenarioEdit::Kind::Next: NextPiece[v[0]] = {v[1], v[2], v[3]}; break;
        case ScenarioEdit::Kind::Count: KeyCounters[v[0]] = v[1]; break;
    }
}

EditSchedule::EditSchedule(std::vector<ScenarioEdit> edits) {
    // Stable, so edits of one frame keep their file order.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const ScenarioEdit& a, const ScenarioEdit& b) { return a.frame < b.frame; });
    edits_ = std::make_shared<const std::vector<ScenarioEdit>>(std::move(edits));
}

void EditSchedule::apply(int frame, GameRecord& g) {
    const std::vector<ScenarioEdit>& edits = *edits_;
    while (next_ < edits.size() && edits[next_].frame < frame) ++next_;
    for (; next_ < edits.size() && edits[next_].frame == frame; ++next_) apply_edit(edits[next_], g);
}
