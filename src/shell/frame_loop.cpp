/*
 * Runs the program's lifetime. start_up brings up the kit and loads the assets, then run_frame
 * repeats until the window closes, handing each frame to the title or playing step according to
 * the scene.
 */
#include "shell/frame_loop.h"

#include "core/key_counters.h"
#include "kit/kit.h"
#include "shell/asset_catalogue.h"
#include "shell/round_state.h"

namespace {
constexpr int kTitleVolume = 5;
}

void start_up(GameRecord& g) {
    kit_set_windowed(1);
    kit_init();
    kit_set_draw_target_back(kit_back_buffer);
    kit_set_caption(kWindowCaption);
    kit_set_window_resizable(1, 1);
    // The record is reset before the assets load, so the handles load_assets writes are not wiped
    // afterwards.
    g = GameRecord{};
    reset_module_tables();
    load_assets(g);
    update_key_counters();
}

bool run_frame(GameRecord& g) {
    kit_clear_screen();
    if (kit_process_messages() != 0) return false;
    switch (g.scene) {
        case Scene::Title: title_step(g); break;
        case Scene::Playing: playing_step(g); break;
        default: break;
    }
    kit_present();
    return update_key_counters() == 0;
}

// Reads: the title music's state, the Enter counter. Writes: scene (and a new game).
void title_step(GameRecord& g) {
    if (!kit_sound_playing(g.sounds.cue_title_music)) {
        kit_set_volume(kTitleVolume, g.sounds.cue_game_music);
        kit_set_volume(kTitleVolume, g.sounds.cue_title_music);
        kit_play_sound(g.sounds.cue_title_music, kit_play_loop, 1);
    }
    kit_draw_image(320, 240, 1.0, 0, g.pictures.title, 0, 0);
    // Enter starts the game and runs its first playing frame within this same frame.
    if (nine_frame_repeat(kKeyEnter)) {
        g.scene = Scene::Playing;
        start_new_game(g);
        playing_step(g);
    }
}

int run_game(const std::function<void(GameRecord&)>& after_start_up) {
    // Static so the record outlives this call: a hook may keep its address, and record() reads it
    // after run_game returns.
    static GameRecord g;  // lives for the whole run
    start_up(g);
    if (after_start_up) after_start_up(g);
    while (run_frame(g)) {
    }
    kit_end();
    return 0;
}
