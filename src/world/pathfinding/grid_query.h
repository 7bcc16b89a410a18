#pragma once

#include <functional>
#include <vector>

#include "engine/math/vec.h"
#include "world/grid/grid_types.h"

class Grid;
class GridEntity;

// Sets of cells around a centre, in a fixed order that callers rely on (the first match
// wins). Cells outside the map are left out before the condition sees them; the condition
// is applied to every other cell, the centre included. A null centre gives an empty list.
class GridQuery {
  public:
    using Condition = std::function<bool(const Grid*)>;
    // Asked of main occupants that are characters.
    using CharacterCondition = std::function<bool(const GridEntity*)>;

    // Centre, then up, under, left, right at each distance 1 .. length.
    static std::vector<Grid*> GetCrossGrids(const Grid* centerGrid, int length,
                                            const Condition& condition = {});
    // Distance 1 .. length along Up, Down, Left or Right, nearest first, stopping at the
    // map's edge; other directions give nothing.
    static std::vector<Grid*> GetLineGrids(const Grid* centerGrid, Direction direction, int length,
                                           const Condition& condition = {});
    // Square of side 2 size - 1: x outer loop, y ascending inner loop.
    static std::vector<Grid*> GetMatrixGrids(const Grid* centerGrid, int size,
                                             const Condition& condition = {});
    // Centre, then left and right at each distance 1 .. span.
    static std::vector<Grid*> GetRowGrids(const Grid* centerGrid, int span,
                                          const Condition& condition = {});
    // Centre, then up and under at each distance 1 .. span.
    static std::vector<Grid*> GetColGrids(const Grid* centerGrid, int span,
                                          const Condition& condition = {});

    static std::vector<GridEntity*> GetCrossCharacters(const Grid* centerGrid, int length,
                                                       const CharacterCondition& condition = {});
    static std::vector<GridEntity*> GetLineCharacters(const Grid* centerGrid, Direction direction,
                                                      int length,
                                                      const CharacterCondition& condition = {});
    static std::vector<GridEntity*> GetMatrixCharacters(const Grid* centerGrid, int size,
                                                        const CharacterCondition& condition = {});
    static std::vector<GridEntity*> GetRowCharacters(const Grid* centerGrid, int span,
                                                     const CharacterCondition& condition = {});
    static std::vector<GridEntity*> GetColCharacters(const Grid* centerGrid, int span,
                                                     const CharacterCondition& condition = {});

    // The nearest walkable cell without a main occupant that the condition accepts, by
    // rings of Manhattan distance; null when none lies within maxSearchRange.
    static Grid* GetAvailableGridAround(Grid* centerGrid, int maxSearchRange,
                                        const Condition& condition = {});

    // Start + offset turned to localDirection (Up, Down, Left, Right; else null).
    static Grid* GetLocalDirectionalGrid(const Grid* standardGrid, engine::Int2 offset,
                                         Direction localDirection);
    // As above, but diagonals and Common keep the offset unturned; a null start is logged.
    static Grid* GetGridFromLocalOffset(const Grid* startGrid, Direction facingDirection,
                                        engine::Int2 localOffset);
};
