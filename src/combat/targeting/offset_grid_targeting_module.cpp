/*
 * Finds one position at a configured offset from the caster or the target. The caster kind ends on
 * a map cell in both direction modes, while the target kind does so only in World mode and
 * otherwise turns the offset by the targeting direction.
 */
#include "combat/targeting/offset_grid_targeting_module.h"

#include <cmath>
#include <numbers>

#include "combat/attacks/record_fields.h"
#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/pathfinding/grid_query.h"

void OffsetGridTargetingModule::ReadFields(RecordReader& reader) {
    BaseTargetingModule::ReadFields(reader);
    ReadInt2(reader, "offset", offset);
}

std::optional<TargetingResult> CasterOffsetGridTargetingModule::FindTargets(
    const TargetingContext& context) const {
    GridEntity* caster = targeting::GridEntityOn(context.caster);
    if (!caster || !caster->thisGrid()) return std::nullopt;
    // Local goes by the caster entity's facing; the context's targeting direction plays no part
    // here.
    Grid* cell =
        targettingDirection == TargettingDirection::Local
            ? GridQuery::GetLocalDirectionalGrid(caster->thisGrid(), offset, caster->direction())
            : targeting::CellAt(caster->thisGrid()->pos() + offset);
    if (!cell) return std::nullopt;
    return TargetingResult(std::vector<engine::Vec3>{cell->vector3Pos()});
}

std::optional<TargetingResult> TargetOffsetGridTargetingModule::FindTargets(
    const TargetingContext& context) const {
    GridEntity* target = targeting::GridEntityOn(context.target);
    if (!target || !target->thisGrid()) return std::nullopt;
    if (targettingDirection == TargettingDirection::World) {
        Grid* cell = targeting::CellAt(target->thisGrid()->pos() + offset);
        if (!cell) return std::nullopt;
        return TargetingResult(std::vector<engine::Vec3>{cell->vector3Pos()});
    }
    const engine::Vec3 direction = context.targetingDirection;
    // Passing x before y measures the angle clockwise from +y, so (0, 1) gives 0 and (1, 0) gives
    // 90. A zero direction also gives 0 and leaves the offset unturned.
    float degrees = std::atan2(direction.x, direction.y) * (180.0f / std::numbers::pi_v<float>);
    // Brings the angle into 0..360: direction (-1, 0) gives -90, which becomes 270, the same
    // rotation.
    if (degrees < 0) degrees += 360.0f;
    engine::Vec3 turned = targeting::RotateCounterClockwise(offset.ToVec3(), degrees);
    return TargetingResult(std::vector<engine::Vec3>{target->thisGrid()->vector3Pos() + turned});
}
