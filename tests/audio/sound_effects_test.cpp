/*
 * Checks how SoundManager gives out emitters for effects, takes them back and decides which
 * settings win. A test hands a SoundEvent to Play, then looks at the children of emitterRoot and
 * at the null record. A frame is 1/64 s and the effect clips last 0.25 s, so a one-shot is over
 * after 16 frames. Loops run until their owner, a scene change or StopLoopsOf ends them.
 */
#include "audio/sound_profile_player.h"
#include "engine/core/game_object.h"
#include "tests/audio/audio_test_support.h"

namespace {

using audio_testing::AudioTest;

class SoundEffectsTest : public AudioTest {
  protected:
    SoundEffectsTest() { Manager(); }
    Audio::SoundEvent Effect(const char* clip) {
        Audio::SoundEvent e;
        e.clip = Clip(clip);
        e.key = clip;
        return e;
    }
    size_t EmitterObjects() const { return manager->emitterRoot->transform().childCount(); }
    // Follows child order, which need not be start order, since idle emitters are used again.
    std::vector<engine::AudioSource*> PlayingEmitters() {
        std::vector<engine::AudioSource*> out;
        for (size_t i = 0; i < manager->emitterRoot->transform().childCount(); ++i) {
            auto* source = manager->emitterRoot->transform()
                               .GetChild(i)
                               ->gameObject()
                               .GetComponent<engine::AudioSource>();
            if (source && source->isPlaying()) out.push_back(source);
        }
        return out;
    }
};

// Thirteen plays at once need thirteen emitters. The clips end after 16 frames and the 17th gives
// the emitters back, twelve of them to the idle ones. Three more plays take the idle count from 12
// to 9.
TEST_F(SoundEffectsTest, TheThirteenthEmitterReleasedBesideTwelveIdleOnesIsDestroyed) {
    Audio::SoundEvent hit = Effect("Hit_Player");
    for (int i = 0; i < 13; ++i)
        ASSERT_TRUE(manager->Play(&hit));
    EXPECT_EQ(PlayingEmitters().size(), 13u);
    Frames(17);  // a quarter second, and the releases
    EXPECT_EQ(manager->idleEmitters(), 12u);
    EXPECT_EQ(EmitterObjects(), 12u);
    // The idle ones are used again, oldest first; none is made.
    for (int i = 0; i < 3; ++i)
        manager->Play(&hit);
    EXPECT_EQ(manager->idleEmitters(), 9u);
    EXPECT_EQ(EmitterObjects(), 12u);
}

// 0.5 s is 32 frames: nothing is recorded after 31, and the next one starts the play. Play returns
// true before anything sounds.
TEST_F(SoundEffectsTest, ADelayedEffectStartsLaterAtThePositionGiven) {
    Audio::SoundEvent hit = Effect("Hit_Enemy");
    hit.delay = 0.5f;
    Audio::SoundPlaybackRequest request;
    request.hasWorldPosition = true;
    request.worldPosition = {3, 4, 0};
    ASSERT_TRUE(manager->Play(&hit, request));
    Frames(31);
    EXPECT_TRUE(Plays().empty());
    Frames(1);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_DOUBLE_EQ(Plays()[0].time, 0.5);
    auto playing = PlayingEmitters();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->transform().position(), (engine::Vec3{3, 4, 0}));
}

// What the request sets beats the event: blend 0.25 over 1, the music group over the interface
// group.
TEST_F(SoundEffectsTest, TheRequestsGroupAndBlendWinOverTheEvents) {
    Audio::SoundEvent hit = Effect("Hit_Enemy");
    hit.spatialBlend = 1;
    hit.mixerOverride = &audio().mixer().interface();
    Audio::SoundPlaybackRequest request;
    request.spatialBlendOverride = 0.25f;
    request.mixerOverride = &audio().mixer().music();
    manager->Play(&hit, request);
    auto playing = PlayingEmitters();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->spatialBlend, 0.25f);
    EXPECT_EQ(playing[0]->outputAudioMixerGroup, &audio().mixer().music());
    manager->Play(&hit);  // the empty request: the event's own
    playing = PlayingEmitters();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[1]->spatialBlend, 1);
    EXPECT_EQ(playing[1]->outputAudioMixerGroup, &audio().mixer().interface());
}

