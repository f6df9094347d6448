// Every variable of the game lives in one GameRecord, created by the entry point and owned by
// it for the life of the program, but for the three tables at the end of this file, which the
// rules read by their names from static storage. The codes below are plain ints, as the rules
// use them.
#pragma once

#include "kit/kit.h"  // kKeyTableSize

namespace Scene {
enum : int { Title = 1, Playing = 2 };
}

namespace RoundState {
enum : int { Start = 0, Falling = 1, Landed = 2, Clearing = 3, GameOver = 4, Roulette = 5 };
}

namespace CellCode {
enum : int {
    Empty = 0,
    Red = 1,
    Orange = 2,
    Yellow = 3,
    YellowGreen = 4,
    LightBlue = 5,
    Blue = 6,
    Purple = 7,
    SmallYellow = 8,
    Snowball = 9,
    SnowmanHead = 10,
    SnowmanBody = 11,
};
inline constexpr int Count = 12;
}

namespace PieceKind {
enum : int { O = 10, S = 20, Z = 30, J = 40, L = 50, T = 60, I = 70, Dot = 80 };
}

namespace EventId {
enum : int {
    Nothing = 0,
    ExtraBlock = 1,
    Dud = 2,
    MissingBlock = 3,
    EraseRed = 4,
    EraseBlue = 5,
    EraseYellow = 6,
    EraseSnow = 7,
    SnowmanWarning = 8,
    FakeError = 9,
    NoRotation = 10,
    Misshapen = 11,
    LevelUp = 12,
    Paint = 13,
    StackRise = 14,
    AutoSpin = 15,
    SelfCentred = 16,
    ZeroGravity = 17,
    Wraparound = 18,
    Bomb = 19,
};
inline constexpr int Count = 20;
}

// The board: 20 columns by 40 rows, column after column (cell of column x, row y is
// element 40 * x + y). Rows 0..19 are the visible field, 20..24 the fall-through rows.
inline constexpr int kBoardColumns = 20;
inline constexpr int kBoardRows = 40;
inline constexpr int kFieldRows = 20;
inline constexpr int kPieceSlots = 5;
inline constexpr int kLineSlots = 5;
// item_row when there is no item: below every row a piece can reach.
inline constexpr int kNoItemRow = 40;

struct PieceBlock {
    int code;
    int column;
    int row;
};

// One slot of the next-piece template, relative to the spawn origin (column 4, row -2).
struct TemplateSlot {
    int code;
    int column_offset;
    int row_offset;
};

// One slot of the working copy that the rotation table moves.
struct ScratchSlot {
    int column;
    int row;
};

// Handles of every picture, from the loads at start-up.
struct PictureHandles {
    int cell[CellCode::Count];      // by CellCode; cell[Empty] is never drawn
    int banner[EventId::Count];     // by EventId; banner[FakeError] is the error panel
    int bomb_mark;
    int gag[3];                     // なん, でや, ねん
    int fake_error_screen;
    int secret;
    int item;
    int digit[10];
    int background;
    int title;
    int game_over;
};

// Handles of every sound, one per cue.
struct SoundHandles {
    int cue_game_music;
    int cue_title_music;
    int cue_land;
    int cue_lines_vanish;
    int cue_roulette_start;
    int cue_rotate;
    int cue_block_added;
    int cue_dud;
    int cue_missing_block;
    int cue_snowman_warning;
    int cue_fake_error;
    int cue_level_up;
    int cue_gag_voice_1;
    int cue_gag_voice_2;
    int dekiru;  // loaded, given a volume and stopped, never started
    int cue_all_clear;
    int cue_auto_spin;
    int cue_paint;
    int cue_erase;
    int cue_misshapen;
    int cue_bomb;
    int cue_wraparound;
};

struct GameRecord {
    int scene = Scene::Title;
    int round_state = RoundState::Start;
    int board[kBoardColumns * kBoardRows] = {};
    int board_width = 10;
    PieceBlock active[kPieceSlots] = {};
    int rotation_state = 0;
    int next_kind = 0;
    int level = 1;
    int score = 0;
    int lines = 0;
    int pieces_landed = 0;
    int level8_items = 0;
    int event = EventId::Nothing;
    int event_countdown = 0;
    int item_column = 0;
    int item_row = kNoItemRow;
    int item_event = EventId::Nothing;
    int gravity_counter = 0;
    int spin_counter = 0;
    int clear_counter = 0;
    int roulette_counter = 0;
    int full_rows[kLineSlots] = {};
    int full_columns[kLineSlots] = {};
    int gag_counter = 0;
    int gag_variant = 0;
    int gameover_wobble = 0;

    PictureHandles pictures = {};
    SoundHandles sounds = {};
};

// The three tables beside the record, in static storage and all zero when the program starts:
// the key counters (key_counters.h), the next piece's template and the rotation's working copy.
extern int KeyCounters[kKeyTableSize];
extern TemplateSlot NextPiece[kPieceSlots];
extern ScratchSlot RotationScratch[kPieceSlots];

// Zeroes the three tables, as at program start (for a fresh run inside one process).
void reset_module_tables();
