#pragma once

#include <vector>

#include "combat/attacks/attack_recipe.h"
#include "world/damage/faction.h"
#include "world/grid/grid_types.h"

class Character;
class Grid;

// Cell picking by a TargetingType over the world map (GridRepository): pure queries that
// change nothing. Random picks use the engine's global random source.
class AttackHelper {
  public:
    AttackHelper() = delete;

    // The cells of the area (its range widened by plusRange) around centerGrid that exist
    // and have ground: a Cross of that length or a Box (a square of side 2 range - 1).
    static std::vector<Grid*> FindGridsInArea(const Grid* centerGrid, const AreaData& areaData,
                                              int plusRange);
    // The characters in the square of areaRange around centerGrid whose side differs from
    // `faction`; the area's shape and offset are not used.
    static std::vector<Character*> FindOtherFactionCharactersInArea(const Grid* centerGrid,
                                                                    const AreaData& targetingArea,
                                                                    Faction faction);
    // One cell for the targeting type from standardGrid (see TargetingType); null when the
    // type finds none.
    static Grid* FindTargetGrid(TargetingType targetingType, const AreaData& areaData,
                                Grid* standardGrid, Direction facingDirection, Faction myFaction);
};
