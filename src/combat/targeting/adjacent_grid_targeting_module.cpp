/*
 * Looks up the map cell for each offset that EnumerateOffsets visits around a character's cell and
 * gathers the cells' positions in visiting order, leaving out offsets with no cell.
 */
#include "combat/targeting/adjacent_grid_targeting_module.h"

#include "core/data/record_reader.h"
#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"

std::optional<TargetingResult> AdjacentGridTargetingModule::FindTargets(
    const TargetingContext& context) const {
    GridEntity* centre = targeting::CharacterOn(targeting::CentreOf(context, centre_));
    // A range below 1 would visit no offset at all, so it gives no result right away.
    if (!centre || !centre->thisGrid() || range < 1) return std::nullopt;
    engine::Int2 origin = centre->thisGrid()->pos();
    std::vector<engine::Vec3> positions;
    EnumerateOffsets(range, includeDiagonal, [&](engine::Int2 offset) {
        if (Grid* cell = targeting::CellAt(origin + offset))
            positions.push_back(cell->vector3Pos());
    });
    // Reached with an empty list when every ring cell lies off the map.
    return targeting::PositionsOrNone(std::move(positions));
}

void AdjacentGridTargetingModule::ReadFields(RecordReader& reader) {
    BaseTargetingModule::ReadFields(reader);
    reader.Read("includeDiagonal", includeDiagonal);
    reader.Read("range", range);
}
