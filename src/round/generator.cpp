#include "round/generator.h"

#include <array>
#include <span>

#include "core/board.h"
#include "kit/kit.h"
#include "progress/item.h"
#include "round/piece_templates.h"

namespace {

constexpr std::array<int, 3> kFirstLevelKinds{PieceKind::O, PieceKind::J, PieceKind::L};
// The Dot comes last: below its first level the deal stops one kind short of it.
constexpr std::array<int, 8> kAllKinds{PieceKind::O, PieceKind::S, PieceKind::Z, PieceKind::J,
                                       PieceKind::L, PieceKind::T, PieceKind::I, PieceKind::Dot};
constexpr int kDotFirstLevel = 4;

// Look-alike pieces trade colours one time in three at these levels.
constexpr int kTradeFirstLevel = 3;
constexpr int kTradeLastLevel = 5;
constexpr int kTradeDraw = 2;
constexpr int kTradeHit = 1;

// From this level every block is painted one of the first six colours (never Purple).
constexpr int kPaintFirstLevel = 6;
constexpr int kPaintColours = 6;

// From this level a block turns to snow with chance (lines + 1) / 75.
constexpr int kSnowFirstLevel = 5;
constexpr int kSnowDraw = 74;

// The four blocks a piece may lose or copy into its fifth slot.
constexpr int kShapeSlots = 4;
constexpr int kFifthSlot = 4;

// The first piece of every game sits one row lower than a spawned O, slots in its own order.
constexpr PieceBlock kFirstPiece[kPieceSlots] = {
    {CellCode::Yellow, 4, -1}, {CellCode::Yellow, 4, -2}, {CellCode::Yellow, 5, -1},
    {CellCode::Yellow, 5, -2}, {CellCode::Empty, 0, 0},
};

std::span<const int> kinds_dealt(int level) {
    if (level == 1) return kFirstLevelKinds;
    if (level < kDotFirstLevel) return std::span<const int>(kAllKinds).first(kAllKinds.size() - 1);
    return kAllKinds;
}

bool trades_colours(int level) { return level >= kTradeFirstLevel && level <= kTradeLastLevel; }

// Reads the event; writes active (and draws the slots it changes).
void add_fifth_block(GameRecord& g, int kind) {
    g.active[kFifthSlot].code = g.active[kit_random(kShapeSlots - 1)].code;
    if (kind != PieceKind::O) return;
    // An O with a fifth block would stack two blocks in one cell: it takes the cross instead.
    const auto cross = cross_layout();
    for (int slot = 0; slot < kPieceSlots; ++slot)
        g.active[slot] = {g.active[slot].code, kSpawnColumn + cross[slot].column,
                          kSpawnRow + cross[slot].row};
}

void remove_a_block(GameRecord& g) { g.active[kit_random(kShapeSlots - 1)].code = CellCode::Empty; }

// Reads event; writes active.
void reshape_by_event(GameRecord& g, int kind) {
    switch (g.event) {
        case EventId::MissingBlock: remove_a_block(g); break;
        case EventId::ExtraBlock: add_fifth_block(g, kind); break;
        case EventId::Misshapen:
            add_fifth_block(g, kind);
            remove_a_block(g);
            break;
        default: break;
    }
}

}  // namespace

// Reads level and lines; writes NextPiece and draws kit_random in the order of the rules.
int generate_next_piece(int level, int lines) {
    const std::span<const int> kinds = kinds_dealt(level);
    const int kind = kinds[kit_random(static_cast<int>(kinds.size()) - 1)];
    write_template(kind);
    if (trades_colours(level) && kit_random(kTradeDraw) == kTradeHit)
        for (int slot = 0; slot < kShapeSlots; ++slot)
            NextPiece[slot].code = traded_colour(kind, NextPiece[slot].code);
    if (level >= kPaintFirstLevel)
        for (TemplateSlot& slot : NextPiece)
            if (slot.code != CellCode::Empty)
                slot.code = kit_random(kPaintColours - 1) + CellCode::Red;
    if (level >= kSnowFirstLevel)
        for (TemplateSlot& slot : NextPiece)
            if (kit_random(kSnowDraw) <= lines && slot.code != CellCode::Empty)
                slot.code = CellCode::Snowball;
    return kind;
}

// Reads NextPiece, next_kind, event, level, lines; writes active, rotation_state, next_kind,
// NextPiece, round_state and (landing) the fall-through rows and the item.
void spawn_piece(GameRecord& g, SpawnVariant variant) {
    const int kind = g.next_kind;
    for (int slot = 0; slot < kPieceSlots; ++slot)
        g.active[slot] = {NextPiece[slot].code, kSpawnColumn + NextPiece[slot].column_offset,
                          kSpawnRow + NextPiece[slot].row_offset};
    g.rotation_state = kind;
    reshape_by_event(g, kind);
    if (variant == SpawnVariant::Landing)
        empty_rows(g, kFallThroughFirstRow, kFallThroughLastRow, kBoardColumns);
    g.next_kind = generate_next_piece(g.level, g.lines);
    if (kind == PieceKind::Dot) {
        g.active[0].code = CellCode::SmallYellow;
        for (int slot = 1; slot < kPieceSlots; ++slot) g.active[slot].code = CellCode::Empty;
    }
    if (variant == SpawnVariant::Landing) place_item(g);  // it places nothing below level 3
    g.round_state = RoundState::Falling;
}

// Writes active, rotation_state, next_kind and NextPiece.
void place_first_piece(GameRecord& g) {
    for (int slot = 0; slot < kPieceSlots; ++slot) g.active[slot] = kFirstPiece[slot];
    g.rotation_state = PieceKind::O;
    g.next_kind = PieceKind::O;
    write_template(PieceKind::O);
}
