// Every picture and sound of the game, the order they are loaded in and the volumes they get.
#pragma once

#include <span>

#include "core/game_record.h"

struct SoundEntry {
    const char* path;
    const char* cue;  // the cue name; the unnamed sound is named by its path
    int SoundHandles::*handle;
    int volume;       // given at every new game
};

inline constexpr const char* kDigitStripPath = "画像/数字.bmp";
inline constexpr const char* kBackgroundPath = "画像/gamegamen.jpg";
inline constexpr const char* kTitlePath = "画像/title.jpg";
inline constexpr const char* kGameOverPath = "画像/がめおべら.bmp";
inline constexpr const char* kWindowCaption = "ガルボンドだってさ　ver1.2";

// The sounds in load order.
std::span<const SoundEntry> sound_catalogue();
// The sounds in the order a new game sets their volumes.
std::span<const SoundEntry> sound_volume_order();

// Loads every picture, the digit strip and every sound into the record's handles, in order.
void load_assets(GameRecord& g);
// Sets every sound's new-game volume, in the volume order.
void set_game_volumes(const GameRecord& g);
