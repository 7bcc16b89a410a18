#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/null/null_platform.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

// One tween pass over 10,000 world-position moves, each on its own object: the cost a
// crowded room adds to every frame.
void BM_AdvanceMoveTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = runtime.CreateGameObject("mover");
        engine::Vec3 target{static_cast<float>(i % 100), static_cast<float>(i / 100), 0};
        // Endless, so no tween finishes while the benchmark runs.
        engine::tween::MoveTo(object.transform(), target, 1.0f)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    runtime.RunFrame();  // every tween has started and captured its start value
    auto& manager = runtime.Service<engine::TweenManager>();
    for (auto _ : state)
        manager.Advance(1.0f / 64, 1.0f / 64);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvanceMoveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
