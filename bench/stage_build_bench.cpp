// Building a whole stage: ten floors and the two side rooms from the real room maps on the
// default 800 x 400 map, as a stage change does in one frame. Measured against clearing the
// same number of bytes as the cell store holds with memset, the floor of any rebuild of it:
// each iteration does both, one after the other, and "vs_memset" is the median over the
// iterations of build time over memset time, so a burst of load on a shared machine that
// slows a few iterations does not move it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "combat/combat_content_loader.h"
#include "combat/exits/exit_hooks.h"
#include "core/data/data_manager.h"
#include "core/data/prefab_library.h"
#include "core/game_scene.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "game/game_components.h"
#include "world/grid/grid_repository.h"
#include "world/stage/stage_generator.h"
#include "world/tiles/tile_resolver.h"
#include "world/world_content.h"

namespace {

// The floors that got a room (the side rooms come on top).
int BuiltRooms(StageGenerator& builder) {
    int built = 0;
    for (int floor = 0; floor < builder.roomCount(); ++floor)
        if (Room* room = builder.GetRoom(floor); room && room->instantiatedRoom) ++built;
    return built;
}

}  // namespace

static void BM_BuildWholeStage(benchmark::State& state) {
    engine::LogCapture quiet{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    engine::Application::SetContentRoot(TESSERA_BENCH_DATA_DIR);
    PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
    RegisterGameComponents(prefabs.factory());
    InstallExitCharacterHooks();
    LoadGameTemplates(prefabs, TESSERA_BENCH_DATA_DIR);

    auto& managers = runtime.CreateGameObject("managers");
    DataManager& data = managers.AddComponent<DataManager>();
    managers.AddComponent<ObjectPoolManager>();
    managers.AddComponent<GridRepository>();
    managers.AddComponent<TileResolver>();
    StageGenerator& builder = managers.AddComponent<StageGenerator>();
    // The content as the app loads it: the characters' first (the rooms' maps place them),
    // then the world's, then the core databases the rooms' spawn points read. Content that
    // does not load would leave little or nothing to build, so it stops the benchmark.
    static std::string failure;
    const DataLoadReport& combat =
        CombatContent::Current().EnsureLoaded(TESSERA_BENCH_DATA_DIR, prefabs);
    const DataLoadReport& world =
        WorldContent::Current().EnsureLoaded(TESSERA_BENCH_DATA_DIR, prefabs);
    const DataLoadReport core = data.LoadCoreDatabases(TESSERA_BENCH_DATA_DIR, prefabs);
    for (const DataLoadReport* report : {&combat, &world, &core}) {
        if (!report->errors.empty()) {
            failure = "the content did not load: " + report->errors.front();
            state.SkipWithError(failure.c_str());
            return;
        }
    }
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
    builder.BuildStageFromSave(stage);  // sizes the store, so the memset below matches it
    const int rooms = BuiltRooms(builder);
    if (rooms < builder.roomCount()) {
        failure = "only " + std::to_string(rooms) + " of " + std::to_string(builder.roomCount()) +
                  " rooms were built";
        state.SkipWithError(failure.c_str());
        return;
    }
    const engine::Int2 cells = GridRepository::TryGetInstance()->mapGridSize();
    std::vector<unsigned char> sameBytes(size_t(cells.x) * size_t(cells.y) * sizeof(Grid), 1);

    using Clock = std::chrono::steady_clock;
    Clock::duration buildTime{}, memsetTime{};
    std::vector<double> ratios;
    ratios.reserve(4096);
    int fill = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        builder.Clear();
        builder.BuildStageFromSave(stage);
        const auto t1 = Clock::now();
        std::memset(sameBytes.data(), ++fill & 0xff, sameBytes.size());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        buildTime += t1 - t0;
        memsetTime += t2 - t1;
        if (t2 > t1) ratios.push_back(double((t1 - t0).count()) / double((t2 - t1).count()));
        // Frees the rooms torn down by the clear, outside both timings as it is the next
        // frame's work.
        runtime.RunFrame();
    }
    const double n = double(state.iterations());
    const double buildMs = std::chrono::duration<double, std::milli>(buildTime).count() / n;
    const double memsetMs = std::chrono::duration<double, std::milli>(memsetTime).count() / n;
    state.counters["build_ms"] = buildMs;
    state.counters["memset_ms"] = memsetMs;
    double median = 0;
    if (!ratios.empty()) {
        auto middle = ratios.begin() + std::ptrdiff_t(ratios.size() / 2);
        std::nth_element(ratios.begin(), middle, ratios.end());
        median = *middle;
    }
    state.counters["vs_memset"] = median;
    state.counters["store_MB"] = double(sameBytes.size()) / 1e6;
    state.counters["rooms"] = BuiltRooms(builder);
    engine::Application::Reset();
}
BENCHMARK(BM_BuildWholeStage)->UseManualTime()->Unit(benchmark::kMillisecond);
