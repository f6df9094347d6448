/*
 * Checks the frame driver of a round: start_new_game, which clears the board, score, counters and
 * piece but keeps the event, item and line bookkeeping, and playing_step, which runs one frame by
 * g.round_state. Each test sets round_state, counters and KeyCounters by hand. It then calls
 * playing_step one or more times and reads back the board, the active piece and the scripted kit's
 * call log. Where a frame must draw and play sounds in a set sequence, the test compares positions
 * in that log.
 */
#include <algorithm>

#include "core/key_counters.h"
#include "round/piece_templates.h"
#include "shell/round_state.h"
#include "test_round_support.h"

namespace {

// Short name for the blue cell code, used both to place blocks and to compare locked cells.
constexpr int B = CellCode::Blue;

class RoundStateTest : public RoundTest {
protected:
    // The base SetUp empties the kit's call log, so every call a test reads comes from the test
    // itself; a J template and J as next_kind give every spawn a known shape.
    void SetUp() override {
        RoundTest::SetUp();
        g.scene = Scene::Playing;
        write_template(PieceKind::J);
        g.next_kind = PieceKind::J;
    }
    // Writes the key's counter directly. The Enter tests show a counter of 1 acting and a counter
    // of 2 ignored, so the default is the value that triggers.
    void press(int key, int counter = 1) { KeyCounters[key] = counter; }
    // Index of the first DrawImage of that picture in the call log, or -1, so tests can compare
    // the order of draws and sounds.
    int first_image(int handle) const { return first_call(KitCall::Kind::DrawImage, handle); }
};

// ---- a new game ------------------------------------------------------------------------

TEST_F(RoundStateTest, ANewGameResetsTheRoundAndKeepsTheEventCarriedOver) {
    // A red board makes it visible whether every cell is emptied, not just the ones a piece
    // touched.
    std::fill(std::begin(g.board), std::end(g.board), CellCode::Red);
    // Starts from the loaded record so sound and picture handles stay valid; each field then gets
    // a non-default value, so a reset or a carry-over can be told from an untouched default.
    GameRecord old = g;
    old.board_width = 11;
    old.level = 9;
    old.score = 12345;
    old.lines = 40;
    old.pieces_landed = 99;
    old.level8_items = 5;
    old.gravity_counter = 17;
    old.clear_counter = 140;
    old.gag_counter = 1050;
    old.gameover_wobble = 33;
    old.item_row = 6;
    old.round_state = RoundState::GameOver;
    // Carried into the new game:
    old.event = EventId::Wraparound;
    old.event_countdown = 1;
    old.item_column = 7;
    old.item_event = EventId::Paint;
    old.roulette_counter = 240;
    old.spin_counter = 5;
    old.gag_variant = 4;
    // Distinct values (rows 10, 11, ... and columns 0, 1, ...) so the equality checks below catch
    // any reorder or reset of these arrays.
    for (int k = 0; k < kLineSlots; ++k) old.full_rows[k] = 10 + k, old.full_columns[k] = k;
    g = old;

    start_new_game(g);

    EXPECT_TRUE(std::all_of(std::begin(g.board), std::end(g.board),
                            [](int code) { return code == CellCode::Empty; }));
    // The first piece is an O at columns 4 and 5, rows -1 and -2, above the visible board; the
    // last slot stays empty.
    const PieceBlock first[kPieceSlots] = {{CellCode::Yellow, 4, -1}, {CellCode::Yellow, 4, -2},
                                           {CellCode::Yellow, 5, -1}, {CellCode::Yellow, 5, -2},
                                           {CellCode::Empty, 0, 0}};
    for (int slot = 0; slot < kPieceSlots; ++slot) EXPECT_EQ(g.active[slot], first[slot]);
    EXPECT_EQ(NextPiece[0].code, CellCode::Yellow);
    EXPECT_EQ(g.rotation_state, PieceKind::O);
    EXPECT_EQ(g.next_kind, PieceKind::O);
    EXPECT_EQ(g.board_width, 10);
    EXPECT_EQ(g.level, 1);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.lines, 0);
    EXPECT_EQ(g.pieces_landed, 0);
    EXPECT_EQ(g.level8_items, 0);
    EXPECT_EQ(g.gravity_counter, 0);
    EXPECT_EQ(g.clear_counter, 0);
    EXPECT_EQ(g.gag_counter, 0);
    EXPECT_EQ(g.gameover_wobble, 0);
    EXPECT_EQ(g.item_row, kNoItemRow);
    EXPECT_EQ(g.round_state, RoundState::Falling);

