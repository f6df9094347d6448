// scenario_check NAME.scn: runs a scenario in-process and checks it against NAME.expect
// (format in tests/scenarios/README.md). Prints every unmet expectation; exit 1 if any.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/media/asset_file.h"
#include "kit/media/png_decoder.h"
#include "scenario/scenario_runner.h"

using nlohmann::json;

namespace {

// What one run of the scenario left behind: the runner's exit status, every line it printed (each
// parsed as JSON, kept in printed order), and all it wrote to the error stream, which the exit and
// stderr checks read.
struct Outcome {
    int status = 0;
    std::vector<json> lines;
    std::string err;
};

// "board.19.4" -> the value at that path in a state object, or null.
json value_at(const json& state, const std::string& path) {
    // Walks the path one dot-separated part at a time. An object takes the part as a key. An array
    // takes it as an index only when it is all digits and below the size. Anything else yields
    // null. For example, "board.19.4" steps into key board, then element 19, then element 4. An
    // empty path has no parts and gives the whole state.
    std::istringstream parts(path);
    const json* node = &state;
    for (std::string part; std::getline(parts, part, '.');) {
        if (node->is_object() && node->contains(part)) {
            node = &(*node)[part];
        } else if (node->is_array() && !part.empty() &&
                   part.find_first_not_of("0123456789") == std::string::npos &&
                   std::stoul(part) < node->size()) {
            node = &(*node)[std::stoul(part)];
        } else {
            return nullptr;
        }
    }
    // A copy of the node reached is returned. The nullptr returned above becomes a JSON null, so a
    // path that leads nowhere matches an expected null.
    return *node;
}

// Finds the first printed line that carries a "state" and whose "frame" equals the one asked for.
// Other lines of that frame, which lack a state, are passed over.
const json* dump_of(const Outcome& o, int frame) {
    for (const json& line : o.lines)
        if (line.contains("state") && line["frame"] == frame) return &line;
    return nullptr;
}

// The colour "R G B" of pixel (x, y) of the screenshot at `path`, or what is wrong with it.
std::string pixel_of(const std::string& path, int x, int y) {
    // Each error text here is never of the form "R G B", so it fails the comparison in main and
    // shows up in the failure message.
    const std::optional<std::vector<uint8_t>> bytes = read_asset_file(path);
    if (!bytes) return "no screenshot " + path;
    const std::optional<Picture> shot = decode_png(*bytes);
    if (!shot) return "not a PNG: " + path;
    if (x < 0 || y < 0 || x >= shot->width || y >= shot->height) return "outside the screenshot";
    // Rows are stored one after another. Pixel (3, 2) of a 640-wide shot starts at
    // (2*640+3)*kRgbaBytes. Only the first three bytes are read, so alpha is never compared.
    const size_t at = (static_cast<size_t>(y) * shot->width + x) * kRgbaBytes;
    return std::to_string(shot->rgba[at]) + " " + std::to_string(shot->rgba[at + 1]) + " " +
           std::to_string(shot->rgba[at + 2]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: scenario_check NAME.scn\n";
        return 2;
    }
    const std::string scn = argv[1];
    // The name is cut at the last dot, so "tests/a.scn" becomes "tests/a.expect". A name with no
    // dot keeps all of itself: "a" becomes "a.expect".
    const std::string expect = scn.substr(0, scn.rfind('.')) + ".expect";
    std::ifstream scenario(scn), expectations(expect);
    // Status 2 means the check could not start, which keeps it apart from 1, the status for unmet
    // expectations.
    if (!scenario || !expectations) {
        std::cerr << "cannot read " << scn << " or " << expect << "\n";
        return 2;
    }

    // The expectations are read whole before the run so that the screenshots they name can be
    // removed first.
    std::vector<std::string> lines;
    for (std::string text; std::getline(expectations, text);) lines.push_back(text);
    // A screenshot left by an earlier run must not stand in for one this run fails to write.
    for (const std::string& text : lines) {
        std::istringstream words(text);
        std::string kind, path;
        // Only lines whose first word is pixel name a file. A removal that fails, because there is
        // no such file, is ignored.
        if (words >> kind >> path && kind == "pixel") std::remove(path.c_str());
    }

    Outcome o;
    std::ostringstream out, err;
    o.status = run_scenario_file(scenario, out, err, GARUBONDO_BUILD_DIR);
    o.err = err.str();
    std::istringstream produced(out.str());
    for (std::string line; std::getline(produced, line);) o.lines.push_back(json::parse(line));

    // With no exit line in the file, the scenario is expected to return 0.
    int failures = 0, checked = 0, expected_status = 0;
    // Every line expectation shares this cursor. A match moves it past the matched line. A miss
    // leaves it at the end, so every later line expectation fails too.
    size_t cursor = 0;  // `line` expectations match in order
    auto fail = [&](int n, const std::string& what) {
        std::cerr << expect << ":" << n << ": " << what << "\n";
        ++failures;
    };
    // Blank and comment lines are counted as well, so the number reported is the line's number in
    // the file.
    int n = 0;
    for (const std::string& text : lines) {
        ++n;
        std::istringstream words(text);
        std::string kind;
        // Only whole lines are comments: a JSON line may hold a '#' (画像/数字.bmp#3).
        if (!(words >> kind) || kind[0] == '#') continue;
        std::string rest;
        std::getline(words >> std::ws, rest);
        // Unknown kinds count as checked too; they fail below.
        ++checked;
        if (kind == "state") {
            // Format: state FRAME PATH=JSON ..., for example "state 12 level=3 board.19.4=0". Each
            // pair splits at its first '=', and the right side is parsed as JSON.
            std::istringstream args(rest);
            int frame;
            args >> frame;
            const json* dump = dump_of(o, frame);
            if (!dump) {
                fail(n, "no dump of frame " + std::to_string(frame));
                continue;
            }
            for (std::string pair; args >> pair;) {
                const size_t eq = pair.find('=');
                const json want = json::parse(pair.substr(eq + 1));
                const json got = value_at((*dump)["state"], pair.substr(0, eq));
                if (got != want)
                    fail(n, "frame " + std::to_string(frame) + ": " + pair.substr(0, eq) + " is " +
                                got.dump() + ", expected " + want.dump());
            }
        } else if (kind == "line" || kind == "no" || kind == "count") {
            // Format: count N JSON. After N is read, rest holds only the JSON.
            int times = 0;
            if (kind == "count") {
                std::istringstream args(rest);
                args >> times;
                std::getline(args >> std::ws, rest);
            }
            const json want = json::parse(rest);
            if (kind == "line") {
                while (cursor < o.lines.size() && o.lines[cursor] != want) ++cursor;
                if (cursor == o.lines.size()) fail(n, "line not found (in order): " + rest);
                else ++cursor;
            } else {
                // no and count ignore the cursor and scan the whole output. JSON equality ignores
                // the order of keys in an object.
                int seen = 0;
                for (const json& line : o.lines) seen += line == want;
                if (kind == "no" && seen) fail(n, "unexpected line: " + rest);
                if (kind == "count" && seen != times)
                    fail(n, "line seen " + std::to_string(seen) + " times, expected " +
                                std::to_string(times) + ": " + rest);
            }
        } else if (kind == "pixel") {
            std::istringstream args(rest);
            std::string path;
            int x, y, r, g, b;
            if (!(args >> path >> x >> y >> r >> g >> b)) {
                fail(n, "a pixel line is: pixel PATH X Y R G B");
                continue;
            }
            // Built in the same "R G B" form that pixel_of returns.
            const std::string want =
                std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
            const std::string got = pixel_of(path, x, y);
            if (got != want) fail(n, path + " at " + std::to_string(x) + "," + std::to_string(y) +
                                         ": " + got + ", expected " + want);
        } else if (kind == "exit") {
            // If several exit lines appear, the last one wins.
            expected_status = std::stoi(rest);
        } else if (kind == "stderr") {
            // A plain substring match against everything the run wrote to the error stream.
            if (o.err.find(rest) == std::string::npos) fail(n, "stderr lacks: " + rest + "\nstderr was: " + o.err);
        } else {
            fail(n, "unknown expectation '" + kind + "'");
        }
    }
    // The status is checked once, after every line, and any failure is reported at the file's last
    // line number.
    if (o.status != expected_status)
        fail(n, "exit status " + std::to_string(o.status) + ", expected " +
                    std::to_string(expected_status) + "\n" + o.err);
    // A file holding only comments or blank lines fails, so an empty expectation file cannot pass.
    if (checked == 0) fail(n, "the expectation file checks nothing");
    std::cout << scn << ": " << (failures ? "FAILED" : "ok") << "\n";
    return failures ? 1 : 0;
}
