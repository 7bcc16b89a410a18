/*
 * Abstract contracts for things that stand on a cell and things that block movement.
 */
#pragma once

#include "engine/math/vec.h"
#include "world/grid/grid_types.h"

class Grid;

// Everything that stands on a cell.
class IGridEntity {
  public:
    virtual ~IGridEntity() = default;
    virtual engine::Int2 gridPosition() const = 0;
    virtual engine::Vec3 vector3Pos() const = 0;
    virtual Grid* thisGrid() const = 0;
    virtual Grid* prevGrid() const = 0;
    virtual bool Initialize(Grid* grid) = 0;
    virtual bool SetGrid(Grid* grid) = 0;
    virtual bool GridClear() = 0;
};

class IBlocker {
  public:
    virtual ~IBlocker() = default;
    // Asked per movement type, so one blocker can stop ground movers and still let flying ones
    // pass.
    virtual bool BlocksMovement(MovementType moveType) const = 0;
};
