/*
 * Keeps one rule per event in a table indexed by event id and applies the rule of the current
 * event at the moment it takes effect. resolve_event looks up `g.event`, repaints or erases cells
 * and piece blocks, runs the rule's extra action, sets how many landings the event lasts, plays
 * its cue and hands the round back as Landed. The compile-time check below the table keeps the id
 * of each row equal to its index, which is what lets event_rule index the table directly.
 */
#include "progress/events.h"

#include "kit/kit.h"

namespace {

using namespace EventId;
using S = SoundHandles;

// In force while the next piece falls, or while the next two pieces spawn, fall and land.
constexpr int kOnePiece = 1;
constexpr int kTwoPieces = 2;

// Paint turns every cell and piece block in this set into Orange; an Orange cell stays Orange, and
// codes outside the set, such as the snowman codes, are left alone.
constexpr CodeSet kColours = codes({CellCode::Red, CellCode::Orange, CellCode::Yellow,
                                    CellCode::YellowGreen, CellCode::LightBlue, CellCode::Blue,
                                    CellCode::Purple, CellCode::SmallYellow});
constexpr CodeSet kYellows = codes({CellCode::Yellow, CellCode::SmallYellow});
// EraseSnow clears all three of these codes from the field but only Snowball blocks from the
// landed piece.
constexpr CodeSet kSnowmen =
    codes({CellCode::Snowball, CellCode::SnowmanHead, CellCode::SnowmanBody});

// An erase is a recolour to Empty, with separate code sets for the field and for the piece.
constexpr Recolour erase(CodeSet board, CodeSet piece) { return {board, piece, CellCode::Empty}; }

// Nothing and SelfCentred are never drawn; their rows keep the banner and the countdown
// that the roulette gives every event.
constexpr EventRule kEvents[EventId::Count] = {
    {Nothing, "画像/mu.png", nullptr, kNoRecolour, nullptr, kOnePiece},
    {ExtraBlock, "画像/1up.png", &S::cue_block_added, kNoRecolour, nullptr, kTwoPieces},
    {Dud, "画像/suka.png", &S::cue_dud, kNoRecolour, nullptr, kOnePiece},
    {MissingBlock, "画像/1tahi.png", &S::cue_missing_block, kNoRecolour, nullptr, kTwoPieces},
    {EraseRed, "画像/AKAkesi.png", &S::cue_erase,
     erase(codes({CellCode::Red}), codes({CellCode::Red})), nullptr, kOnePiece},
    {EraseBlue, "画像/AOkesi.png", &S::cue_erase,
     erase(codes({CellCode::Blue}), codes({CellCode::Blue})), nullptr, kOnePiece},
    {EraseYellow, "画像/KIsyoumetu.png", &S::cue_erase, erase(kYellows, kYellows), nullptr,
     kOnePiece},
    {EraseSnow, "画像/tamakesi.png", &S::cue_erase, erase(kSnowmen, codes({CellCode::Snowball})),
     nullptr, kOnePiece},
    {SnowmanWarning, "画像/OOyukidarumakeihou.png", &S::cue_snowman_warning, kNoRecolour,
     snowball_next_piece, kOnePiece},
    // The fake error screen takes the banner's place; its panel is loaded in the banner's slot.
    {FakeError, "画像/error.png", &S::cue_fake_error, kNoRecolour, nullptr, kTwoPieces},
    {NoRotation, "画像/Mukaiten.png", nullptr, kNoRecolour, nullptr, kTwoPieces},
    {Misshapen, "画像/Ibitu.png", &S::cue_misshapen, kNoRecolour, nullptr, kTwoPieces},
    {LevelUp, "画像/lvup.png", &S::cue_level_up, kNoRecolour, raise_level, kOnePiece},
    {Paint, "画像/penki.png", &S::cue_paint, {kColours, kColours, CellCode::Orange}, nullptr,
     kOnePiece},
    {StackRise, "画像/1up.png", &S::cue_block_added, kNoRecolour, raise_stack, kOnePiece},
    {AutoSpin, "画像/spinspin.png", &S::cue_auto_spin, kNoRecolour, nullptr, kTwoPieces},
    {SelfCentred, "画像/jikochu.png", nullptr, kNoRecolour, nullptr, kOnePiece},
    {ZeroGravity, "画像/mujuryoku.png", nullptr, kNoRecolour, nullptr, kTwoPieces},
    {Wraparound, "画像/sayuu.png", &S::cue_wraparound, kNoRecolour, nullptr, kTwoPieces},
    {Bomb, "画像/bakudan.png", &S::cue_bomb, kNoRecolour, nullptr, kTwoPieces},
};

// Runs at compile time through the static_assert below.
constexpr bool rows_in_id_order() {
    for (int id = 0; id < EventId::Count; ++id)
        if (kEvents[id].id != id) return false;
    return true;
}
// kEvents has EventId::Count rows, so a row left out zero-fills a row at the end, whose id of 0
// fails this check for any index above 0; the build stops instead of event_rule returning the
// wrong rule.
static_assert(rows_in_id_order(), "the event table is indexed by EventId");

}  // namespace

// An out-of-range id such as -1 or EventId::Count gets Nothing's row: no recolour, no action, no
// sound and a countdown of 1.
const EventRule& event_rule(int id) {
    return id >= 0 && id < EventId::Count ? kEvents[id] : kEvents[Nothing];
}

void resolve_event(GameRecord& g) {
    // Events without a recolour carry kNoRecolour, whose empty sets make the recolour match no
    // cell or block.
    const EventRule& rule = event_rule(g.event);
    recolour(g, rule.recolour);
    if (rule.action) rule.action(g);
    // This overrides the countdown of 1 that the roulette set just before calling here.
    g.event_countdown = rule.countdown;
    // `sound` is a pointer to a member of SoundHandles, so this plays whichever handle of
    // `g.sounds` the rule names.
    if (rule.sound) play_cue(g.sounds.*rule.sound);
    g.round_state = RoundState::Landed;
}
