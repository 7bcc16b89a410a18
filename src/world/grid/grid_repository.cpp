/*
 * Holds the map's cells and finds them by position, side or facing. Between stages ResetUsedAreas
 * empties just the rectangles recorded by MarkAreaInUse, falling back to ResetCells when the size
 * changes. The lookups work out a target position and leave fetching the cell to GetGridAt.
 */
#include "world/grid/grid_repository.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "world/grid/dir_util.h"

// The old cells are replaced, so Grid pointers taken before this call must not be used afterwards.
void GridRepository::Initialize(GridArray generatedGridData) {
    gridArray_ = std::move(generatedGridData);
    mapGridSize_ = {gridArray_.columns(), gridArray_.rows()};
}

// With an unchanged size the cells are emptied in place and pointers to them stay valid; another
// size builds new cells.
void GridRepository::ResetCells(int columns, int rows) {
    gridArray_.Reset(columns, rows);
    mapGridSize_ = {gridArray_.columns(), gridArray_.rows()};
    areasInUse_.clear();
}

void GridRepository::MarkAreaInUse(engine::Int2 origin, int size) {
    const Area area{origin, size};
    // A rectangle marked twice is stored once, so it is not emptied twice.
    if (std::find(areasInUse_.begin(), areasInUse_.end(), area) == areasInUse_.end())
        areasInUse_.push_back(area);
}

void GridRepository::ResetUsedAreas(int columns, int rows) {
    if (columns != gridArray_.columns() || rows != gridArray_.rows()) {
        ResetCells(columns, rows);
        return;
    }
    // The work grows with the rooms used, not with the map. ResetArea clips: origin x 8 and size 4
    // on a map 10 columns wide empties columns 8 and 9.
    for (const Area& area : areasInUse_)
        gridArray_.ResetArea(area.origin.x, area.origin.y, area.size, area.size);
    areasInUse_.clear();
    mapGridSize_ = {gridArray_.columns(), gridArray_.rows()};
    // The shortcut holds only if every written cell lies in a marked area; an entity left
    // elsewhere would carry over into the next stage. The assert scans the whole map and vanishes
    // in builds with NDEBUG.
    assert(gridArray_.AllEmpty() && "a cell outside the recorded room areas was written");
}

void GridRepository::SetGridObject(Grid* grid, GridEntity* obj) {
    // Overwrites whoever stands there, unlike GridEntity::SetGrid, and does not set the entity's
    // own cell. A null obj empties the cell.
    if (grid && IsInBounds(grid->pos())) grid->SetGridEntity(obj);
}

// Up is +y, so a negative distance looks downward; the three methods below work alike along their
// own side.
Grid* GridRepository::GetUpperGrid(const Grid* fromGrid, int distance) {
    return fromGrid ? GetGridAt(fromGrid->x(), fromGrid->y() + distance) : nullptr;
}

Grid* GridRepository::GetUnderGrid(const Grid* fromGrid, int distance) {
    return fromGrid ? GetGridAt(fromGrid->x(), fromGrid->y() - distance) : nullptr;
}

Grid* GridRepository::GetLeftGrid(const Grid* fromGrid, int distance) {
    return fromGrid ? GetGridAt(fromGrid->x() - distance, fromGrid->y()) : nullptr;
}

Grid* GridRepository::GetRightGrid(const Grid* fromGrid, int distance) {
    return fromGrid ? GetGridAt(fromGrid->x() + distance, fromGrid->y()) : nullptr;
}

// The offset is written as if facing Up and then turned: for someone facing Left, Right starts as
// {1, 0} and becomes {0, 1}, the cell above.
engine::Int2 GridRepository::GetLocalDirectionOffset(Direction facing, LocalDirection local) {
    engine::Int2 base;
    switch (local) {
        case LocalDirection::Forward:
            base = {0, 1};
            break;
        case LocalDirection::Back:
            base = {0, -1};
            break;
        case LocalDirection::Left:
            base = {-1, 0};
            break;
        case LocalDirection::Right:
            base = {1, 0};
            break;
        default:
            base = {0, 0};
            break;
    }
    return DirUtil::TurnToFacing(base, facing);
}

engine::Vec3 GridRepository::GetLocalDirectionOffsetFromVec3(Direction facing,
                                                             LocalDirection local) {
    engine::Int2 offset = GetLocalDirectionOffset(facing, local);
    return {static_cast<float>(offset.x), static_cast<float>(offset.y), 0};
}

Grid* GridRepository::GetGridFrom(const Grid* startGrid, Direction facingDirection,
                                  LocalDirection localDirection, int distance) {
    if (!startGrid) return nullptr;
    engine::Int2 offset = GetLocalDirectionOffset(facingDirection, localDirection);
    // The unit offset is scaled after turning: Forward at distance 3 while facing Down gives {0,
    // -3}. Cells in between are not looked at.
    return GetGridAt(startGrid->pos() + offset * distance);
}

Grid* GridRepository::GetGridInDirection(const Grid* startGrid, Direction direction) {
    if (!startGrid) return nullptr;
    engine::Int2 offset;
    switch (direction) {
        case Direction::Up:
            offset = {0, 1};
            break;
        case Direction::Down:
            offset = {0, -1};
            break;
        case Direction::Left:
            offset = {-1, 0};
            break;
        case Direction::Right:
            offset = {1, 0};
            break;
        default:
            break;
    }
    return GetGridAt(startGrid->pos() + offset);
}

// Counts steps without diagonals: (1, 2) to (4, 0) is 3 + 2 = 5. A missing cell gives -1, which
// callers must rule out before taking the smallest distance.
int GridRepository::GetManhattanDistance(const Grid* start, const Grid* end) {
    if (!start || !end) return -1;
    return std::abs(start->x() - end->x()) + std::abs(start->y() - end->y());
}