    EXPECT_EQ(g.event, old.event);
    EXPECT_EQ(g.event_countdown, old.event_countdown);
    EXPECT_EQ(g.item_column, old.item_column);
    EXPECT_EQ(g.item_event, old.item_event);
    EXPECT_EQ(g.roulette_counter, old.roulette_counter);
    EXPECT_EQ(g.spin_counter, old.spin_counter);
    EXPECT_EQ(g.gag_variant, old.gag_variant);
    EXPECT_TRUE(std::equal(std::begin(g.full_rows), std::end(g.full_rows), old.full_rows));
    EXPECT_TRUE(std::equal(std::begin(g.full_columns), std::end(g.full_columns), old.full_columns));
    // No kit_random draw is asked, so this test needs no queued results.
    EXPECT_TRUE(draws_asked().empty());
}

TEST_F(RoundStateTest, ANewGameSwapsTheMusicThenSetsEveryVolumeInOrder) {
    start_new_game(g);
    std::vector<KitCall> sounds;
    for (const KitCall& c : kit.calls())
        if (c.kind == KitCall::Kind::StopSound || c.kind == KitCall::Kind::PlaySound ||
            c.kind == KitCall::Kind::SetVolume)
            sounds.push_back(c);
    // Each entry names its cue through a pointer to a member of g.sounds, so the expected handle
    // is read from this game's loaded sounds; the cue name is streamed into any failure message.
    const auto volumes = sound_volume_order();
    // Exactly one stop and one play come before the volumes, and no other sound call is made.
    ASSERT_EQ(sounds.size(), 2 + volumes.size());
    EXPECT_EQ(sounds[0].kind, KitCall::Kind::StopSound);
    EXPECT_EQ(sounds[0].handle, g.sounds.cue_title_music);
    EXPECT_EQ(sounds[1].kind, KitCall::Kind::PlaySound);
    EXPECT_EQ(sounds[1].handle, g.sounds.cue_game_music);
    EXPECT_EQ(sounds[1].mode, kit_play_loop);
    for (size_t i = 0; i < volumes.size(); ++i) {
        EXPECT_EQ(sounds[2 + i].handle, g.sounds.*volumes[i].handle) << volumes[i].cue;
        EXPECT_EQ(sounds[2 + i].volume, volumes[i].volume) << volumes[i].cue;
    }
}

// ---- what one frame runs ---------------------------------------------------------------

TEST_F(RoundStateTest, TheStartStateBeginsAGameAndRunsItsFirstFallingFrame) {
    // One step from Start both begins the game and runs a Falling frame. The Left press moves the
    // new O from column 4 to 3, and gravity counts its first frame.
    g.round_state = RoundState::Start;
    press(kKeyLeft);
    playing_step(g);
    EXPECT_EQ(g.round_state, RoundState::Falling);
    EXPECT_EQ(g.active[0].column, 3);
    EXPECT_EQ(g.gravity_counter, 1);
    EXPECT_GE(first_image(g.pictures.background), 0);
}

TEST_F(RoundStateTest, TheFirstFallComesInTheThirtiethFrameOfAGame) {
    g.round_state = RoundState::Start;
    // The Start frame counts gravity 1, so after 29 frames the counter is 29; the 30th frame is
    // the one that moves the piece from row -1 to row 0.
    for (int frame = 1; frame <= 29; ++frame) playing_step(g);
    EXPECT_EQ(g.active[0].row, -1);
    playing_step(g);
    EXPECT_EQ(g.active[0].row, 0);
}

TEST_F(RoundStateTest, ALandingLocksAndSpawnsInItsOwnFrame) {
    g.round_state = RoundState::Falling;
    place({{B, 4, 19}, {B, 5, 19}});
    // At 29 this frame's fall is due. The piece on row 19 locks instead, the landing sound plays
    // once, and the J spawns with the counter back at 0.
    g.gravity_counter = 29;
    playing_step(g);
    EXPECT_EQ(cell(4, 19), B);
    EXPECT_EQ(cell(5, 19), B);
    EXPECT_EQ(g.round_state, RoundState::Falling);
    // The new piece is only drawn in this frame: it first moves or falls in the next one.
    EXPECT_EQ(g.active[0].row, -2);
    EXPECT_EQ(g.gravity_counter, 0);
    EXPECT_EQ(plays_of(g.sounds.cue_land), 1);
}

TEST_F(RoundStateTest, ALandingThatFillsARowBeginsTheClearingInItsOwnFrame) {
    g.round_state = RoundState::Falling;
    // Row 19 is filled in columns 0 to 8, leaving column 9 for the piece's one block to complete
    // it.
    fill_row(19, 0, 8);
    fill(9, 20);  // holds up a block in the open column
    place({{B, 9, 19}});
    // The Down press brings the landing into this frame, although gravity_counter starts at 0.
    press(kKeyDown);
    playing_step(g);
    EXPECT_EQ(g.round_state, RoundState::Clearing);
    // A counter of 1 shows the clearing's first frame already ran in the landing frame.
    EXPECT_EQ(g.clear_counter, 1);
    EXPECT_EQ(g.full_rows[0], 19);
}

