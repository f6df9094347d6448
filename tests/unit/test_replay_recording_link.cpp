// The binary form of a recording that a link carries: a recorded game comes back as the same
// game (the runner ends in the state the game had) in a fifth of its text's bytes, and no byte
// string decodes into anything but the one game it was made from.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "replay/recording_link.h"
#include "scenario/scenario_runner.h"
#include "replay_fixtures.h"
#include "test_kit_fixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kFiveMinutes = 5 * 60 * 60;

Bytes encoded(const Scenario& s) {
    LinkError error = LinkError::CannotCarry;
    Bytes bytes = encode_recording_link(s, error);
    EXPECT_EQ(error, LinkError::None);
    return bytes;
}

LinkError decode_error(const Bytes& bytes) {
    Scenario s;
    LinkError error = LinkError::None;
    EXPECT_FALSE(decode_recording_link(bytes.data(), bytes.size(), s, error));
    return error;
}

std::string last_state(const Scenario& s) {
    std::ostringstream out, err;
    EXPECT_EQ(run_scenario(s, out, err, "."), kScenarioRanToEnd) << err.str();
    const std::string text = out.str();
    const std::string dumps = text.substr(0, text.rfind("{\"frames\""));
    return dumps.substr(dumps.rfind('\n', dumps.size() - 2) + 1);
}

TEST(RecordingLink, AFiveMinuteGameComesBackWholeInAFifthOfItsText) {
    kit_fixtures::ScratchDir scratch;
    for (uint32_t seed : {4u, 5u, 6u}) {
        std::string state;
        const std::string text = record_a_game(scratch.path() + "/game.scn", seed, kFiveMinutes, state);
        std::remove((scratch.path() + "/game.scn").c_str());
        const Bytes bytes = encoded(parsed(text));
        Scenario back;
        LinkError error = LinkError::Broken;
        ASSERT_TRUE(decode_recording_link(bytes.data(), bytes.size(), back, error));
        EXPECT_EQ(error, LinkError::None);
        EXPECT_EQ(back.frames, kFiveMinutes);
        EXPECT_EQ(back.dumps, std::set<int>{kFiveMinutes});
        EXPECT_EQ(last_state(back), state) << "seed " << seed;
        EXPECT_EQ(encoded(back), bytes) << "a decoded link encodes to other bytes";
        // Its length once deflated is the benchmark's (garubondo-bench-replay).
        EXPECT_LT(bytes.size() * 5, text.size()) << "seed " << seed;
    }
}

// A small game of every kind of number: a pick of the widest bound, holds that begin together
// and overlap, a key at the table's end, a hold in the last frame the reader allows.
Scenario small_game() {
    Scenario s;
    s.frames = 300;
    s.seed = 4000000000u;
    s.randoms = {{6, 3, 1}, {0, 0, 2}, {2147483647, 2147483647, 3}, {6, 6, 4}};
    s.holds = {{kKeyLeft, 10, 200}, {kKeyLeft, 10, 12}, {255, 2147483646, 2147483646}, {kKeyUp, 1, 1}};
    return s;
}

TEST(RecordingLink, EveryFieldComesBackAsItWas) {
    const Scenario s = small_game();
    const Bytes bytes = encoded(s);
    Scenario back;
    LinkError error;
    ASSERT_TRUE(decode_recording_link(bytes.data(), bytes.size(), back, error));
    EXPECT_EQ(back.seed, s.seed);
    EXPECT_EQ(back.frames, s.frames);
    ASSERT_EQ(back.randoms.size(), s.randoms.size());
    for (size_t i = 0; i < s.randoms.size(); ++i) {
        EXPECT_EQ(back.randoms[i].expected_n, s.randoms[i].expected_n) << i;
        EXPECT_EQ(back.randoms[i].value, s.randoms[i].value) << i;
    }
    // In the order the holds begin, holds that begin together in the file's order.
    const std::vector<std::vector<int>> holds = {
        {kKeyUp, 1, 1}, {kKeyLeft, 10, 200}, {kKeyLeft, 10, 12}, {255, 2147483646, 2147483646}};
    ASSERT_EQ(back.holds.size(), holds.size());
    for (size_t i = 0; i < holds.size(); ++i)
        EXPECT_EQ((std::vector<int>{back.holds[i].key, back.holds[i].first, back.holds[i].last}), holds[i]) << i;
}

