// The game logic of a frame, as the game runs it with drawing off: in the lobby, and in one
// fighting room where the player and five enemies that hunt it, chase it and attack it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "combat/enemy/enemy.h"
#include "combat/health/health_system.h"
#include "combat/player/player.h"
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
#include "engine/util/scratch_folder.h"
#include "game/game_components.h"
#include "world/chapter/linear_chapter_manager.h"
#include "world/grid/grid_repository.h"
#include "world/room/room_controller.h"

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

// The game scene booted with every layer in a temporary data folder, frame drawing off as
// in a headless run: what is timed is the game logic alone. The folder is the run's own
// scratch folder, as a headless run's default one is, so saves skip their syncs to disk.
class BootedGame {
  public:
    BootedGame()
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("tessera-fight-bench-" + std::to_string(getpid()))),
          scratch_(dataDir_) {
        std::filesystem::create_directories(dataDir_);
        engine::Application::Configure(dataDir_);
        engine::Application::SetContentRoot(TESSERA_BENCH_DATA_DIR);
        runtime_.emplace(platform_);
        engine::Runtime& runtime = *runtime_;
        runtime.SetDrawFrames(false);
        engine::Random::InitState(7);
        LinearChapterManager::SetSeedSource(LinearChapterManager::SeedSource::EngineRandom);
        engine::ComponentFactory& components = runtime.Service<PrefabLibrary>().factory();
        RegisterGameComponents(components);
        RegisterGameScene(runtime);
        OpenSaving(runtime);
        runtime.LoadScene(kGameSceneName);
        Frames(30);
    }
    ~BootedGame() {
        runtime_.reset();
        engine::Application::Reset();
        std::filesystem::remove_all(dataDir_);
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime_->RunFrame();
    }

  private:
    engine::LogCapture quiet_{engine::LogCapture::Silent};
    std::filesystem::path dataDir_;
    engine::ScratchFolderMark scratch_;
    engine::NullPlatform platform_;
    std::optional<engine::Runtime> runtime_;
};

constexpr double kFrameUs = 1e6 / 64;

// Per frame, as a share of the 1/64 s a frame of real time lasts ("realtime_x": how many
// times faster than real time the logic alone would run).
void ReportFrameShare(benchmark::State& state, double totalSeconds) {
    const double us = totalSeconds * 1e6 / double(state.iterations());
    state.counters["frame_us"] = us;
    state.counters["realtime_x"] = us > 0 ? kFrameUs / us : 0;
}

using Clock = std::chrono::steady_clock;

}  // namespace

// The lobby the game starts in: the player standing, the lobby's objects running.
static void BM_LobbyFrame(benchmark::State& state) {
    BootedGame game;
    if (!GameManager::TryGetInstance() || !GameManager::TryGetInstance()->ActivePlayer()) {
        state.SkipWithError("the game scene did not boot into the lobby with a player");
        return;
    }
    game.Frames(64);
    const auto t0 = Clock::now();
    for (auto _ : state)
        game.runtime().RunFrame();
    ReportFrameShare(state, std::chrono::duration<double>(Clock::now() - t0).count());
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

static void BM_FightingRoomFrame(benchmark::State& state) {
    BootedGame boot;
    GameManager* game = GameManager::TryGetInstance();
    if (!game) {
        state.SkipWithError("the game scene did not boot");
        return;
    }
    // The move waits behind a wipe; a few seconds of frames see it through.
    game->MoveToNextFloor();
    boot.Frames(400);

    Player* player = game->ActivePlayer();
    RoomController* room = CurrentRoom();
    if (!player || !room || !player->healthSystem()) {
        state.SkipWithError("no fighting room with a player after the floor move");
        return;
    }
    // The player stands and takes the blows; the enemies keep hunting it.
    player->healthSystem()->ApplyImmortal(1e9f);
    TopUpEnemies(*room);
    Clock::duration toppingUp{};
    const auto t0 = Clock::now();
    for (auto _ : state) {
        boot.runtime().RunFrame();
        if (room->GetAliveEnemyCount() < kEnemies) {
            state.PauseTiming();
            const auto p0 = Clock::now();
            TopUpEnemies(*room);
            toppingUp += Clock::now() - p0;
            state.ResumeTiming();
        }
    }
    ReportFrameShare(state, std::chrono::duration<double>(Clock::now() - t0 - toppingUp).count());
    state.counters["enemies"] = room->GetAliveEnemyCount();
}
BENCHMARK(BM_FightingRoomFrame)->Unit(benchmark::kMicrosecond);
