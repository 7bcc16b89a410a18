// Building a whole stage: ten floors and the two side rooms from the real room maps on the
// default 800 x 400 map, as a stage change does in one frame.
#include <benchmark/benchmark.h>

#include "core/core_components.h"
#include "core/data/data_manager.h"
#include "core/data/prefab_library.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "world/grid/grid_repository.h"
#include "world/stage/stage_generator.h"
#include "world/tiles/tile_resolver.h"
#include "world/world_components.h"
#include "world/world_content.h"

static void BM_BuildWholeStage(benchmark::State& state) {
    engine::LogCapture quiet{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    engine::Application::SetContentRoot(TESSERA_BENCH_DATA_DIR);
    PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
    RegisterCoreComponents(prefabs.factory());
    RegisterWorldComponents(prefabs.factory());
    prefabs.LoadFolder(TESSERA_BENCH_DATA_DIR, "core/templates");

    auto& managers = runtime.CreateGameObject("managers");
    DataManager& data = managers.AddComponent<DataManager>();
    managers.AddComponent<ObjectPoolManager>();
    managers.AddComponent<GridRepository>();
    managers.AddComponent<TileResolver>();
    StageGenerator& builder = managers.AddComponent<StageGenerator>();
    WorldContent::Current().EnsureLoaded(TESSERA_BENCH_DATA_DIR, prefabs);
    WorldContent::Current().InstallInto(data);
    data.DataCachingStart();

    StageData stage{1, StageType::Combat, {}};
    stage.roomSequence = {RoomType::Lobby,
                          RoomType::CombatNoSecret,
                          RoomType::CombatWithSecret,
                          RoomType::CombatNoSecret,
                          RoomType::Rest,
                          RoomType::CombatNoSecret,
                          RoomType::CombatWithSecret,
                          RoomType::Shop,
                          RoomType::CombatNoSecret,
                          RoomType::Boss};
    for (auto _ : state) {
        builder.Clear();
        builder.BuildStageFromSave(stage);
        runtime.RunFrame();  // frees the rooms torn down by the clear
    }
    engine::Application::Reset();
}
BENCHMARK(BM_BuildWholeStage)->Unit(benchmark::kMillisecond);
