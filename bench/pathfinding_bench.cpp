// Path search across one room of the world map, as an enemy chasing the player would ask.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_repository.h"
#include "world/grid/grid_tile.h"
#include "world/pathfinding/a_star_pathfinder.h"

namespace {

class Chaser : public GridEntity {
  public:
    bool IsCharacter() const override { return true; }
    engine::Int2 FootprintSize() const override { return footprint; }
    engine::Int2 footprint{1, 1};
};

class Pillar : public GridEntity {};

constexpr int kRoom = 80;

// An 80 x 80 room of floor; with walls, a comb of pillar rows that each leave one gap at
// alternating ends, so the search has to sweep most of the room. The gaps are one cell
// wide: a 2 x 2 chaser is stopped at the first row, which bounds its search.
struct Room {
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    GridRepository* store = nullptr;
    Chaser* chaser = nullptr;

    explicit Room(bool walls) {
        store = &runtime.CreateGameObject("grid store").AddComponent<GridRepository>();
        store->Initialize(GridArray(kRoom, kRoom));
        auto& floors = runtime.CreateGameObject("floors");
        for (int x = 0; x < kRoom; ++x)
            for (int y = 0; y < kRoom; ++y)
                floors.AddComponent<Floor>().Initialize(store->GetGridAt(x, y));
        if (walls) {
            auto& pillars = runtime.CreateGameObject("pillars");
            for (int y = 8; y < kRoom; y += 8) {
                const int gap = (y / 8) % 2 ? kRoom - 1 : 0;
                for (int x = 0; x < kRoom; ++x)
                    if (x != gap) pillars.AddComponent<Pillar>().Initialize(store->GetGridAt(x, y));
            }
        }
        chaser = &runtime.CreateGameObject("chaser").AddComponent<Chaser>();
    }
};

void BM_FindPathOpenRoomCornerToCorner(benchmark::State& state) {
    Room room(false);
    Grid* start = room.store->GetGridAt(0, 0);
    Grid* goal = room.store->GetGridAt(kRoom - 1, kRoom - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            AStarPathfinder::FindPath(start, goal, MovementType::Ground, room.chaser));
}
BENCHMARK(BM_FindPathOpenRoomCornerToCorner);

void BM_FindPathWalledRoom(benchmark::State& state) {
    Room room(true);
    room.chaser->footprint = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0))};
    Grid* start = room.store->GetGridAt(1, 1);
    Grid* goal = room.store->GetGridAt(kRoom - 2, kRoom - 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            AStarPathfinder::FindPath(start, goal, MovementType::Ground, room.chaser));
}
BENCHMARK(BM_FindPathWalledRoom)->Arg(1)->Arg(2);

void BM_FindPathUnreachable(benchmark::State& state) {
    Room room(false);
    Grid* start = room.store->GetGridAt(0, 0);
    Grid* goal = room.store->GetGridAt(kRoom - 1, kRoom - 1);
    // Wall the goal in so the search exhausts the room.
    auto& walls = room.runtime.CreateGameObject("walls");
    walls.AddComponent<Pillar>().Initialize(room.store->GetGridAt(kRoom - 2, kRoom - 1));
    walls.AddComponent<Pillar>().Initialize(room.store->GetGridAt(kRoom - 1, kRoom - 2));
    walls.AddComponent<Pillar>().Initialize(room.store->GetGridAt(kRoom - 2, kRoom - 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            AStarPathfinder::FindPath(start, goal, MovementType::Ground, room.chaser));
}
BENCHMARK(BM_FindPathUnreachable);

}  // namespace
