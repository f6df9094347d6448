// The volume law and the software mixer: play buffers, looping, stopping, gains, clipping, sounds
// whose files come later; the player's volumes by kind as the kit sets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "kit/media/mixer.h"
#include "kit/media/volume_law.h"
#include "kit/sdl/sdl_kit.h"

namespace {

struct VolumeCase {
    int volume;
    std::optional<int> hundredths;  // nothing: silent
};

class VolumeLaw : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeLaw, CutsTowardZeroToHundredthsOfADecibel) {
    EXPECT_EQ(volume_level_hundredths(GetParam().volume), GetParam().hundredths);
}

INSTANTIATE_TEST_SUITE_P(Levels, VolumeLaw,
                         ::testing::Values(VolumeCase{255, 0}, VolumeCase{70, -561},
                                           VolumeCase{50, -707}, VolumeCase{40, -804},
                                           VolumeCase{7, -1561}, VolumeCase{5, -1707},
                                           VolumeCase{1, -2406}, VolumeCase{256, 0},
                                           VolumeCase{100000, 0}, VolumeCase{0, std::nullopt},
                                           VolumeCase{-3, std::nullopt}));

TEST(VolumeGain, IsTheAmplitudeOfTheCutLevel) {
    EXPECT_FLOAT_EQ(volume_gain(255), 1.0f);
    EXPECT_FLOAT_EQ(volume_gain(70), static_cast<float>(std::pow(10.0, -5.61 / 20)));
    EXPECT_FLOAT_EQ(volume_gain(5), static_cast<float>(std::pow(10.0, -17.07 / 20)));
    EXPECT_EQ(volume_gain(0), 0.0f);
}

// A clip whose every sample is `value`, `frames` long.
SoundClip steady_clip(int16_t value, size_t frames) {
    SoundClip clip;
    clip.samples.assign(frames * kDeviceChannels, value);
    return clip;
}

// A clip whose frame k holds the value k + 1 on both sides, to read positions back from.
SoundClip ramp_clip(size_t frames) {
    SoundClip clip;
    for (size_t k = 0; k < frames; ++k)
        clip.samples.insert(clip.samples.end(), kDeviceChannels, static_cast<int16_t>(k + 1));
    return clip;
}

std::vector<int16_t> mix_frames(Mixer& mixer, size_t frames, int16_t start = 0) {
    std::vector<int16_t> out(frames * kDeviceChannels, start);
    mixer.mix(out.data(), frames);
    return out;
}

// The player's music volume at 0 silences the music, not the effects, whatever the game set.
TEST(MixerKinds, MusicAtZeroLeavesTheEffects) {
    Mixer mixer;
    const int music = mixer.add_sound(steady_clip(1000, 64), 1, SoundKind::Music);
    const int effect = mixer.add_sound(steady_clip(30, 64), 1, SoundKind::Effect);
    ASSERT_TRUE(mixer.set_volume(music, 255));
    mixer.set_kind_gain(SoundKind::Music, 0.0f);
    mixer.play(music, PlayMode::Loop);
    mixer.play(effect, PlayMode::Once);
    EXPECT_EQ(mix_frames(mixer, 8), std::vector<int16_t>(8 * kDeviceChannels, 30));
    mixer.set_kind_gain(SoundKind::Music, 0.5f);
    mixer.set_kind_gain(SoundKind::Effect, 0.0f);
    EXPECT_EQ(mix_frames(mixer, 8), std::vector<int16_t>(8 * kDeviceChannels, 500));
}

TEST(MixerKinds, FollowTheFileName) {
    EXPECT_EQ(sound_kind_of("サウンド/bgm_zorvanti_xmax01.mp3"), SoundKind::Music);
    EXPECT_EQ(sound_kind_of("サウンド/se_zorvanti_voice_human04.mp3"), SoundKind::Voice);
    EXPECT_EQ(sound_kind_of("サウンド/se_zorvanti_retro02.mp3"), SoundKind::Effect);
    EXPECT_EQ(sound_kind_of("bgm_in_the_folder/dekiru.wav"), SoundKind::Effect);
}

