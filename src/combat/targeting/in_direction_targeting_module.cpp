/*
 * Offsets the target's world position by the targeting direction, without consulting the map.
 */
#include "combat/targeting/in_direction_targeting_module.h"

#include "core/data/record_reader.h"
#include "engine/core/transform.h"

std::optional<TargetingResult> TargetInDirectionTargetingModule::FindTargets(
    const TargetingContext& context) const {
    if (!context.target) return std::nullopt;
    const engine::Vec3 position = context.target->position();
    std::vector<engine::Vec3> positions;
    // The direction is applied at its own length: with the target at (5, 3) and direction (1, 0),
    // this gives (4, 3) and the next line (6, 3).
    if (isInDirection) positions.push_back(position - context.targetingDirection);
    if (isBackInDirection) positions.push_back(position + context.targetingDirection);
    // Wrapped directly, since PositionsOrNone would turn an empty list into no result.
    return TargetingResult(std::move(positions));
}

void TargetInDirectionTargetingModule::ReadFields(RecordReader& reader) {
    BaseTargetingModule::ReadFields(reader);
    reader.Read("isInDirection", isInDirection);
    reader.Read("isBackInDirection", isBackInDirection);
}
