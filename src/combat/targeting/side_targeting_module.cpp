/*
 * Finds the cells to the left and right of the centre's cell, as seen along a cardinal facing. The
 * facing comes from the targeting direction, or from the centre entity's own direction when that
 * vector is nearly zero. The result holds up to two positions, left before right.
 */
#include "combat/targeting/side_targeting_module.h"

#include <cmath>

#include "core/data/record_reader.h"
#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_repository.h"

std::optional<TargetingResult> SideTargetingModule::FindTargets(
    const TargetingContext& context) const {
    GridEntity* centre = targeting::GridEntityOn(targeting::CentreOf(context, centre_));
    GridRepository* store = GridRepository::TryGetInstance();
    if (!centre || !centre->thisGrid() || !store) return std::nullopt;
    engine::Vec3 direction = context.targetingDirection;
    // The limit is on the squared length, so vectors up to about 0.01 long count as no direction.
    if (direction.SqrMagnitude() <= 1e-4f) direction = DirectionToVector(centre->direction());
    Direction facing = ResolveCardinalDirection(direction);
    std::vector<engine::Vec3> positions;
    for (LocalDirection side : {LocalDirection::Left, LocalDirection::Right})
        if (Grid* cell = store->GetGridFrom(centre->thisGrid(), facing, side, lateralDistance))
            positions.push_back(cell->vector3Pos());
    return targeting::PositionsOrNone(std::move(positions));
}

// Any facing other than Down, Left or Right becomes up.
engine::Vec3 SideTargetingModule::DirectionToVector(Direction direction) {
    switch (direction) {
        case Direction::Down:
            return {0, -1, 0};
        case Direction::Left:
            return {-1, 0, 0};
        case Direction::Right:
            return {1, 0, 0};
        default:
            return {0, 1, 0};
    }
}

// Snaps a vector to the axis with the larger component: (0.5, -2) gives Down. An exact diagonal
// goes to the x axis, so (1, 1) gives Right and (-1, 1) gives Left.
Direction SideTargetingModule::ResolveCardinalDirection(engine::Vec3 direction) {
    // Ignores z, so a direction pointing purely along z passes the length test in FindTargets and
    // ends up here as Up.
    if (direction.x * direction.x + direction.y * direction.y < 1e-10f) return Direction::Up;
    if (std::fabs(direction.x) >= std::fabs(direction.y))
        return direction.x >= 0 ? Direction::Right : Direction::Left;
    return direction.y >= 0 ? Direction::Up : Direction::Down;
}

void SideTargetingModule::ReadFields(RecordReader& reader) {
    BaseTargetingModule::ReadFields(reader);
    reader.Read("lateralDistance", lateralDistance);
}
