#pragma once

#include "engine/math/vec.h"
#include "world/grid/grid_types.h"

// Direction conversions; no state.
class DirUtil {
  public:
    static engine::Int2 ToOffset(CardinalDir dir);
    static engine::Vec3 ToVector3(CardinalDir dir);
    static engine::Vec3 DirectionToVector3(Direction dir);
    // Turns an offset written for an Up facing to the given facing; diagonals and Common
    // leave it as it is.
    static engine::Int2 TurnToFacing(engine::Int2 offset, Direction facing);
};