TEST(MixerLoading, RefusesEmptyClipsAndAbsurdBufferCounts) {
    Mixer mixer;
    EXPECT_EQ(mixer.add_sound(SoundClip{}, 3), -1);
    EXPECT_EQ(mixer.add_sound(steady_clip(1, 4), 0), -1);
    EXPECT_EQ(mixer.add_sound(steady_clip(1, 4), kMaxPlayBuffers + 1), -1);
    const int a = mixer.add_sound(steady_clip(1, 4), 3);
    const int b = mixer.add_sound(steady_clip(1, 4), 1);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
}

TEST(MixerHandles, UnknownHandlesAreRefusedAndNeverPlay) {
    Mixer mixer;
    for (int handle : {-1, 0, 1, 99}) {
        EXPECT_FALSE(mixer.play(handle, PlayMode::Once));
        EXPECT_FALSE(mixer.stop(handle));
        EXPECT_FALSE(mixer.set_volume(handle, 100));
        EXPECT_FALSE(mixer.playing(handle));
    }
}

TEST(MixerPlay, OncePlaysToTheEndAndFallsSilent) {
    Mixer mixer;
    const int h = mixer.add_sound(ramp_clip(4), 1);
    ASSERT_TRUE(mixer.play(h, PlayMode::Once));
    EXPECT_TRUE(mixer.playing(h));
    EXPECT_EQ(mix_frames(mixer, 6), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 0, 0}));
    EXPECT_FALSE(mixer.playing(h));
}

TEST(MixerPlay, LoopWrapsAroundUntilStopped) {
    Mixer mixer;
    const int h = mixer.add_sound(ramp_clip(3), 1);
    mixer.play(h, PlayMode::Loop);
    EXPECT_EQ(mix_frames(mixer, 7),
              (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1}));
    EXPECT_TRUE(mixer.playing(h));
    EXPECT_TRUE(mixer.stop(h));
    EXPECT_FALSE(mixer.playing(h));
    EXPECT_EQ(mix_frames(mixer, 2), (std::vector<int16_t>{0, 0, 0, 0}));
}

TEST(MixerPlay, EachPlayTakesTheNextBufferSoPlaysOverlap) {
    Mixer mixer;
    const int h = mixer.add_sound(ramp_clip(10), 2);
    mixer.play(h, PlayMode::Once);
    mix_frames(mixer, 2);  // buffer 1 is now at frame 2
    mixer.play(h, PlayMode::Once);
    // Buffer 1 (3, 4) and buffer 2 (1, 2) sound together.
    EXPECT_EQ(mix_frames(mixer, 2), (std::vector<int16_t>{4, 4, 6, 6}));
}

TEST(MixerPlay, APlayBeyondTheBufferCountRestartsTheOldestBuffer) {
    Mixer mixer;
    const int h = mixer.add_sound(ramp_clip(10), 2);
    mixer.play(h, PlayMode::Once);  // buffer 1
    mix_frames(mixer, 3);
    mixer.play(h, PlayMode::Once);  // buffer 2
    mix_frames(mixer, 3);           // buffer 1 at frame 6, buffer 2 at frame 3
    mixer.play(h, PlayMode::Once);  // buffer 1 again, from its start
    // Buffer 1 restarted (1) plus buffer 2 going on (4).
    EXPECT_EQ(mix_frames(mixer, 1), (std::vector<int16_t>{5, 5}));
}

TEST(MixerPlay, ASingleBufferReplayedRestartsFromTheBeginning) {
    Mixer mixer;
    const int h = mixer.add_sound(ramp_clip(10), 1);
    mixer.play(h, PlayMode::Loop);
    mix_frames(mixer, 5);
    mixer.play(h, PlayMode::Once);
    EXPECT_EQ(mix_frames(mixer, 2), (std::vector<int16_t>{1, 1, 2, 2}));
}

TEST(MixerPlay, PlayingWhileAnyBufferSoundsAndStopSilencesAll) {
    Mixer mixer;
    const int h = mixer.add_sound(ramp_clip(4), 3);
    mixer.play(h, PlayMode::Once);
    mix_frames(mixer, 3);
    mixer.play(h, PlayMode::Once);
    mix_frames(mixer, 2);  // the first buffer has ended, the second sounds
    EXPECT_TRUE(mixer.playing(h));
    mixer.play(h, PlayMode::Loop);
    mixer.stop(h);
    EXPECT_FALSE(mixer.playing(h));
    EXPECT_EQ(mix_frames(mixer, 1), (std::vector<int16_t>{0, 0}));
}

