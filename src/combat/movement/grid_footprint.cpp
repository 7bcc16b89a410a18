/*
 * Walks the offsets around an anchor cell, giving up at the first one missing from the map.
 */
#include "combat/movement/grid_footprint.h"

#include <algorithm>

#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"

std::optional<std::vector<Grid*>> FootprintCells(const Grid* anchor, engine::Int2 size) {
    GridRepository* store = GridRepository::TryGetInstance();
    if (!store || !anchor) return std::nullopt;
    const int w = std::max(size.x, 1);
    const int h = std::max(size.y, 1);
    std::vector<Grid*> cells;
    cells.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Integer division truncates toward zero, so width 2 runs from (1 - 2) / 2 = 0 to 1, and width
    // 3 from -1 to 1.
    for (int dx = (1 - w) / 2; dx <= w / 2; ++dx) {
        for (int dy = (1 - h) / 2; dy <= h / 2; ++dy) {
            Grid* cell = store->GetGridAt(anchor->x() + dx, anchor->y() + dy);
            if (!cell) return std::nullopt;
            cells.push_back(cell);
        }
    }
    return cells;
}
