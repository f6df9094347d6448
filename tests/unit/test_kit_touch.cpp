// The touch controls' keys: held by a touch, they join the keys the inner back end reads, and
// letting go of one leaves the others and the keyboard's alone.
#include <gtest/gtest.h>

#include <array>

#include "kit/script/script_kit.h"
#include "kit/touch/touch_kit.h"

namespace {

// Indexes into the 256-entry key table; the tests need only that they are distinct and below 256.
constexpr int kEnter = 28, kLeft = 203, kRight = 205, kDown = 208;

// Each read starts from a zeroed table, so a set entry can only come from the inner source or a
// held touch, never from an earlier read.
std::array<unsigned char, 256> read(TouchKit& kit) {
    std::array<unsigned char, 256> table{};
    kit.read_keys(table.data());
    return table;
}

TEST(TouchKit, AddsTheHeldKeysToTheInnerTable) {
    ScriptKit inner;
    inner.set_key_source([](int, unsigned char* table) { table[kEnter] = 1; });
    TouchKit kit(inner);
    kit.hold(kDown, true);
    kit.hold(kRight, true);
    auto table = read(kit);
    EXPECT_EQ(table[kDown], 1);
    EXPECT_EQ(table[kRight], 1);
    EXPECT_EQ(table[kEnter], 1);
    EXPECT_EQ(table[kLeft], 0);

    kit.hold(kDown, false);
    table = read(kit);
    EXPECT_EQ(table[kDown], 0);
    EXPECT_EQ(table[kRight], 1);
    EXPECT_EQ(table[kEnter], 1);
}

// A press and release with no read between still shows once: the next read has the key set and the
// read after it has the key clear.
TEST(TouchKit, APressLetGoBeforeAReadIsReadOnce) {
    ScriptKit inner;
    TouchKit kit(inner);
    kit.hold(kEnter, true);
    kit.hold(kEnter, false);
    EXPECT_EQ(read(kit)[kEnter], 1);
    EXPECT_EQ(read(kit)[kEnter], 0);
}

// The inner source sets kLeft itself, so a touch released on the same key must leave that entry at
// 1.
TEST(TouchKit, LettingGoNeverClearsAKeyTheKeyboardHolds) {
    ScriptKit inner;
    inner.set_key_source([](int, unsigned char* table) { table[kLeft] = 1; });
    TouchKit kit(inner);
    kit.hold(kLeft, true);
    kit.hold(kLeft, false);
    EXPECT_EQ(read(kit)[kLeft], 1);
}

TEST(TouchKit, ATouchShorterThanAFrameCountsInTheNextReadOnce) {
    ScriptKit inner;
    TouchKit kit(inner);
    for (int tap = 0; tap < 3; ++tap) {
        kit.hold(kLeft, true);
        kit.hold(kLeft, false);
        EXPECT_EQ(read(kit)[kLeft], 1) << "tap " << tap;
        EXPECT_EQ(read(kit)[kLeft], 0) << "tap " << tap;
    }
}

// Each of these codes lies outside 0..255; all 256 entries must stay zero, so out-of-range holds
// are dropped rather than written anywhere.
TEST(TouchKit, IgnoresCodesOutsideTheTable) {
    ScriptKit inner;
    TouchKit kit(inner);
    for (const int code : {-1, 256, 1 << 30}) kit.hold(code, true);
    const auto table = read(kit);
    for (const unsigned char entry : table) EXPECT_EQ(entry, 0);
}

}  // namespace