TEST(MixerPlay, SoundsAreIndependentOfEachOther) {
    Mixer mixer;
    const int a = mixer.add_sound(ramp_clip(4), 1);
    const int b = mixer.add_sound(ramp_clip(4), 1);
    mixer.play(a, PlayMode::Loop);
    mixer.play(b, PlayMode::Loop);
    mixer.stop(b);
    EXPECT_TRUE(mixer.playing(a));
    EXPECT_FALSE(mixer.playing(b));
}

TEST(MixerGain, VolumeScalesEveryBufferIncludingOnesAlreadySounding) {
    Mixer mixer;
    const int h = mixer.add_sound(steady_clip(10000, 100), 2);
    mixer.play(h, PlayMode::Loop);
    mixer.set_volume(h, 70);  // -5.61 dB
    const int16_t expected = static_cast<int16_t>(10000 * std::pow(10.0, -5.61 / 20));
    EXPECT_NEAR(mix_frames(mixer, 1)[0], expected, 1);
    mixer.play(h, PlayMode::Loop);  // a later play keeps the volume
    EXPECT_NEAR(mix_frames(mixer, 1)[0], 2 * expected, 2);
    mixer.set_volume(h, 0);
    EXPECT_EQ(mix_frames(mixer, 1)[0], 0);
    EXPECT_TRUE(mixer.playing(h));  // silent is not stopped
}

TEST(MixerArriving, PlaysNothingUntilFilledThenKeepsItsVolume) {
    Mixer mixer;
    EXPECT_EQ(mixer.add_arriving(0), -1);
    const int h = mixer.add_arriving(2);
    ASSERT_GT(h, 0);
    mixer.set_volume(h, 70);  // -5.61 dB
    EXPECT_TRUE(mixer.play(h, PlayMode::Loop));
    EXPECT_FALSE(mixer.playing(h));
    EXPECT_EQ(mix_frames(mixer, 2), (std::vector<int16_t>{0, 0, 0, 0}));
    ASSERT_TRUE(mixer.fill(h, steady_clip(10000, 100)));
    EXPECT_FALSE(mixer.playing(h));  // a play before it came is skipped
    mixer.play(h, PlayMode::Loop);
    const int16_t expected = static_cast<int16_t>(10000 * std::pow(10.0, -5.61 / 20));
    EXPECT_NEAR(mix_frames(mixer, 1)[0], expected, 1);
    EXPECT_FALSE(mixer.fill(99, steady_clip(1, 4)));
}

TEST(MixerMix, AddsIntoWhatTheBufferHoldsAndClipsAtFullScale) {
    Mixer mixer;
    const int loud = mixer.add_sound(steady_clip(30000, 8), 2);
    const int low = mixer.add_sound(steady_clip(-30000, 8), 2);
    mixer.play(loud, PlayMode::Once);
    EXPECT_EQ(mix_frames(mixer, 1, 1000)[0], 31000);
    mixer.play(loud, PlayMode::Once);
    EXPECT_EQ(mix_frames(mixer, 1)[0], 32767);
    mixer.stop(loud);
    mixer.play(low, PlayMode::Once);
    mixer.play(low, PlayMode::Once);
    EXPECT_EQ(mix_frames(mixer, 1)[0], -32768);
}

TEST(MixerAdvance, MovesPositionsOnLikeMixingWithoutOutput) {
    Mixer mixer;
    const int once = mixer.add_sound(ramp_clip(800), 1);
    const int looped = mixer.add_sound(ramp_clip(500), 1);
    mixer.play(once, PlayMode::Once);
    mixer.play(looped, PlayMode::Loop);
    mixer.advance(799);
    EXPECT_TRUE(mixer.playing(once));
    mixer.advance(1);
    EXPECT_FALSE(mixer.playing(once));
    EXPECT_TRUE(mixer.playing(looped));
    // 800 frames into a 500-frame loop: frame 300, holding 301.
    EXPECT_EQ(mix_frames(mixer, 1)[0], 301);
}


