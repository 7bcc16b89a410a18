/*
 * Checks how SoundManager changes music by crossfading between two sources, a and b. Request sends
 * a looping BGM event to Play, Frames moves the fade on, and the tests read volumes, clips and
 * currentPlayingBGM. AtoB means that b is coming in and SourceB that it has taken over; BtoA and
 * SourceA say the same of a. A 1 s fade takes 64 frames to fill and one more to end.
 */
#include "tests/audio/audio_test_support.h"

namespace {

using audio_testing::AudioTest;

class SoundMusicTest : public AudioTest {
  protected:
    SoundMusicTest() {
        Manager();
        a = manager->FadeAbgmAidioSource;
        b = manager->FadeBbgmAidioSource;
    }
    Audio::SoundEvent Music(const char* clip, float fade = 1.0f) {
        Audio::SoundEvent e;
        e.eventType = Audio::SoundEventType::BGM;
        e.clip = Clip(clip);
        e.loop = true;
        e.fadeTime = fade;
        return e;
    }
    // A failed ASSERT leaves only this helper, not the test. The event dies on return while the
    // fade runs on.
    void Request(const char* clip, float fade = 1.0f) {
        Audio::SoundEvent e = Music(clip, fade);
        ASSERT_TRUE(manager->Play(&e));
    }
    BGMPlayingType state() const { return manager->currentPlayingBGM; }
    // Tells music that goes on, still one play, from music that was started again.
    size_t PlaysOf(const char* clip) {
        size_t n = 0;
        for (const auto& p : Plays())
            n += p.clip == clip;
        return n;
    }
    engine::AudioSource* a = nullptr;
    engine::AudioSource* b = nullptr;
};

// Each frame adds 1/64, so 32 frames give 0.5. After 64 the volume is full but the state is still
// AtoB; frame 65 sets SourceB and ends the routine.
TEST_F(SoundMusicTest, AFirstRequestFadesInOnBAndEndsThere) {
    Request("BGM_Default");
    EXPECT_EQ(state(), BGMPlayingType::AtoB);
    Frames(32);  // half of the 1 s fade
    EXPECT_NEAR(b->volume, 0.5f, 1e-6);
    Frames(32);  // the fade is full; it ends on the frame after
    EXPECT_EQ(state(), BGMPlayingType::AtoB);
    Frames(1);
    EXPECT_EQ(state(), BGMPlayingType::SourceB);
    EXPECT_EQ(b->volume, 1);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(manager->crossFadeRoutine.IsRunning());
}

// The volume is lowered by hand to show that asking again puts it back to 1 without a second play.
TEST_F(SoundMusicTest, TheClipAskedAgainOnThePlayingCurrentSourceGoesOn) {
    Request("BGM_Default");
    Frames(65);
    b->volume = 0.3f;
    Request("BGM_Default");
    EXPECT_EQ(state(), BGMPlayingType::SourceB);
    EXPECT_EQ(b->volume, 1);
    EXPECT_EQ(PlaysOf("BGM_Default"), 1u);
}

// A request during a crossfade takes the source that is fading out, here B, so the newer music is
// not cut off. Shop has had 1 + 15 steps, 16/64 = 0.25; its first step down leaves 0.25 * 63/64,
// about 0.246, while Blessing starts at 1/64.
TEST_F(SoundMusicTest, ARequestWhileAFadesInFadesTheNewestMusicOutFromWhereItIs) {
    Request("BGM_Default");
    Frames(64);
    Request("BGM_Shop");  // onto A
    EXPECT_EQ(state(), BGMPlayingType::BtoA);
    // A request's first step counts the frame it comes in (here the last one run).
    Frames(15);
    const float shopVolume = a->volume;
    EXPECT_NEAR(shopVolume, 0.25f, 1e-6);
    Request("BGM_Blessing");
    // A keeps the shop music and fades it out from 0.25; the new music comes in on B.
    EXPECT_EQ(state(), BGMPlayingType::AtoB);
    EXPECT_EQ(a->clip, Clip("BGM_Shop"));
    EXPECT_EQ(b->clip, Clip("BGM_Blessing"));
    EXPECT_NEAR(a->volume, shopVolume * (1 - 1.0f / 64), 1e-6);
    EXPECT_NEAR(b->volume, 1.0f / 64, 1e-6);
    EXPECT_EQ(PlaysOf("BGM_Shop"), 1u);
    Frames(64);
    EXPECT_EQ(state(), BGMPlayingType::SourceB);
    EXPECT_FALSE(a->isPlaying());
}

// The repeated request arrives with the fade at 17/64 and neither restarts the clip nor turns the
// fade round.
TEST_F(SoundMusicTest, TheClipAskedAgainWhileItFadesInOnAGoesOn) {
    Request("BGM_Default");
    Frames(64);
    Request("BGM_Shop");
    Frames(16);
    Request("BGM_Shop");
    EXPECT_EQ(PlaysOf("BGM_Shop"), 1u);
    EXPECT_TRUE(a->isPlaying());
    Frames(64);
    EXPECT_EQ(state(), BGMPlayingType::SourceA);
    EXPECT_EQ(a->volume, 1);
    EXPECT_FALSE(b->isPlaying());
}

// The 80 frames afterwards outlast the stopped 1 s fade, so a routine still running would show in
// the volumes or the state.
TEST_F(SoundMusicTest, ARequestWithoutAFadeStopsTheRunningCrossfade) {
    Request("BGM_Default");
    Frames(10);
    Request("BGM_Shop", 0);
    EXPECT_FALSE(manager->crossFadeRoutine.IsRunning());
    EXPECT_EQ(state(), BGMPlayingType::SourceA);
    EXPECT_EQ(a->volume, 1);
    EXPECT_FALSE(b->isPlaying());
    Frames(80);
    EXPECT_EQ(state(), BGMPlayingType::SourceA);
    EXPECT_EQ(a->volume, 1);
    EXPECT_FALSE(b->isPlaying());
}

// StopBGM sets the state to None, so the next request comes in on B just as a first one does.
TEST_F(SoundMusicTest, StopBGMStopsTheCrossfadeAndTheNextRequestFadesInFromSilence) {
    Request("BGM_Default");
    Frames(64);
    Request("BGM_Shop");
    Frames(10);
    manager->StopBGM();
    EXPECT_TRUE(log.Contains("[SoundManager] BGM 중지"));
    EXPECT_EQ(state(), BGMPlayingType::None);
    EXPECT_FALSE(manager->crossFadeRoutine.IsRunning());
    Frames(80);
    EXPECT_EQ(state(), BGMPlayingType::None);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    Request("BGM_Blessing");
    EXPECT_EQ(state(), BGMPlayingType::AtoB);
    EXPECT_NEAR(b->volume, 1.0f / 64, 1e-6);
    EXPECT_EQ(a->volume, 0);
}

// Shop plays on B, the default track that ClockTower gets moves to A, and Kitchen goes back to B.
// With the Prison track null the request is only logged, so A plays on.
TEST_F(SoundMusicTest, RoomMusicLogsItsLabelAndAMissingTrackLeavesTheMusicPlaying) {
    manager->PlayShopBGM();
    EXPECT_TRUE(log.Contains("[SoundManager] 상점방 BGM 재생 시작"));
    Frames(64);
    manager->PlayShopBGM();  // no restart, the line again
    EXPECT_EQ(PlaysOf("BGM_Shop"), 1u);
    manager->PlayCombatBGM(ChapterType::ClockTower);
    EXPECT_TRUE(log.Contains("[SoundManager] 기본 전투방 BGM 재생 시작"));
    EXPECT_EQ(a->clip, Clip("BGM_Default"));
    Frames(64);
    manager->combatBGM_Prison = nullptr;
    manager->PlayCombatBGM(ChapterType::Prison);
    EXPECT_TRUE(log.Contains("[SoundManager] Prison 전투방 BGM이 설정되지 않았습니다."));
    EXPECT_EQ(state(), BGMPlayingType::SourceA);
    EXPECT_TRUE(a->isPlaying());
    manager->PlayCombatBGM(ChapterType::Kitchen);
    EXPECT_TRUE(log.Contains("[SoundManager] Kitchen 전투방 BGM 재생 시작"));
    EXPECT_EQ(b->clip, Clip("BGM_Kitchen"));
}

// The cutoff is set before any music plays and must reach the stream once a frame has run.
TEST_F(SoundMusicTest, TheLowPassCutoffReachesTheMusicStream) {
    EXPECT_EQ(manager->defaultLowPassCutoff, 22000);
    manager->SetLowPassCutoff(800);
    Request("BGM_Default");
    Frames(1);
    EXPECT_EQ(audio().musicCutoff(), 800);
    manager->ResetLowPassFilters();
    Frames(1);
    EXPECT_EQ(audio().musicCutoff(), 22000);
}

}  // namespace
