/*
 * Checks the audio parts, first on their own (mixer levels, spatial gains, resampling, low-pass
 * filter) and then through an AudioSource run frame by frame. In the frame tests the engine passes
 * its work to the null backend, which records plays, stops, volume and group level changes that
 * the tests read back together with isPlaying. WAV parsing is checked last, by its refusals.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/one_pole_low_pass.h"
#include "engine/audio/resample.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// A clip of `seconds` at 1024 samples a second: 16 samples per frame of the fixed step.
AudioClip Clip(const char* name, double seconds) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = 1024;
    clip.samples.assign(size_t(seconds * 1024), 1000);
    return clip;
}

class AudioEngineTest : public ::testing::Test {
  protected:
    NullPlatform platform;  // 1/64 s per frame
    Runtime runtime{platform};
    AudioEngine& audio = runtime.Service<AudioEngine>();
    // Played at pitch 1, half lasts 32 frames and beep 16.
    AudioClip half = Clip("half", 0.5), beep = Clip("beep", 0.25);
    AudioSource& source = runtime.CreateGameObject("src").AddComponent<AudioSource>();

    const NullAudioBackend& record() const { return *audio.nullRecord(); }
    // Returns copies in recorded order, a snapshot: entries written by later frames need a new
    // call.
    std::vector<AudioRecordEntry> Entries(AudioRecordEntry::Kind kind) const {
        std::vector<AudioRecordEntry> out;
        for (const auto& e : record().record())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }
};

TEST(AudioMixerTest, LevelsAreReachedByTheirExposedNamesAndChainToTheMaster) {
    AudioMixer mixer;
    for (const char* name : {"MasterVolume", "BGMVolume", "SFXVolume", "UIVolume"}) {
        EXPECT_TRUE(mixer.SetFloat(name, -6.0f)) << name;
        float db = 0;
        EXPECT_TRUE(mixer.GetFloat(name, db));
        EXPECT_FLOAT_EQ(db, -6.0f);
    }
    EXPECT_FALSE(mixer.SetFloat("bgmvolume", 0));
    EXPECT_FALSE(mixer.SetFloat("BGMVolume", std::nanf("")));
    mixer.SetFloat("MasterVolume", -20);
    mixer.SetFloat("SFXVolume", 0);
    // Gains multiply along the chain: -20 dB is 10^(-20/20) = 0.1 and 0 dB is 1, so SFX ends at
    // 0.1.
    EXPECT_NEAR(mixer.LinearGain(mixer.FindGroup("SFX")), 0.1f, 1e-6);
    mixer.SetFloat("SFXVolume", -80);
    // -80 dB counts as silence: by the plain formula the chain would give 0.00001, but the gain
    // must be exactly 0.
    EXPECT_EQ(mixer.LinearGain(&mixer.effects()), 0.0f);
    EXPECT_TRUE(mixer.Silenced(&mixer.effects()));
    EXPECT_FALSE(mixer.Silenced(&mixer.music()));
}

TEST(AudioSpatialTest, BlendMixesFlatAndPositionalSound) {
    struct Case {
        float blend;
        Vec3 at;
        float left, right;
    } cases[] = {
        {0, {100, 0, 0}, 1, 1},                      // flat: position does not matter
        {1, {0, 0, 0}, 1, 1},                        // on the listener
        {1, {4, 0, 0}, 0.8571429f, 0.8571429f * 1},  // right of it: left side half panned
        {1, {0, 20, 0}, 0, 0},                       // past the silent distance
        {0.5f, {0, 20, 0}, 0.5f, 0.5f},
    };
    // (4, 0): attenuation 1 - 2/14, pan 0.5: left = att * 0.5, right = att.
    cases[2].left = (1 - 2.0f / 14) * 0.5f;
    // Both assignments replace the row's table values, so they must stay ahead of the loop; the
    // row is then checked against about 0.42857 left and 0.85714 right.
    cases[2].right = 1 - 2.0f / 14;
    for (const Case& c : cases) {
        float left, right;
        // A blend between 0 and 1 mixes the two results: at 0.5 and 20 units away, half of the
        // flat 1 and half of the silent 0 give 0.5.
        AudioEngine::SpatialGains(c.blend, c.at, {0, 0, 0}, left, right);
        EXPECT_NEAR(left, c.left, 1e-5) << c.blend << " " << c.at.x << "," << c.at.y;
        EXPECT_NEAR(right, c.right, 1e-5) << c.blend << " " << c.at.x << "," << c.at.y;
    }
}

TEST(AudioResampleTest, PitchTwoIsHalfAsLongAndStereo) {
    AudioClip clip = Clip("c", 1);
    // A ramp makes every sample equal to its own index, so an output value tells which source
    // position it came from.
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = int16_t(i);
    auto same = ResampleToStereo(clip, 1, 1024);
    auto up = ResampleToStereo(clip, 2, 1024);
    auto down = ResampleToStereo(clip, 0.5f, 1024);
    // Output interleaves left and right: 1024 samples give 2048 values, 512 at pitch 2 give 1024,
    // and 2048 at pitch 0.5 give 4096. Index 2 is therefore the left side of the second output
    // sample.
    EXPECT_EQ(same.size(), 2048u);
    EXPECT_EQ(up.size(), 1024u);
    EXPECT_EQ(down.size(), 4096u);
    EXPECT_EQ(up[2], 2);    // every other sample
    EXPECT_EQ(down[2], 1);  // halfway between 0 and 1 rounds up
    EXPECT_EQ(down[4], 1);
    EXPECT_EQ(up[3], up[2]);  // both sides of a mono clip
    EXPECT_DOUBLE_EQ(PlayedLength(clip, 2), 0.5);
}

TEST(OnePoleLowPassTest, PassesSteadySoundAndDampsFastSound) {
    OnePoleLowPass filter;
    filter.SetCutoff(500, 22050);
    float steady = 0;
    for (int i = 0; i < 2000; ++i)
        steady = filter.Process(1000);
    EXPECT_NEAR(steady, 1000, 1);
    // Clears the 1000 the filter has settled on, which would otherwise count towards the peak
    // measured next.
    filter.Reset();
    float peak = 0;
    for (int i = 0; i < 2000; ++i)
        peak = std::max(peak, std::abs(filter.Process(i % 2 ? 1000.0f : -1000.0f)));
    EXPECT_LT(peak, 200);
    filter.SetCutoff(22000, 22050);  // above Nyquist: a wire
    EXPECT_EQ(filter.coefficient(), 1);
}

TEST_F(AudioEngineTest, AClipEndsOnTheFirstFramePastItsLengthAndALoopGoesOn) {
    source.clip = &half;
    source.Play();  // at 0 s: half a second of sound ends in frame 32, at 0.5 s
    Frames(31);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    source.loop = true;
    source.Play();
    Frames(100);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    auto plays = Entries(AudioRecordEntry::Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "half");
    EXPECT_EQ(plays[0].source, "src");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[1].loop);
    // One entry is from the clip running out, the other from Stop, so both ways of ending are
    // recorded alike.
    EXPECT_EQ(Entries(AudioRecordEntry::Kind::Stop).size(), 2u);
}

TEST_F(AudioEngineTest, PitchShortensTheClip) {
    source.clip = &half;
    source.pitch = 2;
    source.Play();
    // 0.5 s at pitch 2 lasts 0.25 s, which is 16 frames.
    Frames(15);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

// Both one-shots sound on the same source at once, each holding the settings it was started with,
// while the source's fields move on.
TEST_F(AudioEngineTest, AOneShotKeepsThePitchAndGroupOfItsStart) {
    source.pitch = 2;
    source.outputAudioMixerGroup = &audio.mixer().interface();
    source.PlayOneShot(&beep, 0.5f);
    source.pitch = 1;
    source.outputAudioMixerGroup = &audio.mixer().effects();
    source.PlayOneShot(&beep, 1);
    audio.mixer().SetFloat("UIVolume", -80);
    Frames(1);
    auto plays = Entries(AudioRecordEntry::Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].pitch, 2);
    EXPECT_EQ(plays[1].pitch, 1);
    // The interface group went silent: only the first one-shot follows it.
    auto volumes = Entries(AudioRecordEntry::Kind::Volume);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].voice, plays[0].voice);
    EXPECT_EQ(volumes[0].left, 0);
    Frames(8);  // 0.25 s at pitch 2 is over by frame 8; at pitch 1 it still sounds
    // Nine frames have run: the first one-shot ended after 8, the second needs 16. isPlaying stays
    // true while a one-shot sounds, though the test never sets a clip.
    EXPECT_TRUE(source.isPlaying());
    Frames(8);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioEngineTest, VolumeAndGroupLevelChangesAreRecordedWithTheirTime) {
    source.clip = &half;
    source.loop = true;
    source.Play();
    Frames(2);
    source.volume = 0.25f;
    audio.mixer().SetFloat("BGMVolume", -3);
    Frames(1);
    auto volumes = Entries(AudioRecordEntry::Kind::Volume);
    // Only changes are recorded, so the two quiet frames left nothing. The entry holds a linear
    // gain, while the group level below is in decibels.
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_FLOAT_EQ(volumes[0].left, 0.25f);
    EXPECT_DOUBLE_EQ(volumes[0].time, 3.0 / 64);  // the game time of frame 3
    auto levels = Entries(AudioRecordEntry::Kind::GroupLevel);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].source, "BGM");
    EXPECT_EQ(levels[0].value, -3);
}

TEST_F(AudioEngineTest, MusicTakesTheReservedSlotsAndItsFilterSetsTheCutoff) {
    AudioSource& a = runtime.CreateGameObject("A").AddComponent<AudioSource>();
    AudioSource& b = runtime.CreateGameObject("B").AddComponent<AudioSource>();
    a.outputAudioMixerGroup = b.outputAudioMixerGroup = &audio.mixer().music();
    a.clip = b.clip = &half;
    a.loop = b.loop = true;
    a.gameObject().AddComponent<AudioLowPassFilter>().cutoffFrequency = 3000;
    a.Play();
    b.Play();
    source.clip = &half;
    source.Play();
    Frames(1);
    auto plays = Entries(AudioRecordEntry::Kind::Play);
    ASSERT_EQ(plays.size(), 3u);
    // Slots are handed out in the order of Play; a source outside the music group gets -1.
    EXPECT_EQ(plays[0].musicSlot, 0);
    EXPECT_EQ(plays[1].musicSlot, 1);
    EXPECT_EQ(plays[2].musicSlot, -1);
    // The filter on A sets this value. Once A has stopped, B still plays but has no filter, and
    // the cutoff returns to 22000.
    EXPECT_EQ(audio.musicCutoff(), 3000);
    a.Stop();
    Frames(1);
    EXPECT_EQ(audio.musicCutoff(), 22000);
}

TEST_F(AudioEngineTest, PositionalSoundIsHeardFromTheMainCamera) {
    GameObject& cam = runtime.CreateGameObject("Main Camera");
    cam.AddComponent<Camera>().SetMain(true);
    // The camera sits 10 units back in z. The final gain of 1 shows that this depth is left out of
    // the distance.
    cam.transform().SetPosition({10, 0, -10});
    source.gameObject().transform().SetPosition({10, 20, 0});
    source.spatialBlend = 1;
    source.clip = &half;
    source.Play();
    // No frame has run yet: Play works out the gains itself and records the start even of a source
    // that is out of earshot. The later move is picked up by the next frame.
    auto plays = Entries(AudioRecordEntry::Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].left, 0);
    source.gameObject().transform().SetPosition({10, 0, 0});
    Frames(1);
    auto volumes = Entries(AudioRecordEntry::Kind::Volume);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].left, 1);
}

TEST_F(AudioEngineTest, DeactivatingTheObjectStopsItsSound) {
    source.clip = &half;
    source.loop = true;
    source.Play();
    source.gameObject().SetActive(false);
    // The loop would never end by itself and no frame has run, so the stop comes from SetActive
    // directly.
    EXPECT_FALSE(source.isPlaying());
    source.Play();  // an inactive source plays nothing
    EXPECT_FALSE(source.isPlaying());
}

TEST(WavTest, BadFilesAreRefusedWithTheirReason) {
    // Each row gets one check further than the row above: an incomplete header, a full header with
    // nothing after it, then a data chunk announcing 9 bytes (little-endian) with none following.
    // The zero RIFF size in the last two is not what gets them refused.
    struct Case {
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a RIFF WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no data chunk"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 9, 0, 0, 0},
         "chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        auto clip = ParseWav(c.bytes, "x.wav");
        ASSERT_FALSE(clip);
        EXPECT_EQ(clip.error().message, std::string("x.wav: ") + c.why);
    }
}

}  // namespace
}  // namespace engine
