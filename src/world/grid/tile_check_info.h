#pragma once

#include "world/grid/grid_types.h"

class GridEntity;

// What a mover learns about a cell: the verdict and the occupant or reserver it is about.
struct TileCheckInfo {
    TileCheckResult Result = TileCheckResult::Passable;
    GridEntity* Entity = nullptr;
};
