#include "world/pathfinding/a_star_pathfinder.h"

#include <algorithm>
#include <cstdlib>

#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_repository.h"
#include "world/pathfinding/priority_queue.h"

namespace {

// The bookkeeping of one search, kept between searches so that a search allocates nothing
// once the buffers have grown to the map: per cell a stamp saying whether this search has
// seen it (and closed it), its steps from the start and the cell it was reached from.
struct SearchScratch {
    int columns = 0, rows = 0;
    uint32_t stamp = 0;
    std::vector<uint32_t> seen, closed;
    std::vector<int> steps;
    std::vector<Grid*> parent;
    PriorityQueue<Grid*> open;

    void Begin(int mapColumns, int mapRows) {
        size_t cells = size_t(mapColumns) * size_t(mapRows);
        if (mapColumns != columns || mapRows != rows || seen.size() != cells) {
            columns = mapColumns;
            rows = mapRows;
            seen.assign(cells, 0);
            closed.assign(cells, 0);
            steps.assign(cells, 0);
            parent.assign(cells, nullptr);
            stamp = 0;
        }
        if (++stamp == 0) {  // wrapped: old stamps could read as this search's
            std::fill(seen.begin(), seen.end(), 0);
            std::fill(closed.begin(), closed.end(), 0);
            stamp = 1;
        }
        open.Clear();
    }
    size_t Index(const Grid* cell) const {
        return size_t(cell->x()) * size_t(rows) + size_t(cell->y());
    }
};

thread_local SearchScratch scratch;

}  // namespace

std::vector<Grid*> AStarPathfinder::FindPath(const Grid* startGrid, const Grid* goalGrid,
                                             MovementType moveType, const GridEntity* actor) {
    GridRepository* store = GridRepository::TryGetInstance();
    if (!store || !startGrid || !goalGrid) return {};
    Grid* start = store->GetGridAt(startGrid->pos());
    Grid* goal = store->GetGridAt(goalGrid->pos());
    if (!start || !goal) return {};

    const engine::Int2 footprint = actor ? actor->FootprintSize() : engine::Int2{1, 1};
    engine::Int2 size = store->mapGridSize();
    SearchScratch& s = scratch;
    s.Begin(size.x, size.y);
    const uint32_t stamp = s.stamp;

    size_t startIndex = s.Index(start);
    s.seen[startIndex] = stamp;
    s.steps[startIndex] = 0;
    s.parent[startIndex] = nullptr;
    s.open.Enqueue(start, Heuristic(start, goal));

    while (s.open.Count() > 0) {
        Grid* current = s.open.Dequeue();
        if (current == goal) {
            std::vector<Grid*> path;
            for (Grid* cell = goal; cell; cell = s.parent[s.Index(cell)])
                path.push_back(cell);
            std::reverse(path.begin(), path.end());
            return path;
        }
        size_t currentIndex = s.Index(current);
        s.closed[currentIndex] = stamp;
        const int currentG = s.steps[currentIndex];
        for (engine::Int2 step : directions) {
            Grid* neighbour = store->GetGridAt(current->pos() + step);
            if (!neighbour) continue;
            size_t index = s.Index(neighbour);
            if (s.closed[index] == stamp) continue;
            if (neighbour != goal && !IsAreaPassable(neighbour, footprint, moveType, actor))
                continue;
            const int tentative = currentG + 1;
            if (s.seen[index] == stamp) {
                // The older queue entry stays; taking it later re-expands with the new steps.
                if (tentative < s.steps[index]) {
                    s.parent[index] = current;
                    s.steps[index] = tentative;
                    s.open.Enqueue(neighbour, tentative + Heuristic(neighbour, goal));
                }
                continue;
            }
            s.seen[index] = stamp;
            s.parent[index] = current;
            s.steps[index] = tentative;
            s.open.Enqueue(neighbour, tentative + Heuristic(neighbour, goal));
        }
    }
    return {};
}

int AStarPathfinder::Heuristic(const Grid* a, const Grid* b) {
    return std::abs(a->x() - b->x()) + std::abs(a->y() - b->y());
}

bool AStarPathfinder::IsAreaPassable(const Grid* centerGrid, engine::Int2 size,
                                     MovementType moveType, const GridEntity* actor) {
    GridRepository* store = GridRepository::TryGetInstance();
    if (!store || !centerGrid) return false;
    const int w = std::max(size.x, 1);
    const int h = std::max(size.y, 1);
    for (int dx = (1 - w) / 2; dx <= w / 2; ++dx) {
        for (int dy = (1 - h) / 2; dy <= h / 2; ++dy) {
            const Grid* cell = store->GetGridAt(centerGrid->x() + dx, centerGrid->y() + dy);
            if (!cell || !cell->IsPassable(moveType, actor)) return false;
        }
    }
    return true;
}

std::vector<Grid*> AStarPathfinder::ReconstructPath(
    const std::unordered_map<Grid*, PathNode>& nodes, Grid* goal) {
    std::vector<Grid*> path;
    for (Grid* cell = goal; cell;) {
        path.push_back(cell);
        auto it = nodes.find(cell);
        cell = it != nodes.end() ? it->second.parent : nullptr;
    }
    std::reverse(path.begin(), path.end());
    return path;
}
