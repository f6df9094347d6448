#include "scenario/record_fields.h"

#include <array>
#include <string>

namespace {

#define F(name) RecordField{#name, &GameRecord::name}
constexpr std::array kFields{
    F(scene),         F(round_state),      F(board_width),     F(rotation_state),
    F(next_kind),     F(level),            F(score),           F(lines),
    F(pieces_landed), F(level8_items),     F(event),           F(event_countdown),
    F(item_column),   F(item_row),         F(item_event),      F(gravity_counter),
    F(spin_counter),  F(clear_counter),    F(roulette_counter), F(gag_counter),
    F(gag_variant),   F(gameover_wobble),
};
#undef F

constexpr bool all_different(const auto& fields) {
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t j = i + 1; j < fields.size(); ++j)
            if (fields[i].field == fields[j].field) return false;
    return true;
}
static_assert(all_different(kFields), "a field is named twice in kFields");
// Every field of the record is in kFields, or one the dump writes on its own (board, active,
// full_rows, full_columns), or the loads' handles (pictures, sounds), which are no state of
// play: a field added to GameRecord makes it bigger and stops the build here until it is named,
// so that the dumps, `at F set` and the golden runs' comparison see it.
static_assert(sizeof(GameRecord) ==
                  kFields.size() * sizeof(int) + sizeof(GameRecord::board) +
                      sizeof(GameRecord::active) + sizeof(GameRecord::full_rows) +
                      sizeof(GameRecord::full_columns) + sizeof(GameRecord::pictures) +
                      sizeof(GameRecord::sounds),
              "a field of GameRecord is missing from kFields");

// "full_rows.3" -> 3 when the prefix matches; -1 otherwise.
int slot_of(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix ||
        name[prefix.size()] != '.')
        return -1;
    const char digit = name.back();
    return digit >= '0' && digit < '0' + kLineSlots ? digit - '0' : -1;
}

}  // namespace

std::span<const RecordField> record_int_fields() { return kFields; }

int* record_int_by_name(GameRecord& g, std::string_view name) {
    for (const RecordField& f : kFields)
        if (name == f.name) return &(g.*f.field);
    if (int k = slot_of(name, "full_rows"); k >= 0) return &g.full_rows[k];
    if (int k = slot_of(name, "full_columns"); k >= 0) return &g.full_columns[k];
    return nullptr;
}
