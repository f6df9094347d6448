// The few pieces of JSON the runner writes.
#pragma once

#include <ostream>
#include <string_view>

#include "core/game_record.h"

// A string with quotes and escapes.
void write_json_string(std::ostream& out, std::string_view text);
// A number in the shortest form that reads back as the same double (40, 0.5, -1.25).
void write_json_number(std::ostream& out, double value);
// {"frame":F,"state":{...}}: every field of the record and the next-piece template.
void write_state_line(std::ostream& out, int frame, const GameRecord& g);
