/*
 * Asks GridQuery for the cross around the centre's cell and returns the positions of its arms,
 * with the centre cell as the fallback. The centre may be any grid entity, not just a character.
 */
#include "combat/targeting/cross_grid_targeting_module.h"

#include <algorithm>

#include "core/data/record_reader.h"
#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/pathfinding/grid_query.h"

std::optional<TargetingResult> CrossGridTargetingModule::FindTargets(
    const TargetingContext& context) const {
    GridEntity* centre = targeting::GridEntityOn(targeting::CentreOf(context, centre_));
    if (!centre || !centre->thisGrid()) return std::nullopt;
    const Grid* centreCell = centre->thisGrid();
    std::vector<engine::Vec3> positions;
    // A negative radius counts as 0. The centre cell is filtered out here, so it can enter the
    // result only through the fallback below.
    for (const Grid* cell : GridQuery::GetCrossGrids(centreCell, std::max(0, radius)))
        if (cell != centreCell) positions.push_back(cell->vector3Pos());
    if (positions.empty()) positions.push_back(centreCell->vector3Pos());
    return TargetingResult(std::move(positions));
}

void CrossGridTargetingModule::ReadFields(RecordReader& reader) {
    BaseTargetingModule::ReadFields(reader);
    reader.Read("radius", radius);
}
