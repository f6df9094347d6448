#include "scenario/scenario_file.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string_view>

#include "kit/kit.h"
#include "platform/file_reader.h"
#include "scenario/file_check.h"
#include "scenario/record_fields.h"

namespace {

struct BadLine {
    std::string what;
};
// Past a recording's `rules` line: the end of the file was not written whole.
struct Torn {};

// A word as a message shows it: control bytes spelt out, a long word cut short, so that a
// hostile file cannot flood or steer the terminal that reads the message.
std::string shown(const std::string& word) {
    constexpr size_t kShownBytes = 40;
    std::string out;
    for (size_t i = 0; i < word.size() && i < kShownBytes; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += word[i];
        }
    }
    if (word.size() > kShownBytes) out += "...";
    return out;
}

constexpr size_t kMaxLineBytes = 4096;

// Whether `text` is well-formed UTF-8: no stray continuation byte, no sequence cut short,
// no overlong form, no surrogate, nothing above U+10FFFF.
bool valid_utf8(const std::string& text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = byte(i);
        int extra;
        unsigned int low = 0x80, high = 0xBF;  // the range of the byte after the first
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c == 0xE0) extra = 2, low = 0xA0;
        else if (c == 0xED) extra = 2, high = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) extra = 2;
        else if (c == 0xF0) extra = 3, low = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) extra = 3;
        else if (c == 0xF4) extra = 3, high = 0x8F;
        else return false;
        if (text.size() - i <= static_cast<size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = byte(i + k);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += extra + 1;
    }
    return true;
}

// The words of one line, with the comment cut off.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

int to_int(const std::string& word, const char* what, int low = INT_MIN, int high = INT_MAX) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    const bool digits = ptr == end && ptr != word.data();
    if (!digits || (ec != std::errc() && ec != std::errc::result_out_of_range))
        throw BadLine{std::string(what) + " '" + shown(word) + "' is not a whole number"};
    if (ec == std::errc::result_out_of_range || value < low || value > high)
        throw BadLine{std::string(what) + " " + shown(word) + " is outside " + std::to_string(low) +
                      ".." + std::to_string(high)};
    return value;
}

void want_words(const std::vector<std::string>& w, size_t least, size_t most, const char* usage) {
    if (w.size() < least || w.size() > most) throw BadLine{std::string("usage: ") + usage};
}

constexpr int kKeyCodeMax = kKeyTableSize - 1;

int key_of(const std::string& word) {
    for (const auto& [name, key] : kKeyNames)
        if (name == word) return key;
    if (word.find_first_not_of("0123456789") != std::string::npos)
        throw BadLine{"unknown key '" + shown(word) + "' (enter, n, up, left, right, down or 0.." +
                      std::to_string(kKeyCodeMax) + ")"};
    return to_int(word, "key", 0, kKeyCodeMax);
}

constexpr int kMaxFrame = INT_MAX - 1;  // frames N+1 must still be countable
// Far beyond what a game reaches, and far enough from the int limits that the game's own
// arithmetic on a field (points times the level, the next landing's points) cannot overflow.
constexpr int kSetLimit = 1000000;
constexpr int kCodeMax = CellCode::Count - 1;

// Frame numbers after `dump` / `log draw`, or `all`.
void frame_list(const std::vector<std::string>& w, size_t from, std::set<int>& frames, bool& all,
                const char* usage) {
    want_words(w, from + 1, SIZE_MAX, usage);
    for (size_t i = from; i < w.size(); ++i) {
        if (w[i] == "all")
            all = true;
        else
            frames.insert(to_int(w[i], "frame", 0, kMaxFrame));
    }
}

void parse_random(const std::vector<std::string>& w, int line, Scenario& s) {
    want_words(w, 2, SIZE_MAX, "random N:V|V ...");
    for (size_t i = 1; i < w.size(); ++i) {
        const size_t colon = w[i].find(':');
        QueuedRandom q{-1, 0, line};
        if (colon == std::string::npos) {
            q.value = to_int(w[i], "random value", 0);
        } else {
            q.expected_n = to_int(w[i].substr(0, colon), "random N", 0);
            q.value = to_int(w[i].substr(colon + 1), "random value", 0, q.expected_n);
        }
        s.randoms.push_back(q);
    }
}

