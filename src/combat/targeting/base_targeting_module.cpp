/*
 * Holds the steps that the targeting kinds build on: picking the centre transform, finding its
 * grid entity, looking up a map cell, wrapping positions and turning vectors. The lookups pass
 * null along, so a caller can chain CentreOf into CharacterOn and test just the final pointer.
 */
#include "combat/targeting/base_targeting_module.h"

#include <cmath>
#include <numbers>

#include "core/data/record_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_repository.h"

void BaseTargetingModule::ReadFields(RecordReader& reader) {
    reader.ReadEnum("targettingDirection", targettingDirection);
}

namespace targeting {

engine::Transform* CentreOf(const TargetingContext& context, TargetCentre centre) {
    return centre == TargetCentre::Caster ? context.caster : context.target;
}

GridEntity* GridEntityOn(const engine::Transform* transform) {
    return transform ? transform->gameObject().GetComponent<GridEntity>() : nullptr;
}

GridEntity* CharacterOn(const engine::Transform* transform) {
    GridEntity* entity = GridEntityOn(transform);
    return entity && entity->IsCharacter() ? entity : nullptr;
}

Grid* CellAt(engine::Int2 pos) {
    GridRepository* store = GridRepository::TryGetInstance();
    // The repository instance is fetched on each call and may be absent, which reads the same to
    // callers as a position without a cell.
    return store ? store->GetGridAt(pos) : nullptr;
}

std::optional<TargetingResult> PositionsOrNone(std::vector<engine::Vec3> positions) {
    if (positions.empty()) return std::nullopt;
    return TargetingResult(std::move(positions));
}

engine::Vec3 RotateCounterClockwise(engine::Vec3 v, float degrees) {
    // std::cos and std::sin take radians, while callers pass degrees.
    float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    float c = std::cos(radians);
    float s = std::sin(radians);
    // For example, (1, 0, 0) turned by 90 degrees becomes (0, 1, 0).
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

engine::Vec3 RightAxis(const engine::Transform& transform) {
    return RotateCounterClockwise({1, 0, 0}, transform.rotation());
}

}  // namespace targeting
