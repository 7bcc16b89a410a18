#include "world/pathfinding/a_star_pathfinder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_repository.h"
#include "world/pathfinding/priority_queue.h"

namespace {

// Cells are named by their index in the search's own column-major numbering (x * rows + y),
// which keeps the queue's entries small.
constexpr uint32_t kNoCell = std::numeric_limits<uint32_t>::max();

// What one search knows of a cell. Each field is valid only while the stamp beside it
// equals the search's own, so a new search starts clean without clearing the map.
struct CellState {
    uint32_t seen = 0;    // reached: steps and parent hold
    uint32_t closed = 0;  // expanded with its final steps
    uint32_t tested = 0;  // passable holds
    uint32_t fitted = 0;  // fits holds
    int steps = 0;        // from the start
    uint32_t parent = kNoCell;
    bool passable = false;
    bool fits = false;  // the actor's footprint, centred here, is passable throughout
};

// The bookkeeping of the searches, kept between them so that a search allocates nothing
// once the buffers have grown to the map.
struct SearchScratch {
    int columns = 0, rows = 0;
    uint32_t stamp = 0;
    std::vector<CellState> cells;
    PriorityQueue<uint32_t> open;

    void Begin(int mapColumns, int mapRows) {
        const size_t count = size_t(mapColumns) * size_t(mapRows);
        if (mapColumns != columns || mapRows != rows || cells.size() != count) {
            columns = mapColumns;
            rows = mapRows;
            cells.assign(count, CellState{});
            stamp = 0;
        }
        if (++stamp == 0) {  // wrapped: old stamps could read as this search's
            std::fill(cells.begin(), cells.end(), CellState{});
            stamp = 1;
        }
        open.Clear();
    }
    uint32_t IndexOf(int x, int y) const { return uint32_t(x) * uint32_t(rows) + uint32_t(y); }
    CellState& At(int x, int y) { return cells[IndexOf(x, y)]; }
};

thread_local SearchScratch scratch;

// One search's fixed inputs, taken once: the store, the mover and its footprint. A cell's
// passability is asked of the cell at most once per search; a footprint is fitted at most
// once per centre.
class Search {
  public:
    Search(GridRepository& store, SearchScratch& s, MovementType moveType, const GridEntity* actor)
        : store_(store), s_(s), stamp_(s.stamp), moveType_(moveType), actor_(actor) {
        const engine::Int2 footprint = actor ? actor->FootprintSize() : engine::Int2{1, 1};
        w_ = std::max(footprint.x, 1);
        h_ = std::max(footprint.y, 1);
    }

    bool Fits(int x, int y, CellState& state) {
        if (state.fitted != stamp_) {
            state.fitted = stamp_;
            state.fits = FitsAround(x, y, state);
        }
        return state.fits;
    }

  private:
    bool FitsAround(int x, int y, CellState& centre) {
        if (w_ == 1 && h_ == 1) return Passable(x, y, centre);
        for (int dx = (1 - w_) / 2; dx <= w_ / 2; ++dx) {
            for (int dy = (1 - h_) / 2; dy <= h_ / 2; ++dy) {
                const int cx = x + dx, cy = y + dy;
                if (!store_.IsInBounds(cx, cy) || !Passable(cx, cy, s_.At(cx, cy))) return false;
            }
        }
        return true;
    }
    bool Passable(int x, int y, CellState& state) {
        if (state.tested != stamp_) {
            state.tested = stamp_;
            state.passable = store_.GetGridAt(x, y)->IsPassable(moveType_, actor_);
        }
        return state.passable;
    }

    GridRepository& store_;
    SearchScratch& s_;
    const uint32_t stamp_;
    const MovementType moveType_;
    const GridEntity* const actor_;
    int w_ = 1, h_ = 1;
};

}  // namespace

std::vector<Grid*> AStarPathfinder::FindPath(const Grid* startGrid, const Grid* goalGrid,
                                             MovementType moveType, const GridEntity* actor) {
    GridRepository* store = GridRepository::TryGetInstance();
    if (!store || !startGrid || !goalGrid) return {};
    Grid* start = store->GetGridAt(startGrid->pos());
    Grid* goal = store->GetGridAt(goalGrid->pos());
    if (!start || !goal) return {};

    const engine::Int2 size = store->mapGridSize();
    // The queue names cells by a 32-bit index; no map comes near that many cells.
    if (uint64_t(size.x) * uint64_t(size.y) >= kNoCell) return {};
    SearchScratch& s = scratch;
    s.Begin(size.x, size.y);
    const uint32_t stamp = s.stamp;
    const uint32_t rows = uint32_t(size.y);
    Search search(*store, s, moveType, actor);
    const int goalX = goal->x(), goalY = goal->y();
    const uint32_t goalIndex = s.IndexOf(goalX, goalY);
    auto estimate = [goalX, goalY](int x, int y) {
        return std::abs(x - goalX) + std::abs(y - goalY);
    };

    const uint32_t startIndex = s.IndexOf(start->x(), start->y());
    CellState& first = s.cells[startIndex];
    first.seen = stamp;
    first.steps = 0;
    first.parent = kNoCell;
    s.open.Enqueue(startIndex, estimate(start->x(), start->y()));

    while (s.open.Count() > 0) {
        const uint32_t current = s.open.Dequeue();
        if (current == goalIndex) {
            std::vector<Grid*> path;
            for (uint32_t cell = goalIndex; cell != kNoCell; cell = s.cells[cell].parent)
                path.push_back(store->GetGridAt(int(cell / rows), int(cell % rows)));
            std::reverse(path.begin(), path.end());
            return path;
        }
        CellState& state = s.cells[current];
        // An older entry of a cell whose steps were lowered after it was queued: the cell
        // was expanded from its lower steps already, so a second expansion changes nothing.
        if (state.closed == stamp) continue;
        state.closed = stamp;
        const int cx = int(current / rows), cy = int(current % rows);
        const int tentative = state.steps + 1;
        for (engine::Int2 step : directions) {
            const int x = cx + step.x, y = cy + step.y;
            if (!store->IsInBounds(x, y)) continue;
            const uint32_t index = s.IndexOf(x, y);
            CellState& next = s.cells[index];
            if (next.closed == stamp) continue;
            if (index != goalIndex && !search.Fits(x, y, next)) continue;
            if (next.seen == stamp) {
                // The older queue entry stays; the lower steps are expanded first.
                if (tentative < next.steps) {
                    next.parent = current;
                    next.steps = tentative;
                    s.open.Enqueue(index, tentative + estimate(x, y));
                }
                continue;
            }
            next.seen = stamp;
            next.parent = current;
            next.steps = tentative;
            s.open.Enqueue(index, tentative + estimate(x, y));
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
