#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/camera.h"

namespace {

// Takes every call and keeps nothing, so the pass is measured without the record growing.
class SilentBackend : public engine::AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    void Start(const engine::AudioVoiceStart&) override {}
    void Stop(int) override {}
    void SetGains(int, float, float) override {}
    void SetMusicCutoff(float) override {}
    void GroupLevelChanged(const engine::AudioMixerGroup&) override {}
};

// One audio pass with every voice sounding (looping positional effects and two music voices,
// their gains changing each frame as they move): what the sound adds to a busy frame.
void BM_AudioPassWithEveryVoice(benchmark::State& state) {
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    auto& audio = runtime.Service<engine::AudioEngine>();
    audio.SetBackend(std::make_unique<SilentBackend>());
    engine::GameObject& camera = runtime.CreateGameObject("Main Camera");
    camera.AddComponent<engine::Camera>().SetMain(true);
    engine::AudioClip clip;
    clip.name = "loop";
    clip.samples.assign(22050, 0);
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < engine::AudioEngine::kMaxVoices; ++i) {
        auto& source = runtime.CreateGameObject("emitter").AddComponent<engine::AudioSource>();
        source.clip = &clip;
        source.loop = true;
        source.spatialBlend = i < 2 ? 0.0f : 1.0f;
        source.outputAudioMixerGroup = i < 2 ? &audio.mixer().music() : &audio.mixer().effects();
        source.Play();
        sources.push_back(&source);
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        camera.transform().SetPosition({x, 0, -10});
        audio.Update();
    }
    state.SetItemsProcessed(state.iterations() * engine::AudioEngine::kMaxVoices);
}
BENCHMARK(BM_AudioPassWithEveryVoice)->Unit(benchmark::kMicrosecond);

// The plain baseline: the same number of gain products over a flat array.
void BM_BaselineGainProducts(benchmark::State& state) {
    std::vector<float> gains(engine::AudioEngine::kMaxVoices * 2, 0.5f);
    float level = 1;
    for (auto _ : state) {
        level = level > 2 ? 1 : level * 1.0001f;
        for (float& g : gains)
            g = g * 0.999f + level * 0.001f;
        benchmark::DoNotOptimize(gains.data());
    }
    state.SetItemsProcessed(state.iterations() * engine::AudioEngine::kMaxVoices);
}
BENCHMARK(BM_BaselineGainProducts)->Unit(benchmark::kMicrosecond);

}  // namespace
