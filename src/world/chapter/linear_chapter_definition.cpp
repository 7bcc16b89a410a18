/*
 * Picks a stage's floor count from the first matching override above 1, then the default, then the
 * caller's fallback, and raises anything lower to 2.
 */
#include "world/chapter/linear_chapter_definition.h"

int LinearChapterDefinition::GetFloorsForStage(StageType stageType, int fallbackFloors) const {
    int floors = defaultFloorsPerStage >= 2 ? defaultFloorsPerStage : fallbackFloors;
    for (const StageFloorOverride& entry : stageFloorOverrides) {
        if (entry.stageType == stageType && entry.floorCount > 1) {
            floors = entry.floorCount;
            break;
        }
    }
    return floors < 3 ? 2 : floors;
}
