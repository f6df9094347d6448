/*
 * Loads every picture and sound into a GameRecord's handles from fixed tables, and sets each
 * sound's volume for a new game. Each picture table pairs a path with a function that returns the
 * address of the slot to fill, so load_assets walks the tables in a fixed order and writes each
 * result through that address. Sounds use a pointer to a SoundHandles member instead. The same
 * sound entries serve loading in catalogue order and volume setting in a second order, which is
 * built once at start.
 */
#include "shell/asset_catalogue.h"

#include <array>

#include "kit/kit.h"
#include "progress/events.h"

namespace {

// A path and a captureless function giving the address of the handle it loads into; captureless
// lambdas convert to plain function pointers, so the tables can be constexpr.
struct PictureLoad {
    const char* path;
    int* (*handle)(PictureHandles&);
};

// CELL picks the slot of the cell array indexed by a CellCode; FIELD picks a named member, which
// may be an indexed element such as gag[0]. Both are removed once the tables are built.
#define CELL(code) [](PictureHandles& p) { return &p.cell[CellCode::code]; }
#define FIELD(name) [](PictureHandles& p) { return &p.name; }

// The cell pictures load first, then the banners of the twenty events in EventId order
// (the event table names them), then these, then the digit strip and the three screens.
constexpr std::array<PictureLoad, 11> kCells{{
    {"画像/aka.bmp", CELL(Red)},
    {"画像/orenji.bmp", CELL(Orange)},
    {"画像/ki.bmp", CELL(Yellow)},
    {"画像/kimidori.bmp", CELL(YellowGreen)},
    {"画像/mizu.bmp", CELL(LightBlue)},
    {"画像/ao.bmp", CELL(Blue)},
    {"画像/murasaki.bmp", CELL(Purple)},
    {"画像/kiirosmall.bmp", CELL(SmallYellow)},
    {"画像/yukidama.bmp", CELL(Snowball)},
    {"画像/yukidarumaue.bmp", CELL(SnowmanHead)},
    {"画像/yukidarumasita.bmp", CELL(SnowmanBody)},
}};

constexpr std::array<PictureLoad, 7> kMarksAndGag{{
    {"画像/bakudanblock.bmp", FIELD(bomb_mark)},
    {"画像/なん.bmp", FIELD(gag[0])},
    {"画像/でや.bmp", FIELD(gag[1])},
    {"画像/ねん.bmp", FIELD(gag[2])},
    {"画像/image02.jpg", FIELD(fake_error_screen)},
    {"画像/himitu.bmp", FIELD(secret)},
    {"画像/item.bmp", FIELD(item)},
}};

constexpr std::array<PictureLoad, 3> kScreens{{
    {kBackgroundPath, FIELD(background)},
    {kTitlePath, FIELD(title)},
    {kGameOverPath, FIELD(game_over)},
}};

#undef CELL
#undef FIELD

// Most sounds get this volume; the two musics, the landing and the two voices carry their own
// numbers.
constexpr int kGameVolume = 40;

// Two entries share one file path; load_assets loads it twice, once into each cue's handle.
constexpr std::array<SoundEntry, 22> kSounds{{
    {"サウンド/bgm_zorvanti_xmax01.mp3", "cue_game_music", &SoundHandles::cue_game_music, 7},
    {"サウンド/bgm_zorvanti_xmax02.mp3", "cue_title_music", &SoundHandles::cue_title_music, 5},
    {"サウンド/se_zorvanti_onepoint05 (2).mp3", "cue_land", &SoundHandles::cue_land, 50},
    {"サウンド/se_zorvanti_onepoint04.mp3", "cue_lines_vanish", &SoundHandles::cue_lines_vanish,
     kGameVolume},
    {"サウンド/p_se_item_throw.wav", "cue_roulette_start", &SoundHandles::cue_roulette_start,
     kGameVolume},
    {"サウンド/se_zorvanti_retro02.mp3", "cue_rotate", &SoundHandles::cue_rotate, kGameVolume},
    {"サウンド/t_se_clear.wav", "cue_block_added", &SoundHandles::cue_block_added, kGameVolume},
    {"サウンド/p_se_item_get.wav", "cue_dud", &SoundHandles::cue_dud, kGameVolume},
    {"サウンド/muci_bara_07.mp3", "cue_missing_block", &SoundHandles::cue_missing_block,
     kGameVolume},
    {"サウンド/se_zorvanti_retro15.mp3", "cue_snowman_warning",
     &SoundHandles::cue_snowman_warning, kGameVolume},
    {"サウンド/se_zorvanti_onepoint26.mp3", "cue_fake_error", &SoundHandles::cue_fake_error,
     kGameVolume},
    {"サウンド/se_zorvanti_system49.wav", "cue_level_up", &SoundHandles::cue_level_up,
     kGameVolume},
    {"サウンド/se_zorvanti_voice_human05 (1).mp3", "cue_gag_voice_1",
     &SoundHandles::cue_gag_voice_1, 70},
    {"サウンド/se_zorvanti_voice_human04.mp3", "cue_gag_voice_2", &SoundHandles::cue_gag_voice_2,
     70},
    {"サウンド/dekiru.wav", "サウンド/dekiru.wav", &SoundHandles::dekiru, kGameVolume},
    {"サウンド/se_zorvanti_onepoint23.mp3", "cue_all_clear", &SoundHandles::cue_all_clear,
     kGameVolume},
    {"サウンド/se_zorvanti_retro26.mp3", "cue_auto_spin", &SoundHandles::cue_auto_spin,
     kGameVolume},
    {"サウンド/se_zorvanti_onepoint01.mp3", "cue_paint", &SoundHandles::cue_paint, kGameVolume},
    {"サウンド/se_zorvanti_onepoint13.mp3", "cue_erase", &SoundHandles::cue_erase, kGameVolume},
    {"サウンド/se_zorvanti_onepoint30.mp3", "cue_misshapen", &SoundHandles::cue_misshapen,
     kGameVolume},
    {"サウンド/se_zorvanti_retro30.mp3", "cue_bomb", &SoundHandles::cue_bomb, kGameVolume},
    {"サウンド/se_zorvanti_onepoint30.mp3", "cue_wraparound", &SoundHandles::cue_wraparound,
     kGameVolume},
}};

// A new game sets the volumes in its own order: the last seven differ from the load order.
constexpr std::array<int, 22> kVolumeOrder{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                           11, 12, 13, 14, 15, 18, 16, 19, 17, 21, 20};

// Position i takes kSounds[kVolumeOrder[i]]. Positions 0 to 15 keep their entries; 16 gets entry
// 18 (cue_erase), 17 gets 16 (cue_auto_spin), 18 gets 19, 19 gets 17, 20 gets 21 and 21 gets 20.
std::array<SoundEntry, 22> volume_ordered() {
    std::array<SoundEntry, 22> out{};
    for (size_t i = 0; i < kVolumeOrder.size(); ++i) out[i] = kSounds[kVolumeOrder[i]];
    return out;
}

// Built at static initialization, not at compile time; kSounds is constexpr, so it is already
// filled when this copy runs.
const std::array<SoundEntry, 22> kSoundsByVolumeOrder = volume_ordered();

}  // namespace

