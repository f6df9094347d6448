/*
 * Writes a game state as one JSON object per line: the frame, every integer field that
 * record_int_fields lists, the board, the active piece, the NextPiece template and the full-line
 * slots. The string and number writers keep text and doubles valid JSON.
 */
#include "scenario/json_out.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "scenario/record_fields.h"

void write_json_string(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out << escaped;
        } else {
            out << c;
        }
    }
    out << '"';
}

void write_json_number(std::ostream& out, double value) {
    if (!std::isfinite(value)) {  // JSON has no infinities; never drawn by the game
        out << "null";
        return;
    }
    char text[32];  // the longest double, "-2.2250738585072014e-308", needs 24
#ifdef __EMSCRIPTEN__
    // The web's C++ library has no to_chars of a double: the fewest digits that read back the
    // same, as to_chars writes them.
    for (int digits = 1; digits <= 17; ++digits) {
        // Seventeen significant digits read back any finite double, so the loop always ends with
        // text that reads back as the same value.
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    out << text;
#else
    // Without a format, to_chars writes the shortest text that reads back as the same value.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    out.write(text, written.ptr - text);
#endif
}

namespace {

void write_int_array(std::ostream& out, const int* values, int count) {
    out << '[';
    for (int i = 0; i < count; ++i) out << (i ? "," : "") << values[i];
    out << ']';
}

void write_board(std::ostream& out, const GameRecord& g) {
    out << '[';
    for (int row = 0; row < kBoardRows; ++row) {
        out << (row ? ",[" : "[");
        for (int column = 0; column < kBoardColumns; ++column)
            out << (column ? "," : "") << g.board[kBoardRows * column + row];
        out << ']';
    }
    out << ']';
}

void write_active(std::ostream& out, const GameRecord& g) {
    out << '[';
    for (int k = 0; k < kPieceSlots; ++k) {
        const PieceBlock& b = g.active[k];
        out << (k ? "," : "") << "{\"code\":" << b.code << ",\"column\":" << b.column
            << ",\"row\":" << b.row << '}';
    }
    out << ']';
}

void write_next(std::ostream& out) {
    out << '[';
    for (int k = 0; k < kPieceSlots; ++k) {
        const TemplateSlot& t = NextPiece[k];
        out << (k ? "," : "") << "{\"code\":" << t.code << ",\"column_offset\":" << t.column_offset
            << ",\"row_offset\":" << t.row_offset << '}';
    }
    out << ']';
}

}  // namespace

void write_state_line(std::ostream& out, int frame, const GameRecord& g) {
    out << "{\"frame\":" << frame << ",\"state\":{";
    // Each field is read through a pointer to member; the comma after the last one comes before
    // "board".
    for (const RecordField& f : record_int_fields()) out << '"' << f.name << "\":" << g.*f.field << ',';
    out << "\"board\":";
    write_board(out, g);
    out << ",\"active\":";
    write_active(out, g);
    out << ",\"next\":";
    write_next(out);
    out << ",\"full_rows\":";
    write_int_array(out, g.full_rows, kLineSlots);
    out << ",\"full_columns\":";
    write_int_array(out, g.full_columns, kLineSlots);
    // The newline ends the object, so each state fills one line.
    out << "}}\n";
}
