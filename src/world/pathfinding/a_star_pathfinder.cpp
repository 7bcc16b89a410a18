#include "world/pathfinding/a_star_pathfinder.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_repository.h"
#include "world/pathfinding/priority_queue.h"

std::vector<Grid*> AStarPathfinder::FindPath(const Grid* startGrid, const Grid* goalGrid,
                                             MovementType moveType, const GridEntity* actor) {
    GridRepository* store = GridRepository::TryGetInstance();
    if (!store || !startGrid || !goalGrid) return {};
    Grid* start = store->GetGridAt(startGrid->pos());
    Grid* goal = store->GetGridAt(goalGrid->pos());
    if (!start || !goal) return {};

    const engine::Int2 footprint = actor ? actor->FootprintSize() : engine::Int2{1, 1};
    PriorityQueue<Grid*> open;
    std::unordered_map<Grid*, PathNode> nodes;
    std::unordered_set<Grid*> closed;

    PathNode& startNode = nodes[start];
    startNode = {start, nullptr, 0, Heuristic(start, goal)};
    open.Enqueue(start, startNode.F());

    while (open.Count() > 0) {
        Grid* current = open.Dequeue();
        if (current == goal) return ReconstructPath(nodes, goal);
        closed.insert(current);
        const int currentG = nodes[current].G;
        for (engine::Int2 step : directions) {
            Grid* neighbour = store->GetGridAt(current->pos() + step);
            if (!neighbour || closed.contains(neighbour)) continue;
            if (neighbour != goal && !IsAreaPassable(neighbour, footprint, moveType, actor))
                continue;
            const int tentative = currentG + 1;
            auto found = nodes.find(neighbour);
            if (found != nodes.end()) {
                // The older queue entry stays; taking it later re-expands with the new node.
                if (tentative < found->second.G) {
                    found->second.parent = current;
                    found->second.G = tentative;
                    open.Enqueue(neighbour, found->second.F());
                }
                continue;
            }
            PathNode node{neighbour, current, tentative, Heuristic(neighbour, goal)};
            nodes.emplace(neighbour, node);
            open.Enqueue(neighbour, node.F());
        }
    }
    return {};
}

int AStarPathfinder::Heuristic(const Grid* a, const Grid* b) {
    return std::abs(a->x() - b->x()) + std::abs(a->y() - b->y());
}

bool AStarPathfinder::IsAreaPassable(const Grid* centerGrid, engine::Int2 size,
                                     MovementType moveType, const GridEntity* actor) {
    GridRepository* store = GridRepository::TryGetInstance();
    if (!store || !centerGrid) return false;
    const int w = std::max(size.x, 1);
    const int h = std::max(size.y, 1);
    for (int dx = (1 - w) / 2; dx <= w / 2; ++dx) {
        for (int dy = (1 - h) / 2; dy <= h / 2; ++dy) {
            const Grid* cell = store->GetGridAt(centerGrid->x() + dx, centerGrid->y() + dy);
            if (!cell || !cell->IsPassable(moveType, actor)) return false;
        }
    }
    return true;
}

std::vector<Grid*> AStarPathfinder::ReconstructPath(
    const std::unordered_map<Grid*, PathNode>& nodes, Grid* goal) {
    std::vector<Grid*> path;
    for (Grid* cell = goal; cell;) {
        path.push_back(cell);
        auto it = nodes.find(cell);
        cell = it != nodes.end() ? it->second.parent : nullptr;
    }
    std::reverse(path.begin(), path.end());
    return path;
}
