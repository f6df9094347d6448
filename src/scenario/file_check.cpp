/*
 * Computes the CRC-32 of a recording's bytes through a 256-entry table built at compile time, and
 * writes a check as hex.
 */
#include "scenario/file_check.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::array<uint32_t, 256> make_table() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kTable = make_table();

}  // namespace

uint32_t file_check(uint32_t so_far, std::string_view bytes) {
    // Inverting on the way in and out lets checks chain: the check of a, followed on by b, equals
    // the check of their joined bytes.
    uint32_t c = ~so_far;
    for (const char b : bytes) c = kTable[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return ~c;
}

std::string file_check_word(uint32_t check) {
    char word[9];
    std::snprintf(word, sizeof word, "%08x", check);
    return word;
}
