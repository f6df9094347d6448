// Shared by the drawing tests: a record whose every picture has its own handle, and
// filters over the logged kit calls.
#pragma once

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_record.h"
#include "kit/script/script_kit.h"

// Gives every picture of the record a distinct handle, starting at 100, so a drawn
// handle names exactly one picture.
inline void give_distinct_pictures(GameRecord& g) {
    int next = 100;
    PictureHandles& p = g.pictures;
    for (int& h : p.cell) h = next++;
    for (int& h : p.banner) h = next++;
    p.bomb_mark = next++;
    for (int& h : p.gag) h = next++;
    p.fake_error_screen = next++;
    p.secret = next++;
    p.item = next++;
    for (int& h : p.digit) h = next++;
    p.background = next++;
    p.title = next++;
    p.game_over = next++;
}

inline std::vector<KitCall> calls_of(const ScriptKit& kit, KitCall::Kind kind) {
    std::vector<KitCall> out;
    for (const KitCall& c : kit.calls())
        if (c.kind == kind) out.push_back(c);
    return out;
}

inline std::vector<KitCall> images_of(const ScriptKit& kit) {
    return calls_of(kit, KitCall::Kind::DrawImage);
}

// A drawn picture as the tests state it.
struct Drawn {
    int handle;
    double x, y, scale, angle;
    int transparent;
};

inline std::vector<Drawn> drawn_images(const ScriptKit& kit) {
    std::vector<Drawn> out;
    for (const KitCall& c : images_of(kit))
        out.push_back({c.handle, c.x, c.y, c.scale, c.angle, c.transparent});
    return out;
}

inline bool operator==(const Drawn& a, const Drawn& b) {
    return a.handle == b.handle && a.x == b.x && a.y == b.y && a.scale == b.scale &&
           a.angle == b.angle && a.transparent == b.transparent;
}

inline std::ostream& operator<<(std::ostream& os, const Drawn& d) {
    return os << "{handle " << d.handle << " at (" << d.x << ", " << d.y << ") scale " << d.scale
              << " angle " << d.angle << " transparent " << d.transparent << "}";
}

// Installs a scripted kit for the length of one test.
class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit_install_backend(&kit);
        give_distinct_pictures(g);
    }
    void TearDown() override { kit_install_backend(nullptr); }

    ScriptKit kit;
    GameRecord g;
};