void parse_at(const std::vector<std::string>& w, Scenario& s) {
    want_words(w, 3, SIZE_MAX, "at F set|cell|rows|block|next|count ...");
    ScenarioEdit e{};
    e.frame = to_int(w[1], "frame", 1, kMaxFrame);
    const std::string& what = w[2];
    if (what == "set") {
        want_words(w, 5, 5, "at F set FIELD VALUE");
        GameRecord probe;
        if (!record_int_by_name(probe, w[3])) throw BadLine{"unknown field '" + shown(w[3]) + "'"};
        e.kind = ScenarioEdit::Kind::Set;
        e.field = w[3];
        e.values[0] = to_int(w[4], "value", -kSetLimit, kSetLimit);
    } else if (what == "cell") {
        want_words(w, 6, 6, "at F cell COL ROW CODE");
        e.kind = ScenarioEdit::Kind::Cell;
        e.values[0] = to_int(w[3], "column", 0, kBoardColumns - 1);
        e.values[1] = to_int(w[4], "row", 0, kBoardRows - 1);
        e.values[2] = to_int(w[5], "code", 0, kCodeMax);
    } else if (what == "rows") {
        want_words(w, 6, SIZE_MAX, "at F rows FIRST LAST CODE [except COL ...]");
        e.kind = ScenarioEdit::Kind::Rows;
        e.values[0] = to_int(w[3], "first row", 0, kBoardRows - 1);
        e.values[1] = to_int(w[4], "last row", 0, kBoardRows - 1);
        if (e.values[1] < e.values[0])
            throw BadLine{"last row " + w[4] + " comes before first row " + w[3]};
        e.values[2] = to_int(w[5], "code", 0, kCodeMax);
        if (w.size() > 6) {
            if (w[6] != "except" || w.size() == 7)
                throw BadLine{"usage: at F rows FIRST LAST CODE [except COL ...]"};
            for (size_t i = 7; i < w.size(); ++i)
                e.except.push_back(to_int(w[i], "column", 0, kBoardColumns - 1));
        }
    } else if (what == "block") {
        want_words(w, 7, 7, "at F block SLOT CODE COL ROW");
        e.kind = ScenarioEdit::Kind::Block;
        e.values[0] = to_int(w[3], "slot", 0, kPieceSlots - 1);
        e.values[1] = to_int(w[4], "code", 0, kCodeMax);
        e.values[2] = to_int(w[5], "column", 0, kBoardColumns - 1);
        e.values[3] = to_int(w[6], "row", -kBoardRows, kBoardRows - 1);
    } else if (what == "next") {
        want_words(w, 7, 7, "at F next SLOT CODE DCOL DROW");
        e.kind = ScenarioEdit::Kind::Next;
        e.values[0] = to_int(w[3], "slot", 0, kPieceSlots - 1);
        e.values[1] = to_int(w[4], "code", 0, kCodeMax);
        // Offsets from the spawn origin (column 4, row -2) that keep the block on the board.
        e.values[2] = to_int(w[5], "column offset", -4, kBoardColumns - 5);
        e.values[3] = to_int(w[6], "row offset", -kBoardRows, kBoardRows + 1);
    } else if (what == "count") {
        want_words(w, 5, 5, "at F count KEY N");
        e.kind = ScenarioEdit::Kind::Count;
        e.values[0] = key_of(w[3]);
        e.values[1] = to_int(w[4], "count", 0, kMaxFrame);
    } else {
        throw BadLine{"unknown edit '" + shown(what) + "' (set, cell, rows, block, next or count)"};
    }
    s.edits.push_back(e);
}

void parse_line(const std::vector<std::string>& w, int line, Scenario& s) {
    const std::string& d = w[0];
    if (d == "rules") {
        want_words(w, 2, 2, "rules N");
        if (s.rules) throw BadLine{"a second 'rules' line"};
        const int rules = to_int(w[1], "rules", 1);
        if (rules != kRulesVersion)
            throw BadLine{"this recording was made with another version of the rules (rules " +
                          std::to_string(rules) + "); this game replays rules " +
                          std::to_string(kRulesVersion) + " only"};
        s.rules = rules;
    } else if (d == "frames") {
        want_words(w, 2, 2, "frames N");
        if (s.frames >= 0) throw BadLine{"a second 'frames' line"};
        s.frames = to_int(w[1], "frame count", 0, kMaxFrame);
    } else if (d == "seed") {
        want_words(w, 2, 2, "seed N");
        s.seed = static_cast<uint32_t>(to_int(w[1], "seed", 0));
    } else if (d == "random") {
        parse_random(w, line, s);
    } else if (d == "hold") {
        want_words(w, 3, 4, "hold KEY FIRST [LAST]");
        KeyHold h{key_of(w[1]), to_int(w[2], "first frame", 1, kMaxFrame), 0};
        h.last = w.size() == 4 ? to_int(w[3], "last frame", 1, kMaxFrame) : h.first;
        if (h.last < h.first)
            throw BadLine{"last frame " + w[3] + " comes before first frame " + w[2]};
        s.holds.push_back(h);
    } else if (d == "at") {
        parse_at(w, s);
    } else if (d == "dump") {
        frame_list(w, 1, s.dumps, s.dump_all, "dump F ... | dump all");
    } else if (d == "log") {
        want_words(w, 2, SIZE_MAX, "log sound | log random | log draw F ...");
        if (w[1] == "sound" && w.size() == 2)
            s.log_sound = true;
        else if (w[1] == "random" && w.size() == 2)
            s.log_random = true;
        else if (w[1] == "draw")
            frame_list(w, 2, s.draw_frames, s.draw_all, "log draw F ... | log draw all");
        else
            throw BadLine{"usage: log sound | log random | log draw F ..."};
    } else if (d == "shot") {
        want_words(w, 3, 3, "shot F PATH");
        s.shots.push_back({to_int(w[1], "frame", 1, kMaxFrame), w[2], line});
    } else {
        throw BadLine{"unknown directive '" + shown(d) + "'"};
    }
}

