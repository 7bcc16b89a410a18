/*
 * Floods outward from the start cell and stores with each reached cell the direction of the first
 * step that led there, so no path has to be traced back once a goal turns up. Cells are held as
 * row-by-row indexes into the area. The buffers are members refilled by each search, so one
 * instance cannot run two searches at once.
 */
#include "app/room_search.h"

#include <array>

#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"

namespace tessera {

namespace {

constexpr std::array<engine::Int2, 4> kSteps{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
// Must differ from kNoWay, which marks the start cell as visited but without a heading.
constexpr int8_t kUnreached = -2;

}  // namespace

bool RoomSearch::Walkable(const Grid& cell) {
    switch (cell.CheckTileState(MovementType::Ground).Result) {
        case TileCheckResult::Passable:
        case TileCheckResult::PassableWithSoftBreakable:
            return true;
        default:
            return false;
    }
}

int RoomSearch::FirstStepToward(GridRepository& cells, engine::Int2 origin, engine::Int2 size,
                                const Grid& start, const Goal& goal) {
    if (size.x <= 0 || size.y <= 0) return kNoWay;
    auto inside = [&](engine::Int2 p) {
        return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size.x &&
               p.y < origin.y + size.y;
    };
    auto index = [&](engine::Int2 p) { return (p.y - origin.y) * size.x + (p.x - origin.x); };
    if (!inside(start.pos())) return kNoWay;

    firstStep_.assign(size_t(size.x) * size_t(size.y), kUnreached);
    queue_.clear();
    firstStep_[size_t(index(start.pos()))] = kNoWay;
    queue_.push_back(index(start.pos()));
    for (size_t head = 0; head < queue_.size(); ++head) {
        const int at = queue_[head];
        // Undoes index(): in an area 5 wide, 7 is column 2, row 1 from the origin.
        const engine::Int2 here{origin.x + at % size.x, origin.y + at / size.x};
        const int8_t heading = firstStep_[size_t(at)];
        for (int d = 0; d < int(kSteps.size()); ++d) {
            const engine::Int2 next = here + kSteps[size_t(d)];
            if (!inside(next)) continue;
            const int ni = index(next);
            if (firstStep_[size_t(ni)] != kUnreached) continue;
            Grid* cell = cells.GetGridAt(next);
            if (!cell || !Walkable(*cell)) continue;
            // Neighbours of the start take their own direction; cells farther out inherit the one
            // they were reached by.
            const int8_t first = heading == kNoWay ? int8_t(d) : heading;
            // The queue runs in order of distance, so the first accepted cell is a nearest one.
            // Only walkable cells get this far, so a goal on a blocked cell is not found.
            if (goal(*cell)) return first;
            firstStep_[size_t(ni)] = first;
            queue_.push_back(ni);
        }
    }
    return kNoWay;
}

}  // namespace tessera
