// The int fields of GameRecord by their own names: one table for the state dumps and for
// the scenario's `set` edits.
#pragma once

#include <span>
#include <string_view>

#include "core/game_record.h"

struct RecordField {
    const char* name;
    int GameRecord::*field;
};

std::span<const RecordField> record_int_fields();

// The int that a `set` may write, by name: a plain field, or `full_rows.K` / `full_columns.K`.
// Returns nullptr for an unknown name.
int* record_int_by_name(GameRecord& g, std::string_view name);
