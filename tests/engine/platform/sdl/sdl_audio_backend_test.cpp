/*
 * Runs the SDL audio backend inside a whole Runtime: looping, low-pass filtered music and a
 * one-shot effect play for ten frames while the music's volume falls, then the music stops and the
 * null backend returns. Both sources use one clip by its address, so the clip has to outlive the
 * playback.
 */
#include "engine/platform/sdl/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace engine {
namespace {

// SDL's dummy driver takes the sound and drops it, so the backend runs where no device is.
TEST(SdlAudioBackendTest, PlaysStopsAndFiltersMusicOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log{LogCapture::Silent};
    std::unique_ptr<AudioBackend> backend = MakeSdlAudioBackend();
    ASSERT_TRUE(backend) << "the dummy audio driver did not open";
    EXPECT_STREQ(backend->name(), "sdl");

    NullPlatform platform;
    Runtime runtime{platform};
    AudioEngine& audio = runtime.Service<AudioEngine>();
    audio.SetBackend(std::move(backend));
    // The null backend's record is absent while another backend is set, and the last check sees it
    // come back.
    EXPECT_EQ(audio.nullRecord(), nullptr);

    AudioClip clip;
    clip.name = "tone";
    clip.sampleRate = 22050;
    // 2205 samples at 22050 per second last 0.1 s. The ramp repeats every 50 samples and runs from
    // -10000 to 9600, inside the range of int16_t.
    for (int i = 0; i < 2205; ++i)
        clip.samples.push_back(int16_t((i % 50) * 400 - 10000));
    AudioSource& music = runtime.CreateGameObject("music").AddComponent<AudioSource>();
    music.outputAudioMixerGroup = &audio.mixer().music();
    music.clip = &clip;
    music.loop = true;
    music.gameObject().AddComponent<AudioLowPassFilter>().cutoffFrequency = 2000;
    music.Play();
    AudioSource& effect = runtime.CreateGameObject("effect").AddComponent<AudioSource>();
    effect.pitch = 1.5f;
    effect.PlayOneShot(&clip, 0.5f);
    // Ten frames of 1/64 s make about 0.156 s, longer than the effect's 0.067 s, while the music
    // outlasts its clip only because it loops.
    for (int i = 0; i < 10; ++i) {
        music.volume = 1.0f - 0.1f * float(i);
        runtime.RunFrame();
    }
    EXPECT_EQ(audio.musicCutoff(), 2000);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(effect.isPlaying());  // 0.1 s at pitch 1.5 is over
    music.Stop();
    runtime.RunFrame();
    // Back to the null backend: the device closes.
    audio.SetBackend(nullptr);
    EXPECT_NE(audio.nullRecord(), nullptr);
}

}  // namespace
}  // namespace engine