// Both one-shots share uiAudioSource, which ends up with the pitch and group of the second. The
// first keeps pitch 2 and the effects group in its own voice.
TEST_F(SoundEffectsTest, EachInterfaceOneShotPlaysWithItsOwnPitchAndGroup) {
    Audio::SoundEvent click = Effect("UI_Click");
    click.eventType = Audio::SoundEventType::UI;
    click.pitch = 2;
    click.mixerOverride = &audio().mixer().effects();
    ASSERT_TRUE(manager->Play(&click));
    manager->PlayUI(Clip("UI_Toggle"), 1);
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].pitch, 2);
    EXPECT_EQ(plays[1].pitch, 1);
    EXPECT_EQ(manager->uiAudioSource->pitch, 1);
    EXPECT_EQ(manager->uiAudioSource->outputAudioMixerGroup, &audio().mixer().interface());
    // The effects group going silent reaches the first one-shot only.
    audio().mixer().SetFloat("SFXVolume", -80);
    Frames(1);
    for (const auto& e : audio().nullRecord()->record())
        if (e.kind == engine::AudioRecordEntry::Kind::Volume) {
            EXPECT_EQ(e.voice, plays[0].voice);
        }
}

// A loop belongs to the player that asked for it, or to null when the manager was called directly.
// 64 frames are four clip lengths, so only loops still play then. StopLoopsOf returns how many it
// stopped.
TEST_F(SoundEffectsTest, LoopsStopThroughTheirOwnerAndGiveTheirEmittersBack) {
    auto& object = runtime.CreateGameObject("Walker");
    auto& player = object.AddComponent<Audio::SoundProfilePlayer>();
    Audio::SoundEvent steps = Effect("Step");
    steps.loop = true;
    ASSERT_TRUE(player.Play(&steps));
    ASSERT_TRUE(player.Play(&steps));
    Audio::SoundEvent other = Effect("Hit_Player");
    other.loop = true;
    manager->Play(&other);  // no owner
    Frames(64);
    EXPECT_EQ(PlayingEmitters().size(), 3u);
    EXPECT_EQ(manager->loopCount(), 3u);
    EXPECT_EQ(manager->StopLoopsOf(&player), 2);
    EXPECT_EQ(PlayingEmitters().size(), 1u);
    EXPECT_EQ(manager->idleEmitters(), 2u);
    // A destroyed player stops its loops too.
    player.Play(&steps);
    // No frame runs before the next check, so the loop has to end within Destroy.
    runtime.Destroy(object);
    EXPECT_EQ(PlayingEmitters().size(), 1u);
    EXPECT_EQ(manager->StopLoopsOf(nullptr), 1);
    EXPECT_EQ(manager->loopCount(), 0u);
}

// Of the two loops, the one asked before LoadScene ends and its emitter turns idle; the one asked
// after it survives the same frame.
TEST_F(SoundEffectsTest, ASceneUnloadStopsTheLoopsAskedInIt) {
    runtime.RegisterScene("Next", [](engine::Scene&) {});
    Audio::SoundEvent hum = Effect("Step");
    hum.loop = true;
    manager->Play(&hum);
    Frames(30);
    EXPECT_EQ(PlayingEmitters().size(), 1u);
    runtime.LoadScene("Next");
    manager->Play(&hum);  // asked in the new scene: goes on
    Frames(1);
    EXPECT_EQ(manager->loopCount(), 1u);
    EXPECT_EQ(PlayingEmitters().size(), 1u);
    EXPECT_EQ(manager->idleEmitters(), 1u);
    EXPECT_TRUE(Manager().FadeAbgmAidioSource);  // the manager itself outlives scenes
}

// No frame runs here, so the wall hit still plays when Ice Nova starts and back() gives the newer
// emitter. A clip missing from a library and a library that is null log different lines.
TEST_F(SoundEffectsTest, NamedEffectsPlayFlatAtTheirPositionAndSayWhatIsMissing) {
    manager->PlayWallHitSound({5, 0, 0}, 1);
    auto playing = PlayingEmitters();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->spatialBlend, 0);
    EXPECT_EQ(playing[0]->clip, Clip("WallHit"));
    manager->PlayBoxBreakSound({}, 1);  // the library names a clip this test has not made
    EXPECT_TRUE(log.Contains("[SoundManager] Box Break Sound가 없습니다."));
    manager->obstacleSounds = nullptr;
    manager->PlayPotBreakSound({}, 1);
    EXPECT_TRUE(log.Contains("[SoundManager] obstacleSounds 라이브러리가 설정되지 않았습니다."));
    manager->PlayIceNovaEffectSound({});
    EXPECT_EQ(PlayingEmitters().back()->clip, Clip("IceNova"));
    // The trailing blank is not trimmed, so the name is not found and the message shows two
    // blanks.
    manager->PlayBlessingSoundByName("Ice Nova ", {});
    EXPECT_TRUE(log.Contains("[SoundManager] Ice Nova  축복 사운드가 없습니다."));
    manager->PlayUISound(Audio::UIActionType::Achievement, 1);
    EXPECT_TRUE(log.Contains("[SoundManager] UI Sound 'Achievement'가 설정되지 않았습니다."));
}

}  // namespace
