/*
 * Turns shapes on the map into ordered lists of cells, or of the characters standing on them. The
 * cell queries walk coordinates and offer them to a Collector, which drops what the store lacks or
 * the condition refuses, so the walk order is the result order. The character queries run the
 * matching cell query without a cell condition and filter the occupants afterwards. The remaining
 * lookups return a single cell, found by a breadth-first search or by a turned offset.
 */
#include "world/pathfinding/grid_query.h"

#include <deque>
#include <unordered_set>

#include "engine/util/log.h"
#include "world/grid/dir_util.h"
#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_repository.h"

namespace {

// Collects cells of the store in the order they are offered.
class Collector {
  public:
    // Without a store the collector still works: offers are ignored and InBounds is false, so the
    // queries return empty lists.
    Collector(const GridQuery::Condition& condition)
        : store_(GridRepository::TryGetInstance()), condition_(condition) {}

    void Offer(int x, int y) {
        Grid* cell = store_ ? store_->GetGridAt(x, y) : nullptr;
        if (cell && (!condition_ || condition_(cell))) cells_.push_back(cell);
    }
    bool InBounds(int x, int y) const { return store_ && store_->IsInBounds(x, y); }
    std::vector<Grid*> Take() { return std::move(cells_); }

  private:
    GridRepository* store_;
    // A reference, not a copy: the condition must outlive the collector. A defaulted argument
    // does, as it lasts until the query call has returned.
    const GridQuery::Condition& condition_;
    std::vector<Grid*> cells_;
};

// Keeps the order of the cells and does not merge repeats: an occupant reported by two cells is
// listed twice.
std::vector<GridEntity*> CharactersOn(const std::vector<Grid*>& cells,
                                      const GridQuery::CharacterCondition& condition) {
    std::vector<GridEntity*> characters;
    for (Grid* cell : cells) {
        GridEntity* occupant = cell->gridEntity();
        if (occupant && occupant->IsCharacter() && (!condition || condition(occupant)))
            characters.push_back(occupant);
    }
    return characters;
}

// Dereferences start, so callers rule out null first.
Grid* CellAtTurnedOffset(const Grid* start, engine::Int2 offset, Direction facing) {
    GridRepository* store = GridRepository::TryGetInstance();
    if (!store) return nullptr;
    return store->GetGridAt(start->pos() + DirUtil::TurnToFacing(offset, facing));
}

}  // namespace

std::vector<Grid*> GridQuery::GetCrossGrids(const Grid* centerGrid, int length,
                                            const Condition& condition) {
    if (!centerGrid) return {};
    Collector out(condition);
    const int cx = centerGrid->x();
    const int cy = centerGrid->y();
    out.Offer(cx, cy);
    // Cells off the map are skipped without ending the walk, so the other arms go on. Length 2
    // offers 1 + 4 * 2 = 9 cells; a length of 0 or less offers the centre alone.
    for (int d = 1; d <= length; ++d) {
        out.Offer(cx, cy + d);
        out.Offer(cx, cy - d);
        out.Offer(cx - d, cy);
        out.Offer(cx + d, cy);
    }
    return out.Take();
}

std::vector<Grid*> GridQuery::GetLineGrids(const Grid* centerGrid, Direction direction, int length,
                                           const Condition& condition) {
    if (!centerGrid) return {};
    engine::Int2 step;
    switch (direction) {
        case Direction::Up:
            step = {0, 1};
            break;
        case Direction::Down:
            step = {0, -1};
            break;
        case Direction::Left:
            step = {-1, 0};
            break;
        case Direction::Right:
            step = {1, 0};
            break;
        default:
            return {};
    }
    Collector out(condition);
    for (int d = 1; d <= length; ++d) {
        engine::Int2 p = centerGrid->pos() + step * d;
        // The map's edge ends the line, but a cell refused by the condition does not. Length 3
        // going Up from (2, 5) offers (2, 6), (2, 7) and (2, 8), without the centre.
        if (!out.InBounds(p.x, p.y)) break;
        out.Offer(p.x, p.y);
    }
    return out.Take();
}

std::vector<Grid*> GridQuery::GetMatrixGrids(const Grid* centerGrid, int size,
                                             const Condition& condition) {
    if (!centerGrid || size <= 0) return {};
    Collector out(condition);
    // The centre counts towards size: size 2 reaches one cell each way and offers 3 x 3 cells,
    // starting with (3, 3), (3, 4), (3, 5) for a centre at (4, 4).
    const int reach = size - 1;
    for (int x = centerGrid->x() - reach; x <= centerGrid->x() + reach; ++x)
        for (int y = centerGrid->y() - reach; y <= centerGrid->y() + reach; ++y)
            out.Offer(x, y);
    return out.Take();
}

