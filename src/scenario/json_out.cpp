#include "scenario/json_out.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "scenario/record_fields.h"

namespace {

// The fewest significant digits that read back as exactly `value`, and the power of ten of the
// first of them (std::to_chars of a double, which not every C++ library has yet).
struct ShortestDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

ShortestDigits shortest_digits(double value) {
    constexpr int kMaxDigits = 17;  // enough for every double
    ShortestDigits result;
    result.negative = std::signbit(value);
    for (int count = 1; count <= kMaxDigits; ++count) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*e", count - 1, std::fabs(value));
        unsigned long long mantissa = 0;
        for (const char* c = text; *c != 'e'; ++c)
            if (*c != '.') mantissa = mantissa * 10 + static_cast<unsigned>(*c - '0');
        const int scale = std::atoi(std::strchr(text, 'e') + 1) - (count - 1);
        // The correctly rounded digits first; the shortest form may also lie one unit of the
        // last digit away, at the edge of the interval that reads back as the value.
        for (const int step : {0, 1, -1}) {
            const unsigned long long candidate = mantissa + static_cast<unsigned long long>(step);
            std::snprintf(text, sizeof text, "%llue%d", candidate, scale);
            if (std::strtod(text, nullptr) != std::fabs(value)) continue;
            result.digits = std::to_string(candidate);
            result.exponent = scale + static_cast<int>(result.digits.size()) - 1;
            while (result.digits.size() > 1 && result.digits.back() == '0')
                result.digits.pop_back();
            return result;
        }
    }
    return result;
}

// Plain or scientific notation, whichever is shorter (plain on a tie), as std::to_chars does.
std::string shortest_text(double value) {
    const ShortestDigits d = shortest_digits(value);
    const int count = static_cast<int>(d.digits.size());
    std::string plain;
    if (d.exponent >= count - 1) {  // a whole number: written out exactly, every digit
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        plain = whole;
    } else if (d.exponent >= 0) {
        plain = d.digits.substr(0, static_cast<size_t>(d.exponent) + 1) + '.' +
                d.digits.substr(static_cast<size_t>(d.exponent) + 1);
    } else {
        plain = "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    std::string scientific = d.digits.substr(0, 1);
    if (count > 1) scientific += '.' + d.digits.substr(1);
    scientific += exponent;
    const std::string sign = d.negative ? "-" : "";
    return sign + (scientific.size() < plain.size() ? scientific : plain);
}

}  // namespace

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
    out << shortest_text(value);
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
    out << "}}\n";
}
