#include "replay/recording_link.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "kit/kit.h"

namespace {

constexpr char kMagic[] = {'G', 'B', 'R'};
constexpr uint32_t kLastFrame = INT_MAX - 1;  // as the scenario reader allows

void put(std::vector<uint8_t>& out, uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// Reads the link's numbers front to back; the first fault stops every later read.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

    // A number no greater than `most`; one written longer than it needs is refused too, so
    // that every game has one link only.
    uint32_t take(uint32_t most) {
        uint64_t value = 0;
        for (int shift = 0; ok_; shift += 7) {
            if (at_ == end_ || shift > 28) break;
            const uint8_t byte = *at_++;
            value |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) {
                if ((byte == 0 && shift > 0) || value > most) break;
                return static_cast<uint32_t>(value);
            }
        }
        ok_ = false;
        return 0;
    }
    // A count of things that take at least `bytes_each` bytes further on: no more than the
    // bytes left can hold, so a huge count is refused before anything is made for it.
    size_t count(size_t bytes_each) {
        return take(static_cast<uint32_t>(std::min<size_t>(UINT32_MAX, left() / bytes_each)));
    }
    size_t left() const { return static_cast<size_t>(end_ - at_); }
    bool ok() const { return ok_; }

private:
    const uint8_t* at_;
    const uint8_t* end_;
    bool ok_ = true;
};

}  // namespace

std::vector<uint8_t> encode_recording_link(const Scenario& s, LinkError& error) {
    error = LinkError::CannotCarry;
    if (!s.edits.empty() || s.frames < 0) return {};
    for (const QueuedRandom& r : s.randoms)
        if (r.expected_n < 0) return {};
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    out.push_back(kLinkFormatVersion);
    out.push_back(kLinkRulesVersion);
    put(out, s.seed);
    put(out, static_cast<uint32_t>(s.frames));
    put(out, static_cast<uint32_t>(s.randoms.size()));
    for (const QueuedRandom& r : s.randoms) put(out, static_cast<uint32_t>(r.expected_n));
    for (const QueuedRandom& r : s.randoms) put(out, static_cast<uint32_t>(r.value));
    // Holds in the order they begin, as the game met them; the order of two that begin
    // together does not change the game.
    std::vector<KeyHold> holds = s.holds;
    std::stable_sort(holds.begin(), holds.end(),
                     [](const KeyHold& a, const KeyHold& b) { return a.first < b.first; });
    put(out, static_cast<uint32_t>(holds.size()));
    for (const KeyHold& h : holds) put(out, static_cast<uint32_t>(h.key));
    int before = 0;
    for (const KeyHold& h : holds) {
        put(out, static_cast<uint32_t>(h.first - before));
        before = h.first;
    }
    for (const KeyHold& h : holds) put(out, static_cast<uint32_t>(h.last - h.first));
    error = LinkError::None;
    return out;
}

bool decode_recording_link(const uint8_t* data, size_t size, Scenario& out, LinkError& error) {
    const size_t head = sizeof kMagic + 2;
    if (size < head || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
        error = LinkError::NotALink;
        return false;
    }
    if (data[sizeof kMagic] != kLinkFormatVersion) {
        error = LinkError::NewerFormat;
        return false;
    }
    if (data[sizeof kMagic + 1] != kLinkRulesVersion) {
        error = LinkError::OtherRules;
        return false;
    }
    error = LinkError::Broken;
    Reader in(data + head, size - head);
    Scenario s;
    s.seed = in.take(UINT32_MAX);
    s.frames = static_cast<int>(in.take(kLastFrame));
    // Each pick takes two bytes at least (its bound and its value), each hold three.
    s.randoms.resize(in.count(2));
    for (QueuedRandom& r : s.randoms) r.expected_n = static_cast<int>(in.take(INT_MAX));
    int line = 0;
    for (QueuedRandom& r : s.randoms) {
        r.value = static_cast<int>(in.take(static_cast<uint32_t>(r.expected_n)));
        r.source_line = ++line;  // the pick's place in the link, for messages
    }
    s.holds.resize(in.count(3));
    for (KeyHold& h : s.holds) h.key = static_cast<int>(in.take(kKeyTableSize - 1));
    uint32_t first = 0;
    for (KeyHold& h : s.holds) {
        first += in.take(kLastFrame - first);
        if (first == 0) return false;
        h.first = static_cast<int>(first);
    }
    for (KeyHold& h : s.holds)
        h.last = h.first + static_cast<int>(in.take(kLastFrame - static_cast<uint32_t>(h.first)));
    if (!in.ok() || in.left() != 0) return false;
    s.dumps.insert(s.frames);
    out = std::move(s);
    error = LinkError::None;
    return true;
}
