// The game logic of one fighting room: the player and five enemies that hunt it, chase it
// and attack it, frame after frame, as the game runs them (drawing left out).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "blessings/blessings_components.h"
#include "combat/combat_components.h"
#include "combat/enemy/enemy.h"
#include "combat/health/health_system.h"
#include "combat/player/player.h"
#include "core/core_components.h"
#include "core/data/data_manager.h"
#include "core/data/enemy_database.h"
#include "core/data/prefab_library.h"
#include "core/flow/game_manager.h"
#include "core/game_scene.h"
#include "core/pool/object_pool_manager.h"
#include "core/save/open_saving.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "presentation/presentation_components.h"
#include "world/chapter/linear_chapter_manager.h"
#include "world/grid/grid_repository.h"
#include "world/room/room_controller.h"
#include "world/world_components.h"

namespace {

constexpr int kEnemies = 5;

RoomController* CurrentRoom() {
    GameManager* game = GameManager::TryGetInstance();
    return game ? dynamic_cast<RoomController*>(game->CurrentRoom()) : nullptr;
}

// Fills the room up to five living enemies, next to its spawn points.
void TopUpEnemies(RoomController& room) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    GridRepository* cells = GridRepository::TryGetInstance();
    for (const CharacterSpawnData& point : room.EnemySpawnDatas) {
        if (room.GetAliveEnemyCount() >= kEnemies) return;
        engine::GameObject* object =
            pools->Get<EnemyData>(static_cast<int>(EnemyType::Ghoul), point.SpawnPos, 0);
        auto* enemy = object ? object->GetComponent<Enemy>() : nullptr;
        if (enemy && enemy->Initialize(cells->GetGridAt(point.SpawnPos)))
            room.RegisterSpawnedEnemy(enemy);
        else if (object)
            pools->Return(object);
    }
}

}  // namespace

static void BM_FightingRoomFrame(benchmark::State& state) {
    engine::LogCapture quiet{engine::LogCapture::Silent};
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("tessera-fight-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    engine::Application::Configure(dataDir);
    engine::Application::SetContentRoot(TESSERA_BENCH_DATA_DIR);
    {
        engine::NullPlatform platform;
        engine::Runtime runtime(platform);
        engine::Random::InitState(7);
        LinearChapterManager::SetSeedSource(LinearChapterManager::SeedSource::EngineRandom);
        engine::ComponentFactory& components = runtime.Service<PrefabLibrary>().factory();
        RegisterCoreComponents(components);
        RegisterWorldComponents(components);
        RegisterCombatComponents(components);
        RegisterBlessingsComponents(components);
        RegisterPresentationComponents(components);
        RegisterGameScene(runtime);
        OpenSaving(runtime);
        runtime.LoadScene(kGameSceneName);
        for (int i = 0; i < 30; ++i)
            runtime.RunFrame();
        // Nothing is drawn: the world's sprites are drawn only through a main camera.
        if (engine::GameObject* camera = runtime.FindGameObject("Main Camera"))
            camera->SetActive(false);
        GameManager* game = GameManager::TryGetInstance();
        if (!game) {
            state.SkipWithError("the game scene did not boot");
            return;
        }
        // The move waits behind a wipe; a few seconds of frames see it through.
        game->MoveToNextFloor();
        for (int i = 0; i < 400; ++i)
            runtime.RunFrame();

        Player* player = game->ActivePlayer();
        RoomController* room = CurrentRoom();
        if (!player || !room || !player->healthSystem()) {
            state.SkipWithError("no fighting room with a player after the floor move");
            return;
        }
        // The player stands and takes the blows; the enemies keep hunting it.
        player->healthSystem()->ApplyImmortal(1e9f);
        TopUpEnemies(*room);
        for (auto _ : state) {
            runtime.RunFrame();
            if (room->GetAliveEnemyCount() < kEnemies) {
                state.PauseTiming();
                TopUpEnemies(*room);
                state.ResumeTiming();
            }
        }
        state.counters["enemies"] = room->GetAliveEnemyCount();
    }
    engine::Application::Reset();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_FightingRoomFrame)->Unit(benchmark::kMicrosecond);