TEST_F(RoundStateTest, ALandingOnTheItemRunsTheFirstRouletteFrame) {
    g.round_state = RoundState::Falling;
    g.level = 3;
    place({{B, 4, 19}});
    // The item sits under the piece's only block at column 4, row 19.
    g.item_column = 4;
    g.item_row = 19;
    press(kKeyDown);
    playing_step(g);
    EXPECT_EQ(g.round_state, RoundState::Roulette);
    EXPECT_EQ(g.roulette_counter, 1);
    EXPECT_EQ(plays_of(g.sounds.cue_roulette_start), 1);
    EXPECT_EQ(cell(4, 19), CellCode::Empty);  // not locked before the roulette ends
}

TEST_F(RoundStateTest, TheRouletteHandsOverToALockInTheNextFrame) {
    g.round_state = RoundState::Roulette;
    // At 239 this frame is the roulette's last. The state turns Landed with the block still
    // unlocked, and the lock comes only in the next step.
    g.roulette_counter = 239;
    g.item_event = EventId::Dud;
    place({{B, 4, 19}});
    playing_step(g);
    EXPECT_EQ(g.round_state, RoundState::Landed);
    EXPECT_EQ(cell(4, 19), CellCode::Empty);
    playing_step(g);
    EXPECT_EQ(cell(4, 19), B);
    EXPECT_EQ(g.round_state, RoundState::Falling);
}

TEST_F(RoundStateTest, ALandedFrameDoesNotMoveTheNewPiece) {
    g.round_state = RoundState::Landed;
    place({{B, 4, 19}});
    g.gravity_counter = 0;
    // Both presses are ignored in a Landed frame: the frame locks and spawns, and the J stays at
    // column 4, row -2, with gravity still 0.
    press(kKeyLeft);
    press(kKeyDown);
    playing_step(g);
    EXPECT_EQ(g.round_state, RoundState::Falling);
    EXPECT_EQ(g.active[0].column, 4);
    EXPECT_EQ(g.active[0].row, -2);
    EXPECT_EQ(g.gravity_counter, 0);
}

TEST_F(RoundStateTest, ClearingAndGameOverFramesLeaveThePieceAndGravityAlone) {
    for (int state : {RoundState::Clearing, RoundState::GameOver}) {
        // Names the state in any failure, since both states share these checks.
        SCOPED_TRACE(state);
        g.round_state = state;
        g.clear_counter = 10;
        g.gravity_counter = 12;
        place({{B, 4, 5}});
        press(kKeyLeft);
        press(kKeyUp);
        press(kKeyDown);
        playing_step(g);
        EXPECT_EQ(g.active[0], (PieceBlock{B, 4, 5}));
        EXPECT_EQ(g.gravity_counter, 12);
        EXPECT_EQ(g.scene, Scene::Playing);
    }
}

TEST_F(RoundStateTest, EnterLeavesTheGameOverScreenBetweenThePanelAndTheGag) {
    g.round_state = RoundState::GameOver;
    g.gag_counter = 20;  // a showing of the gag is on screen
    place({{B, 4, -1}});
    press(kKeyEnter);
    playing_step(g);
    EXPECT_EQ(g.scene, Scene::Title);
    EXPECT_EQ(g.round_state, RoundState::GameOver);
    // The call log must show the background and the game-over panel drawn, then the game music
    // stopped, and only then the first gag picture drawn.
    const int background = first_image(g.pictures.background);
    const int game_over = first_image(g.pictures.game_over);
    const int stop = first_call(KitCall::Kind::StopSound, g.sounds.cue_game_music);
    const int gag = first_image(g.pictures.gag[0]);
    EXPECT_GE(background, 0);
    EXPECT_LT(background, game_over);
    EXPECT_LT(game_over, stop);
    EXPECT_LT(stop, gag);
}

TEST_F(RoundStateTest, EnterOnlyLeavesOnItsNineFrameRepeat) {
    g.round_state = RoundState::GameOver;
    // A counter of 2 is not acted on: the scene stays Playing and the music is never stopped.
    press(kKeyEnter, 2);
    playing_step(g);
    EXPECT_EQ(g.scene, Scene::Playing);
    EXPECT_EQ(first_call(KitCall::Kind::StopSound, g.sounds.cue_game_music), -1);
    // Enter during play does nothing either.
    g.round_state = RoundState::Falling;
    place({{B, 4, 5}});
    press(kKeyEnter, 1);
    playing_step(g);
    EXPECT_EQ(g.scene, Scene::Playing);
}

}  // namespace
