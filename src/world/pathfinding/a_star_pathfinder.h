#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/math/vec.h"
#include "world/grid/grid_types.h"

class Grid;
class GridEntity;

// Shortest 4-connected paths over the cell store, every step costing 1.
class AStarPathfinder {
  public:
    struct PathNode {
        Grid* grid = nullptr;
        Grid* parent = nullptr;  // null for the start
        int G = 0;               // steps from the start
        int H = 0;               // estimate to the goal
        int F() const { return G + H; }
    };

    // Neighbour order of the search: up, right, down, left.
    static constexpr std::array<engine::Int2, 4> directions{
        engine::Int2{0, 1}, engine::Int2{1, 0}, engine::Int2{0, -1}, engine::Int2{-1, 0}};

    // Start to goal, both included; empty when there is no path, or when the store is
    // missing or either end lies outside it. The goal is entered whatever stands on it; every
    // other cell must fit the actor's footprint.
    static std::vector<Grid*> FindPath(const Grid* startGrid, const Grid* goalGrid,
                                       MovementType moveType, const GridEntity* actor);
    static int Heuristic(const Grid* a, const Grid* b);
    // Odd sizes are centred; even sizes extend right and up. A size of 0 on an axis acts as 1.
    static bool IsAreaPassable(const Grid* centerGrid, engine::Int2 size, MovementType moveType,
                               const GridEntity* actor);
    static std::vector<Grid*> ReconstructPath(const std::unordered_map<Grid*, PathNode>& nodes,
                                              Grid* goal);
};
