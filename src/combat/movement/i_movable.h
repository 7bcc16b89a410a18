#pragma once

#include "world/grid/grid_types.h"

class Grid;

// A cell mover as the cells, the path search and the action machine see it.
class IMovable {
  public:
    virtual ~IMovable() = default;
    virtual MovementType MoveType() const = 0;
    virtual bool IsMoving() const = 0;
    virtual void MoveTo(Grid* targetGrid) = 0;
    virtual void JumpTo(Grid* targetGrid, float jumpDuration, float jumpForce) = 0;
};
