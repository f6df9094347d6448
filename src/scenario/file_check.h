// The check a recording carries of its own bytes (CRC-32, the polynomial zip and PNG use): the
// writer puts it in its `kept` and `check` lines, the reader tells by it where a file that was
// cut short or torn mid-write stops being what was written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The check of `bytes` following on from the check `so_far` of the bytes before them (0 for none).
uint32_t file_check(uint32_t so_far, std::string_view bytes);
// As a recording writes it: eight lower-case hex digits.
std::string file_check_word(uint32_t check);