TEST(RecordingLink, WhatALinkCannotCarryIsRefused) {
    Scenario edited = small_game();
    edited.edits.push_back({ScenarioEdit::Kind::Set, 1, "level", {3}, {}});
    Scenario unbound = small_game();
    unbound.randoms.push_back({-1, 3, 5});
    Scenario endless = small_game();
    endless.frames = -1;
    for (const Scenario& s : {edited, unbound, endless}) {
        LinkError error = LinkError::None;
        EXPECT_TRUE(encode_recording_link(s, error).empty());
        EXPECT_EQ(error, LinkError::CannotCarry);
    }
}

TEST(RecordingLink, AnyOtherByteStringIsRefusedWithItsReason) {
    const Bytes good = encoded(small_game());
    auto with = [&](size_t at, uint8_t byte) {
        Bytes b = good;
        b[at] = byte;
        return b;
    };
    auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + size); };
    Bytes longer = good;
    longer.push_back(0);
    // The count of picks (after magic, versions, a 5-byte seed and a 2-byte frames) made huge.
    Bytes huge_count = cut(12);
    for (int i = 0; i < 4; ++i) huge_count.push_back(0xff);
    huge_count.push_back(0x0f);
    Bytes overlong = cut(10);  // the frames written in three bytes instead of two
    overlong.insert(overlong.end(), {0xac, 0x82, 0x00});
    overlong.insert(overlong.end(), good.begin() + 12, good.end());
    const struct {
        const char* what;
        Bytes bytes;
        LinkError error;
    } cases[] = {
        {"nothing", {}, LinkError::NotALink},
        {"text", Bytes{'f', 'r', 'a', 'm', 'e', 's', ' ', '1'}, LinkError::NotALink},
        {"the magic alone", cut(3), LinkError::NotALink},
        {"another format", with(3, kLinkFormatVersion + 1), LinkError::NewerFormat},
        {"newer rules", with(4, kLinkRulesVersion + 1), LinkError::OtherRules},
        {"older rules", with(4, kLinkRulesVersion - 1), LinkError::OtherRules},
        {"the head alone", cut(5), LinkError::Broken},
        {"the last byte cut off", cut(good.size() - 1), LinkError::Broken},
        {"a byte more", longer, LinkError::Broken},
        {"a huge count of picks", huge_count, LinkError::Broken},
        {"a number written longer than it needs", overlong, LinkError::Broken},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_error(c.bytes), c.error) << c.what;
}

// Values out of their bounds, each in one small link of its own.
TEST(RecordingLink, NumbersOutOfTheirBoundsAreRefused) {
    auto link = [](std::initializer_list<uint8_t> body) {
        Bytes b = {'G', 'B', 'R', kLinkFormatVersion, kLinkRulesVersion};
        b.insert(b.end(), body);
        return b;
    };
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        // seed, frames, picks, bounds, values, holds, keys, firsts, lengths
        {"frames past the last the reader allows", link({1, 0xff, 0xff, 0xff, 0xff, 0x07, 0, 0})},
        {"a value above its bound", link({1, 10, 1, 6, 7, 0})},
        {"a key past the table", link({1, 10, 0, 1, 0x80, 0x02, 1, 0})},
        {"a hold from frame 0", link({1, 10, 0, 1, 37, 0, 0})},
        {"a hold past the last frame", link({1, 10, 0, 1, 37, 0xfe, 0xff, 0xff, 0xff, 0x07, 1})},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_error(c.bytes), LinkError::Broken) << c.what;
    // The same links with the number in its bounds decode.
    for (const Bytes& b : {link({1, 10, 1, 6, 6, 0}), link({1, 10, 0, 1, 37, 1, 0})}) {
        Scenario s;
        LinkError error;
        EXPECT_TRUE(decode_recording_link(b.data(), b.size(), s, error));
    }
}

}  // namespace
