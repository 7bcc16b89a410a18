/*
 * Computes a fan of free world positions in three stages: choose the origin, settle the aim, then
 * place the pellets by turning the aim in equal steps. The map is not consulted; a grid entity
 * matters only for its facing, when neither the targeting direction nor the two positions give an
 * aim.
 */
#include "combat/targeting/shotgun_spread_targeting_module.h"

#include <algorithm>

#include "core/data/record_reader.h"
#include "engine/core/transform.h"
#include "world/grid/dir_util.h"
#include "world/grid/grid_entity.h"

std::optional<TargetingResult> ShotgunSpreadTargetingModule::FindTargets(
    const TargetingContext& context) const {
    engine::Transform* origin = context.caster;
    if (centre_ == TargetCentre::Target)
        origin = context.target ? context.target : (fallbackToCaster ? context.caster : nullptr);
    if (!origin) return std::nullopt;

    engine::Vec3 aim = context.targetingDirection;
    if (aim.SqrMagnitude() <= 1e-6f && context.caster && context.target)
        aim = context.target->position() - context.caster->position();
    // Tested again because the caster and target may stand on the same spot, which leaves the aim
    // near zero.
    if (aim.SqrMagnitude() <= 1e-6f) {
        const GridEntity* entity = targeting::GridEntityOn(origin);
        aim = entity ? DirUtil::DirectionToVector3(entity->direction())
                     : targeting::RightAxis(*origin);
    }
    // Dropping z before normalizing keeps a height difference from shortening the fan in the xy
    // plane.
    aim = engine::Vec3(aim.x, aim.y, 0).Normalized();

    const int n = std::max(1, pelletCount);
    const float spread = std::clamp(spreadAngle, 0.0f, 180.0f);
    // Three pellets over 30 degrees get a step of 15 and sit at -15, 0 and 15. The test for n >= 2
    // avoids dividing by zero.
    const float step = n >= 2 ? spread / static_cast<float>(n - 1) : 0.0f;
    const engine::Vec3 from = origin->position();
    std::vector<engine::Vec3> positions;
    for (int i = 0; i < n; ++i) {
        float angle = -spread / 2 + static_cast<float>(i) * step;
        positions.push_back(from + targeting::RotateCounterClockwise(aim, angle) * distance);
    }
    return TargetingResult(std::move(positions));
}

void ShotgunSpreadTargetingModule::ReadFields(RecordReader& reader) {
    BaseTargetingModule::ReadFields(reader);
    reader.Read("pelletCount", pelletCount);
    reader.Read("spreadAngle", spreadAngle);
    reader.Read("distance", distance);
    reader.Read("fallbackToCaster", fallbackToCaster);
}