std::span<const SoundEntry> sound_catalogue() { return kSounds; }
std::span<const SoundEntry> sound_volume_order() { return kSoundsByVolumeOrder; }

void load_assets(GameRecord& g) {
    for (const PictureLoad& p : kCells) *p.handle(g.pictures) = kit_load_image(p.path, 0);
    // Banners are indexed by event id from 0 up to EventId::Count, with each path taken from that
    // event's rule.
    for (int id = 0; id < EventId::Count; ++id)
        g.pictures.banner[id] = kit_load_image(event_rule(id).banner, 0);
    for (const PictureLoad& p : kMarksAndGag) *p.handle(g.pictures) = kit_load_image(p.path, 0);
    // The digit slots are cleared to 0 first; the strip call then writes its handles into this
    // same array.
    for (int& d : g.pictures.digit) d = 0;
    kit_load_image_strip(kDigitStripPath, 10, 10, 1, 30, 60, g.pictures.digit, 0);
    for (const PictureLoad& p : kScreens) *p.handle(g.pictures) = kit_load_image(p.path, 0);
    for (const SoundEntry& s : kSounds) g.sounds.*s.handle = kit_load_sound(s.path, 3, -1);
}

void set_game_volumes(const GameRecord& g) {
    // Walks the reordered copy rather than kSounds, giving each entry's volume to the handle its
    // member pointer names.
    for (const SoundEntry& s : kSoundsByVolumeOrder) kit_set_volume(s.volume, g.sounds.*s.handle);
}
