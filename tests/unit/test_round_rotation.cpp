/*
 * Checks rotation_step against the entries of rotation_steps(). A state with an entry turns the
 * five slots of the global RotationScratch in place and yields the entry's next state; a state
 * without one stays and moves nothing. Each tens value is one piece kind with four quarter turns,
 * and the tests fill the scratch from fixed slots or from a template shape before stepping, then
 * compare the slots.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/game_record.h"
#include "round/piece_templates.h"
#include "round/rotation_table.h"

namespace {

// RotationScratch is shared global state, so each check reloads it before stepping.
void load_scratch(const ScratchSlot (&slots)[kPieceSlots]) {
    for (int slot = 0; slot < kPieceSlots; ++slot) RotationScratch[slot] = slots[slot];
}

TEST(RotationTable, FourStepsReturnEveryStateAndBlock) {
    // The start slots lie above, inside and below the field, and four turns must bring each of
    // them back exactly: a kind's four step moves cancel out.
    const ScratchSlot start[kPieceSlots] = {{4, -2}, {3, 7}, {0, 19}, {9, 24}, {-2, 30}};
    for (const RotationStep& entry : rotation_steps()) {
        SCOPED_TRACE(entry.state);
        load_scratch(start);
        int state = entry.state;
        for (int turn = 0; turn < 4; ++turn) state = rotation_step(state);
        EXPECT_EQ(state, entry.state);
        for (int slot = 0; slot < kPieceSlots; ++slot) {
            EXPECT_EQ(RotationScratch[slot].column, start[slot].column) << "slot " << slot;
            EXPECT_EQ(RotationScratch[slot].row, start[slot].row) << "slot " << slot;
        }
    }
}

TEST(RotationTable, EachKindTurnsThroughItsOwnFourStates) {
    std::set<int> seen;
    for (const RotationStep& entry : rotation_steps()) {
        // The kind is the tens part of the state: for 63 it is 60, and the next state must be 60 +
        // (3 + 1) % 4 = 60.
        const int kind = entry.state / 10 * 10;
        EXPECT_EQ(entry.next, kind + (entry.state - kind + 1) % 4) << entry.state;
        // insert reports false on a repeated state, which catches two entries for one state.
        EXPECT_TRUE(seen.insert(entry.state).second) << "two entries for " << entry.state;
    }
    // The unary plus turns each enumerator into an int for the list; six kinds of four states make
    // 24, so the size check rules out entries for any other state.
    for (int kind : {+PieceKind::S, +PieceKind::Z, +PieceKind::J, +PieceKind::L, +PieceKind::T,
                     +PieceKind::I})
        for (int quarter = 0; quarter < 4; ++quarter) EXPECT_TRUE(seen.count(kind + quarter));
    EXPECT_EQ(seen.size(), 24u);
}

TEST(RotationTable, StatesWithoutEntryStayAndMoveNothing) {
    const ScratchSlot start[kPieceSlots] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    // O, Dot and numbers outside the 24 states, such as 24 (a fifth quarter of its kind), 99 or
    // -1, return themselves and leave the scratch alone.
    for (int state : {+PieceKind::O, +PieceKind::Dot, 0, 24, 34, 74, 99, -1}) {
        load_scratch(start);
        EXPECT_EQ(rotation_step(state), state);
        for (int slot = 0; slot < kPieceSlots; ++slot) {
            EXPECT_EQ(RotationScratch[slot].column, start[slot].column);
            EXPECT_EQ(RotationScratch[slot].row, start[slot].row);
        }
    }
}

// The layouts a freshly spawned piece takes in each state, fifth block included, as offsets
// from its spawn position.
struct Layout {
    // Offsets are relative to the spawn position, one entry per slot, the fifth included.
    int state;
    ScratchSlot slots[kPieceSlots];
};

constexpr Layout kLayouts[] = {
    {20, {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, -1}}},
    {21, {{0, 1}, {0, 0}, {1, 2}, {1, 1}, {-1, 0}}},
    {22, {{1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 2}}},
    {23, {{1, 1}, {1, 2}, {0, 0}, {0, 1}, {2, 2}}},
    {30, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 0}}},
    {31, {{0, 2}, {0, 1}, {1, 1}, {1, 0}, {0, -1}}},
    {32, {{2, 1}, {1, 1}, {1, 0}, {0, 0}, {-1, 1}}},
    {33, {{1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 3}}},
    {40, {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {0, -1}}},
    {41, {{0, 2}, {1, 2}, {1, 1}, {1, 0}, {-1, 2}}},
    {42, {{2, 1}, {2, 0}, {1, 0}, {0, 0}, {2, 2}}},
    {43, {{1, 0}, {0, 0}, {0, 1}, {0, 2}, {2, 0}}},
    {50, {{2, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}}},
    {51, {{0, 0}, {1, 2}, {1, 1}, {1, 0}, {2, 0}}},
    {52, {{0, 1}, {2, 0}, {1, 0}, {0, 0}, {0, -1}}},
    {53, {{1, 2}, {0, 0}, {0, 1}, {0, 2}, {-1, 2}}},
    {60, {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}},
    {61, {{1, 0}, {2, 1}, {2, 0}, {2, -1}, {3, 0}}},
    {62, {{1, 0}, {2, -1}, {1, -1}, {0, -1}, {1, -2}}},
    {63, {{1, 0}, {0, -1}, {0, 0}, {0, 1}, {-1, 0}}},
    {70, {{0, 0}, {-1, 0}, {1, 0}, {2, 0}, {-2, 0}}},
    {71, {{0, 0}, {0, 1}, {0, -1}, {0, -2}, {0, 2}}},
    {72, {{1, 0}, {2, 0}, {0, 0}, {-1, 0}, {3, 0}}},
    {73, {{0, -1}, {0, -2}, {0, 0}, {0, 1}, {0, -3}}},
};

// Each check copies a kind's template into the scratch and steps from the kind's base state up to
// the layout's state, no steps for 20 and two for 62, so the base-state rows check the template
// itself.
TEST(RotationTable, TurnsTheSpawnedShapesThroughTheirLayouts) {
    for (const Layout& layout : kLayouts) {
        const int kind = layout.state / 10 * 10;
        SCOPED_TRACE(layout.state);
        const PieceShape& shape = template_shape(kind);
        for (int slot = 0; slot < kPieceSlots; ++slot)
            RotationScratch[slot] = {shape.slots[slot].column, shape.slots[slot].row};
        int state = kind;
        while (state != layout.state) state = rotation_step(state);
        for (int slot = 0; slot < kPieceSlots; ++slot) {
            EXPECT_EQ(RotationScratch[slot].column, layout.slots[slot].column) << "slot " << slot;
            EXPECT_EQ(RotationScratch[slot].row, layout.slots[slot].row) << "slot " << slot;
        }
    }
}

}  // namespace
