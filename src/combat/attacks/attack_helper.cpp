/*
 * Picks the map cells and characters an attack aims at. FindTargetGrid turns a targeting type into
 * one cell: it settles the centre of the search, gathers candidates through the two area searches,
 * and picks one by distance or at random. Null means that no cell suits. The code keeps no state
 * of its own between calls.
 */
#include "combat/attacks/attack_helper.h"

#include <cstdlib>

#include "combat/character/character.h"
#include "combat/health/health_system.h"
#include "engine/util/random.h"
#include "world/features/wall.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/pathfinding/grid_query.h"

namespace {

// Counts steps along the two axes, not the straight line: (1, 1) to (4, 3) is 3 + 2 = 5. Neither
// cell may be null.
int GridDistance(const Grid* a, const Grid* b) {
    return std::abs(a->x() - b->x()) + std::abs(a->y() - b->y());
}

// Null also when no grid repository exists.
Grid* CellAt(int x, int y) {
    GridRepository* cells = GridRepository::TryGetInstance();
    return cells ? cells->GetGridAt(x, y) : nullptr;
}

Grid* OffsetCell(const Grid* standardGrid, Direction facing, const AreaData& area) {
    return GridQuery::GetGridFromLocalOffset(standardGrid, facing, area.areaOffset);
}

// The area lies around the offset cell, but near and far are measured from standardGrid.
Grid* PickCharacterCell(TargetingType type, const AreaData& area, Grid* standardGrid,
                        Direction facing, Faction myFaction) {
    Grid* offsetCell = OffsetCell(standardGrid, facing, area);
    if (!offsetCell) return nullptr;
    // Every candidate has a cell, because the search leaves out characters without one; the
    // distance code below relies on that.
    const std::vector<Character*> candidates =
        AttackHelper::FindOtherFactionCharactersInArea(offsetCell, area, myFaction);
    if (candidates.empty()) return nullptr;
    if (type == TargetingType::RandomEnemy)
        return candidates[size_t(engine::Random::Range(0, int(candidates.size())))]->thisGrid();
    // The first in list order wins among equals.
    Character* best = candidates.front();
    int bestDistance = GridDistance(best->thisGrid(), standardGrid);
    for (Character* candidate : candidates) {
        const int distance = GridDistance(candidate->thisGrid(), standardGrid);
        const bool better =
            type == TargetingType::NearestEnemy ? distance < bestDistance : distance > bestDistance;
        if (better) best = candidate, bestDistance = distance;
    }
    return best->thisGrid();
}

// Only walls rule a cell out. An empty cell passes because the cast of a null entity gives null,
// and a cell holding another kind of entity passes too.
Grid* PickLocation(const Grid* origin, const AreaData& area) {
    if (!origin) return nullptr;
    std::vector<Grid*> candidates;
    for (Grid* cell : AttackHelper::FindGridsInArea(origin, area, 0))
        if (!dynamic_cast<const Wall*>(cell->gridEntity())) candidates.push_back(cell);
    if (candidates.empty()) return nullptr;
    return candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
}

}  // namespace

// plusRange widens the area, so areaRange 2 with plusRange 1 searches range 3. Shapes other than
// Cross and Box give the centre alone and ignore both.
std::vector<Grid*> AttackHelper::FindGridsInArea(const Grid* centerGrid, const AreaData& areaData,
                                                 int plusRange) {
    std::vector<Grid*> cells;
    if (!centerGrid) return cells;
    const int range = areaData.areaRange + plusRange;
    switch (areaData.shapeType) {
        case AttackShapeType::Cross:
            cells = GridQuery::GetCrossGrids(centerGrid, range);
            break;
        case AttackShapeType::Box:
            cells = GridQuery::GetMatrixGrids(centerGrid, range);
            break;
        default:
            // The centre as a mutable cell of the map.
            if (Grid* centre = CellAt(centerGrid->x(), centerGrid->y())) cells.push_back(centre);
            break;
    }
    // Drops null entries and cells without a tile, so callers can use each cell unchecked.
    std::erase_if(cells, [](const Grid* cell) { return !cell || !cell->gridTile(); });
    return cells;
}

// Reads only areaRange from the area. The shape and the offset play no part, so the caller passes
// a centre that is already offset.
std::vector<Character*> AttackHelper::FindOtherFactionCharactersInArea(
    const Grid* centerGrid, const AreaData& targetingArea, Faction faction) {
    std::vector<Character*> out;
    if (!centerGrid) return out;
    for (GridEntity* entity : GridQuery::GetMatrixCharacters(centerGrid, targetingArea.areaRange)) {
        auto* character = dynamic_cast<Character*>(entity);
        HealthSystem* health = character ? character->healthSystem() : nullptr;
        // Skips characters without health, since the faction is read from the health system.
        if (health && health->GetFaction() != faction && character->thisGrid())
            out.push_back(character);
    }
    return out;
}

Grid* AttackHelper::FindTargetGrid(TargetingType targetingType, const AreaData& areaData,
                                   Grid* standardGrid, Direction facingDirection,
                                   Faction myFaction) {
    if (!standardGrid) return nullptr;
    switch (targetingType) {
        case TargetingType::Self:
            return standardGrid;
        case TargetingType::LocalOffset:
            return OffsetCell(standardGrid, facingDirection, areaData);
        case TargetingType::NearestEnemy:
        case TargetingType::FarthestEnemy:
        case TargetingType::RandomEnemy:
            return PickCharacterCell(targetingType, areaData, standardGrid, facingDirection,
                                     myFaction);
        // The three differ only in the centre: the standard cell itself, the offset turned by the
        // facing, or the offset along the map's axes. For the last, (5, 5) with offset (0, 2)
        // gives (5, 7) whatever the facing.
        case TargetingType::RandomLocationSelf:
            return PickLocation(standardGrid, areaData);
        case TargetingType::RandomLocationLocalOffset:
            return PickLocation(OffsetCell(standardGrid, facingDirection, areaData), areaData);
        case TargetingType::RandomLocationWorldOffset:
            return PickLocation(CellAt(standardGrid->x() + areaData.areaOffset.x,
                                       standardGrid->y() + areaData.areaOffset.y),
                                areaData);
    }
    // Reached only by a value that matches no case above.
    return nullptr;
}
