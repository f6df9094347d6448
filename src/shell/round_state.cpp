#include "shell/round_state.h"

#include "core/board.h"
#include "core/key_counters.h"
#include "kit/kit.h"
#include "progress/roulette.h"
#include "round/clearing.h"
#include "round/generator.h"
#include "round/locking.h"
#include "round/movement.h"
#include "shell/asset_catalogue.h"
#include "view/gag.h"
#include "view/playfield.h"
#include "view/status_panel.h"

namespace {

constexpr int kFirstLevel = 1;
constexpr int kStartWidth = 10;

// Runs the step of the state the frame is in now, which a landing may just have entered;
// a Falling or GameOver frame has nothing more to do.
void state_step(GameRecord& g) {
    switch (g.round_state) {
        case RoundState::Landed: landed_step(g); break;
        case RoundState::Clearing: clearing_frame(g); break;
        case RoundState::Roulette: roulette_step(g); break;
        default: break;
    }
}

// Reads the Enter counter; writes scene and stops the game's sounds.
void leave_game_over(GameRecord& g) {
    if (!nine_frame_repeat(kKeyEnter)) return;
    g.scene = Scene::Title;
    kit_stop_sound(g.sounds.cue_game_music);
    kit_stop_sound(g.sounds.dekiru);
}

}  // namespace

void start_new_game(GameRecord& g) {
    empty_rows(g, 0, kBoardRows - 1, kBoardColumns);
    place_first_piece(g);
    g.gravity_counter = 0;
    g.clear_counter = 0;
    g.level = kFirstLevel;
    g.score = 0;
    g.pieces_landed = 0;
    g.lines = 0;
    g.level8_items = 0;
    g.gag_counter = 0;
    kit_stop_sound(g.sounds.cue_title_music);
    kit_play_sound(g.sounds.cue_game_music, kit_play_loop, 1);
    set_game_volumes(g);
    g.board_width = kStartWidth;
    g.item_row = kNoItemRow;
    g.gameover_wobble = 0;
    g.round_state = RoundState::Falling;
}

void playing_step(GameRecord& g) {
    if (g.round_state == RoundState::Start) start_new_game(g);
    if (g.round_state == RoundState::Falling) falling_frame(g);
    state_step(g);
    draw_playfield(g);
    draw_status_panel(g);
    if (g.round_state == RoundState::GameOver) leave_game_over(g);
    gag_step(g);
}