// The player's three volumes in the kit, on top of the volume the game set each sound to:
// music, effects and voice each by their own, the mute key silencing all three, a change made
// while a sound loops heard from the next mix on. The kit runs on SDL's dummy drivers (no
// window shows, no device plays) and the test mixes what a device would get.
class KitVolumes : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        ASSERT_EQ(kit.init(), 0);
    }
    void TearDown() override { kit.end(); }

    // The first sample a device would get while only `handle` sounds.
    int16_t heard_alone(int handle) {
        for (int other : {music, effect, voice}) kit.stop_sound(other);
        kit.play_sound(handle, kit_play_loop, 1);
        const int16_t sample = mix_frames(kit.mixer(), 4)[0];
        kit.stop_sound(handle);
        return sample;
    }
    int add(SoundKind kind, int game_volume) {
        const int handle = kit.mixer().add_sound(steady_clip(10000, 64), 1, kind);
        EXPECT_EQ(kit.set_volume(game_volume, handle), 0);
        return handle;
    }
    static int16_t expected(int game_volume, int player_volume) {
        return static_cast<int16_t>(10000 * (volume_gain(game_volume) * (player_volume / 100.0f)));
    }

    SdlKit kit;
    int music = -1, effect = -1, voice = -1;
};

TEST_F(KitVolumes, EachKindFollowsItsOwnVolumeOnTopOfTheGames) {
    music = add(SoundKind::Music, 70);
    effect = add(SoundKind::Effect, 255);
    voice = add(SoundKind::Voice, 40);
    PlayerSettings settings = default_settings();
    settings.music_volume = 30;
    settings.effects_volume = 60;
    settings.voice_volume = 90;
    kit.apply_settings(settings);
    EXPECT_NEAR(heard_alone(music), expected(70, 30), 1);
    EXPECT_NEAR(heard_alone(effect), expected(255, 60), 1);
    EXPECT_NEAR(heard_alone(voice), expected(40, 90), 1);

    // The player's change, made while the music loops.
    kit.play_sound(music, kit_play_loop, 1);
    settings.music_volume = 80;
    kit.change_settings(settings);
    EXPECT_NEAR(mix_frames(kit.mixer(), 4)[0], expected(70, 80), 1);

    settings.mute = true;
    kit.change_settings(settings);
    for (int handle : {music, effect, voice}) EXPECT_EQ(heard_alone(handle), 0) << handle;
    settings.mute = false;
    kit.change_settings(settings);
    EXPECT_NEAR(heard_alone(voice), expected(40, 90), 1);
}

// The game's sound files take their kind from their names: the tune follows the music's
// volume, the voice the voice's, the rest the effects'.
TEST_F(KitVolumes, TheGamesFilesFollowTheVolumeOfTheirKind) {
    const std::string sounds = GARUBONDO_ASSETS "/サウンド/";
    music = kit.load_sound((sounds + "bgm_zorvanti_xmax01.mp3").c_str(), 1, 0);
    effect = kit.load_sound((sounds + "t_se_clear.wav").c_str(), 1, 0);
    voice = kit.load_sound((sounds + "se_zorvanti_voice_human04.mp3").c_str(), 1, 0);
    for (int handle : {music, effect, voice}) ASSERT_GE(handle, 0);
    // The loudest sample of the first half second of the sound alone.
    const auto peak = [&](int handle) {
        for (int other : {music, effect, voice}) kit.stop_sound(other);
        kit.play_sound(handle, kit_play_once, 1);
        int loudest = 0;
        for (int16_t s : mix_frames(kit.mixer(), 22050)) loudest = std::max(loudest, std::abs(int{s}));
        return loudest;
    };
    for (const auto& [music_volume, effects_volume, voice_volume] :
         {std::tuple{100, 0, 0}, std::tuple{0, 100, 0}, std::tuple{0, 0, 100}}) {
        PlayerSettings settings = default_settings();
        settings.music_volume = music_volume;
        settings.effects_volume = effects_volume;
        settings.voice_volume = voice_volume;
        kit.apply_settings(settings);
        SCOPED_TRACE(testing::Message() << "music " << music_volume << ", effects "
                                        << effects_volume << ", voice " << voice_volume);
        EXPECT_EQ(peak(music) > 1000, music_volume > 0);
        EXPECT_EQ(peak(effect) > 1000, effects_volume > 0);
        EXPECT_EQ(peak(voice) > 1000, voice_volume > 0);
    }
}

}  // namespace