// Reads one line (without its newline) into `text`; false at the end of the input. `ended`
// tells whether the line had its newline. A line longer than any scenario needs is refused
// before it is read whole.
bool read_line(std::streambuf& in, std::string& text, bool& ended) {
    text.clear();
    ended = false;
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
        if (c == '\n') return ended = true;
        if (text.size() == kMaxLineBytes)
            throw BadLine{"longer than " + std::to_string(kMaxLineBytes) + " bytes"};
        text += static_cast<char>(c);
    }
    return !text.empty();
}

// A scenario is UTF-8 text: comments may say anything in any script, but no NUL byte and no
// broken sequence gets as far as a message.
void check_text(const std::string& text) {
    if (text.find('\0') != std::string::npos) throw BadLine{"a NUL byte: this is not a text file"};
    if (!valid_utf8(text)) throw BadLine{"not UTF-8 text"};
}

// A recording's `kept F CHECK` lines (frames 1..F are whole above it) and its last line,
// `check CHECK`; CHECK is the file's check of every byte before the line.
class RecordingEnd {
public:
    bool whole = false;  // the `check` line was read and matches

    // Takes a `kept` or `check` line; false for any other. Once the file was found whole,
    // those lines are comments.
    bool read(const std::vector<std::string>& w, const Scenario& s) {
        const bool kept = w[0] == "kept";
        if (!kept && w[0] != "check") return false;
        if (whole) return true;
        if (!s.rules)
            throw BadLine{"'" + w[0] + "' belongs to a recording, after its 'rules' line"};
        if (w.size() != (kept ? 3u : 2u) || w.back() != file_check_word(check_)) throw Torn{};
        if (!kept) return whole = true;
        frame_ = to_int(w[1], "frame", frame_, kMaxFrame);
        randoms_ = s.randoms.size();
        holds_ = s.holds.size();
        edits_ = s.edits.size();
        return true;
    }
    // The line `text` has been read.
    void follow(const std::string& text) { check_ = file_check(check_, text + "\n"); }
    // Leaves what the file held at its last `kept` line.
    void cut(Scenario& s) const {
        s.randoms.resize(randoms_);
        s.holds.resize(holds_);
        s.edits.resize(edits_);
        s.frames = frame_;
        s.dumps = {frame_};
        s.dump_all = false;
        s.torn = true;
    }

private:
    uint32_t check_ = 0;
    int frame_ = 0;
    size_t randoms_ = 0, holds_ = 0, edits_ = 0;
};

}  // namespace

std::string key_word(int code) {
    for (const auto& [name, key] : kKeyNames)
        if (key == code) return std::string(name);
    return std::to_string(code);
}

bool parse_scenario(std::istream& in, Scenario& out, std::string& error) {
    Scenario s;
    int line = 0;
    RecordingEnd end;
    try {
        for (std::string text;;) {
            ++line;  // the line being read, for a message about its length
            try {
                bool ended = false;
                if (!read_line(*in.rdbuf(), text, ended)) {
                    --line;
                    break;
                }
                if (s.rules && !end.whole && !ended) throw Torn{};
                check_text(text);
                const std::vector<std::string> words = words_of(text);
                if (!words.empty() && !end.read(words, s)) parse_line(words, line, s);
            } catch (const BadLine&) {
                // Lines added after a whole recording are read as in any scenario.
                if (!s.rules || end.whole) throw;
                throw Torn{};
            }
            end.follow(text);
        }
        if (s.rules && !end.whole) throw Torn{};
    } catch (const BadLine& bad) {
        error = "line " + std::to_string(line) + ": " + bad.what;
        return false;
    } catch (const Torn&) {
        end.cut(s);
    }
    if (s.frames < 0) {
        error = "line " + std::to_string(line) + ": the file has no 'frames N' line";
        return false;
    }
    out = std::move(s);
    return true;
}

bool read_scenario_file(const std::string& name, Scenario& out, std::string& error) {
    if (name == "-") return parse_scenario(std::cin, out, error);
    // Opened without waiting: a FIFO, a device or a folder is refused at once.
    FileReader reader;
    std::string why;
    if (!reader.open(name, true, why)) {
        error = "cannot read " + name + ": " + why;
        return false;
    }
    std::istream file(&reader);
    const bool parsed = parse_scenario(file, out, error);
    if (reader.failed()) {
        error = "cannot read " + name + ": " + std::strerror(errno);
        return false;
    }
    return parsed;
}
