// Path search across one room of the world map, as an enemy chasing the player would ask,
// measured against the floor of what any search must cost: a flat breadth-first search over
// a byte per cell, written here, on the same map. Each iteration runs both, one after the
// other, so "vs_bfs" (search time over breadth-first time) compares like with like.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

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

// An 80 x 80 room of floor; with walls, a comb of pillar rows that each leave a gap at
// alternating ends, so the search has to sweep most of the room. The gaps are as wide as
// the chaser, so a 2 x 2 chaser sweeps the room as a 1 x 1 one does.
struct Room {
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    GridRepository* store = nullptr;
    Chaser* chaser = nullptr;

    explicit Room(bool walls, int gapWidth = 1) {
        store = &runtime.CreateGameObject("grid store").AddComponent<GridRepository>();
        store->Initialize(GridArray(kRoom, kRoom));
        auto& floors = runtime.CreateGameObject("floors");
        for (int x = 0; x < kRoom; ++x)
            for (int y = 0; y < kRoom; ++y)
                floors.AddComponent<Floor>().Initialize(store->GetGridAt(x, y));
        if (walls) {
            auto& pillars = runtime.CreateGameObject("pillars");
            for (int y = 8; y < kRoom; y += 8) {
                const bool gapRight = (y / 8) % 2 != 0;
                for (int x = 0; x < kRoom; ++x) {
                    const bool inGap = gapRight ? x >= kRoom - gapWidth : x < gapWidth;
                    if (!inGap) Block(pillars, x, y);
                }
            }
        }
        chaser = &runtime.CreateGameObject("chaser").AddComponent<Chaser>();
    }
    void Block(engine::GameObject& holder, int x, int y) {
        holder.AddComponent<Pillar>().Initialize(store->GetGridAt(x, y));
    }
    // The goal walled in by its neighbours inside the room, so a search exhausts the room.
    void WallInGoal(int gx, int gy) {
        auto& walls = runtime.CreateGameObject("walls");
        for (engine::Int2 step : AStarPathfinder::directions) {
            const int x = gx + step.x, y = gy + step.y;
            if (x >= 0 && y >= 0 && x < kRoom && y < kRoom) Block(walls, x, y);
        }
    }
};

// A queue-based breadth-first search over one byte of passability per cell, with the same
// footprint rule and the same "goal entered whatever stands on it" rule as the path search;
// it answers the length of the path (0 when there is none), which is all it needs to do.
class FlatBfs {
  public:
    explicit FlatBfs(Room& room)
        : passable_(size_t(kRoom) * kRoom), seen_(passable_.size()), queue_(passable_.size()) {
        for (int x = 0; x < kRoom; ++x)
            for (int y = 0; y < kRoom; ++y)
                passable_[Index(x, y)] =
                    room.store->GetGridAt(x, y)->IsPassable(MovementType::Ground, room.chaser);
    }

    int Search(engine::Int2 start, engine::Int2 goal, engine::Int2 footprint) {
        std::fill(seen_.begin(), seen_.end(), int32_t(-1));
        const int w = std::max(footprint.x, 1), h = std::max(footprint.y, 1);
        size_t head = 0, tail = 0;
        seen_[Index(start.x, start.y)] = 0;
        queue_[tail++] = start;
        static constexpr engine::Int2 kSteps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        while (head < tail) {
            const engine::Int2 cell = queue_[head++];
            const int32_t steps = seen_[Index(cell.x, cell.y)];
            if (cell == goal) return steps + 1;
            for (engine::Int2 step : kSteps) {
                const engine::Int2 next = cell + step;
                if (next.x < 0 || next.y < 0 || next.x >= kRoom || next.y >= kRoom) continue;
                int32_t& mark = seen_[Index(next.x, next.y)];
                if (mark >= 0) continue;
                if (next != goal && !Fits(next, w, h)) continue;
                mark = steps + 1;
                queue_[tail++] = next;
            }
        }
        return 0;
    }

  private:
    static size_t Index(int x, int y) { return size_t(x) * kRoom + size_t(y); }
    bool Fits(engine::Int2 c, int w, int h) const {
        for (int dx = (1 - w) / 2; dx <= w / 2; ++dx)
            for (int dy = (1 - h) / 2; dy <= h / 2; ++dy) {
                const int x = c.x + dx, y = c.y + dy;
                if (x < 0 || y < 0 || x >= kRoom || y >= kRoom || !passable_[Index(x, y)])
                    return false;
            }
        return true;
    }

    std::vector<uint8_t> passable_;
    std::vector<int32_t> seen_;
    std::vector<engine::Int2> queue_;
};

using Clock = std::chrono::steady_clock;

// Times the path search (the benchmark's own time) and, in the same iteration, the flat
// search; reports both per query and their ratio.
void RunAgainstBfs(benchmark::State& state, Room& room, engine::Int2 from, engine::Int2 to) {
    FlatBfs bfs(room);
    Grid* start = room.store->GetGridAt(from.x, from.y);
    Grid* goal = room.store->GetGridAt(to.x, to.y);
    const engine::Int2 footprint = room.chaser->footprint;
    const size_t expected = size_t(bfs.Search(from, to, footprint));
    Clock::duration searchTime{}, bfsTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::vector<Grid*> path =
            AStarPathfinder::FindPath(start, goal, MovementType::Ground, room.chaser);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(bfs.Search(from, to, footprint));
        const auto t2 = Clock::now();
        searchTime += t1 - t0;
        bfsTime += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (path.size() != expected) {
            state.SkipWithError("the path search and the flat search disagree on the length");
            return;
        }
    }
    const double n = double(state.iterations());
    const double searchUs = std::chrono::duration<double, std::micro>(searchTime).count() / n;
    const double bfsUs = std::chrono::duration<double, std::micro>(bfsTime).count() / n;
    state.counters["astar_us"] = searchUs;
    state.counters["bfs_us"] = bfsUs;
    state.counters["vs_bfs"] = bfsUs > 0 ? searchUs / bfsUs : 0;
    state.counters["path"] = double(expected);
}

void BM_FindPathOpenRoomCornerToCorner(benchmark::State& state) {
    Room room(false);
    RunAgainstBfs(state, room, {0, 0}, {kRoom - 1, kRoom - 1});
}
BENCHMARK(BM_FindPathOpenRoomCornerToCorner)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Arg: the chaser's footprint side (1 or 2).
void BM_FindPathWalledRoom(benchmark::State& state) {
    Room room(true, static_cast<int>(state.range(0)));
    room.chaser->footprint = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0))};
    RunAgainstBfs(state, room, {1, 1}, {kRoom - 2, kRoom - 2});
}
BENCHMARK(BM_FindPathWalledRoom)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Arg: the chaser's footprint side (1 or 2). The goal is walled in, so both searches
// exhaust every cell they can reach.
void BM_FindPathWalledRoomUnreachable(benchmark::State& state) {
    Room room(true, static_cast<int>(state.range(0)));
    room.chaser->footprint = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0))};
    room.WallInGoal(kRoom - 2, kRoom - 2);
    RunAgainstBfs(state, room, {1, 1}, {kRoom - 2, kRoom - 2});
}
BENCHMARK(BM_FindPathWalledRoomUnreachable)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_FindPathUnreachable(benchmark::State& state) {
    Room room(false);
    room.WallInGoal(kRoom - 1, kRoom - 1);
    RunAgainstBfs(state, room, {0, 0}, {kRoom - 1, kRoom - 1});
}
BENCHMARK(BM_FindPathUnreachable)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
