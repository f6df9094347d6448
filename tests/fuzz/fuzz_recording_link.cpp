// libFuzzer target of the link decoder: any bytes, as a link or a file from anyone might hold
// once inflated. The decoder may refuse them with a reason, but never touch memory outside
// its input; whatever it accepts keeps the promises the replay relies on, and encodes back to
// exactly the same bytes (one game, one link: nothing decodes into another game).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kit/kit.h"
#include "replay/recording_link.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scenario s;
    LinkError error = LinkError::None;
    if (!decode_recording_link(data, size, s, error)) {
        require(error != LinkError::None && error != LinkError::CannotCarry);
        return 0;
    }
    require(error == LinkError::None && s.frames >= 0 && s.edits.empty());
    for (const KeyHold& h : s.holds)
        require(h.key >= 0 && h.key < kKeyTableSize && 1 <= h.first && h.first <= h.last);
    for (const QueuedRandom& r : s.randoms)
        require(r.expected_n >= 0 && r.value >= 0 && r.value <= r.expected_n);
    const std::vector<uint8_t> again = encode_recording_link(s, error);
    require(error == LinkError::None && again == std::vector<uint8_t>(data, data + size));
    return 0;
}
