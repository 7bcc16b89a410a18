#pragma once

#include "world/grid/grid_types.h"

// Lower rows draw in front of higher rows; within a row the layer decides.
constexpr int WorldSortingOrder(SortingOrder layer, int row) {
    return 10000 - static_cast<int>(layer) - 10 * row;
}
