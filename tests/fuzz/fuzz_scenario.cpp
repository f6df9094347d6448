// libFuzzer target of the scenario reader: any bytes, as a recording sent with a bug report
// might hold. The reader may refuse them with a message naming a line, but never touch memory
// outside its input, and whatever it accepts must keep the promises the runner and the replay
// rely on; an accepted scenario's first frames are then run through the real game.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "scenario/scenario_runner.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

constexpr int kFramesRun = 40;  // enough for a start, an edit or two and a few draws

void check(const Scenario& s) {
    require(s.frames >= 0);
    for (const KeyHold& h : s.holds) require(h.key >= 0 && h.key < kKeyTableSize && 1 <= h.first && h.first <= h.last);
    for (const QueuedRandom& r : s.randoms)
        require(r.value >= 0 && (r.expected_n < 0 || r.value <= r.expected_n));
    for (const ScenarioEdit& e : s.edits) require(e.frame >= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Scenario s;
    std::string error;
    if (!parse_scenario(in, s, error)) {
        require(std::string_view(error).substr(0, 5) == "line ");
        return 0;
    }
    check(s);
    // No pictures are written, and a long run is cut short: the point is what the file does.
    s.shots.clear();
    if (s.frames > kFramesRun) s.frames = kFramesRun;
    std::ostringstream out, err;
    const int status = run_scenario(s, out, err, ".");
    require(status == kScenarioRanToEnd || status == kScenarioRandomMismatch);
    return 0;
}