std::vector<Grid*> GridQuery::GetRowGrids(const Grid* centerGrid, int span,
                                          const Condition& condition) {
    if (!centerGrid) return {};
    Collector out(condition);
    out.Offer(centerGrid->x(), centerGrid->y());
    // With centre x = 5 and span 2 the x values offered are 5, 4, 6, 3, 7.
    for (int d = 1; d <= span; ++d) {
        out.Offer(centerGrid->x() - d, centerGrid->y());
        out.Offer(centerGrid->x() + d, centerGrid->y());
    }
    return out.Take();
}

std::vector<Grid*> GridQuery::GetColGrids(const Grid* centerGrid, int span,
                                          const Condition& condition) {
    if (!centerGrid) return {};
    Collector out(condition);
    out.Offer(centerGrid->x(), centerGrid->y());
    for (int d = 1; d <= span; ++d) {
        out.Offer(centerGrid->x(), centerGrid->y() + d);
        out.Offer(centerGrid->x(), centerGrid->y() - d);
    }
    return out.Take();
}

std::vector<GridEntity*> GridQuery::GetCrossCharacters(const Grid* centerGrid, int length,
                                                       const CharacterCondition& condition) {
    // The cell condition stays empty, because this condition asks about characters and is applied
    // by CharactersOn.
    return CharactersOn(GetCrossGrids(centerGrid, length), condition);
}

std::vector<GridEntity*> GridQuery::GetLineCharacters(const Grid* centerGrid, Direction direction,
                                                      int length,
                                                      const CharacterCondition& condition) {
    return CharactersOn(GetLineGrids(centerGrid, direction, length), condition);
}

std::vector<GridEntity*> GridQuery::GetMatrixCharacters(const Grid* centerGrid, int size,
                                                        const CharacterCondition& condition) {
    return CharactersOn(GetMatrixGrids(centerGrid, size), condition);
}

std::vector<GridEntity*> GridQuery::GetRowCharacters(const Grid* centerGrid, int span,
                                                     const CharacterCondition& condition) {
    return CharactersOn(GetRowGrids(centerGrid, span), condition);
}

std::vector<GridEntity*> GridQuery::GetColCharacters(const Grid* centerGrid, int span,
                                                     const CharacterCondition& condition) {
    return CharactersOn(GetColGrids(centerGrid, span), condition);
}

Grid* GridQuery::GetAvailableGridAround(Grid* centerGrid, int maxSearchRange,
                                        const Condition& condition) {
    if (!centerGrid) return nullptr;
    auto qualifies = [&condition](Grid* cell) {
        return !cell->HasMainObject() && cell->IsWalkable() && (!condition || condition(cell));
    };
    // Tested before the range and the store, so a qualifying centre is returned even with a range
    // of 0.
    if (qualifies(centerGrid)) return centerGrid;
    if (maxSearchRange <= 0) return nullptr;
    GridRepository* store = GridRepository::TryGetInstance();
    if (!store) return nullptr;

    static constexpr engine::Int2 kNeighbours[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    std::unordered_set<const Grid*> visited{centerGrid};
    std::vector<Grid*> ring{centerGrid};
    // Each pass expands the cells of the last ring by one step, so nearer cells are tried first;
    // ties go to the earlier ring cell, then to the order of kNeighbours. Around a blocked (5, 5)
    // the first pass tries (5, 6), (5, 4), (4, 5), (6, 5). An empty ring means that no new cell
    // can be reached.
    for (int r = 1; r <= maxSearchRange && !ring.empty(); ++r) {
        std::vector<Grid*> next;
        for (Grid* from : ring) {
            for (engine::Int2 step : kNeighbours) {
                Grid* cell = store->GetGridAt(from->pos() + step);
                // Cells are marked when first reached, so one that borders several ring cells is
                // tested and queued once.
                if (!cell || !visited.insert(cell).second) continue;
                if (qualifies(cell)) return cell;
                // Walls and occupied cells are searched through, not around.
                next.push_back(cell);
            }
        }
        ring = std::move(next);
    }
    return nullptr;
}

Grid* GridQuery::GetLocalDirectionalGrid(const Grid* standardGrid, engine::Int2 offset,
                                         Direction localDirection) {
    if (!standardGrid) return nullptr;
    // Rejects other directions before turning; GetGridFromLocalOffset uses the same helper without
    // this filter.
    switch (localDirection) {
        case Direction::Up:
        case Direction::Down:
        case Direction::Left:
        case Direction::Right:
            return CellAtTurnedOffset(standardGrid, offset, localDirection);
        default:
            return nullptr;
    }
}

Grid* GridQuery::GetGridFromLocalOffset(const Grid* startGrid, Direction facingDirection,
                                        engine::Int2 localOffset) {
    if (!startGrid) {
        engine::Log::Error("시작 그리드가 null입니다!");
        return nullptr;
    }
    return CellAtTurnedOffset(startGrid, localOffset, facingDirection);
}
