#pragma once

#include <vector>

#include "core/data/enum_names.h"
#include "engine/math/vec.h"

namespace engine {
class Transform;
}
class GridEntity;

// The kind of a targeting result.
enum class TargettingType : int { Object = 0, Position = 1 };

// Whether a module's offsets are in map axes or turn with a facing or direction.
enum class TargettingDirection : int { World = 0, Local = 1 };

template <>
struct EnumNames<TargettingDirection> {
    static constexpr std::string_view typeName = "TargettingDirection";
    static constexpr std::array entries = {
        std::pair{TargettingDirection::World, std::string_view("World")},
        std::pair{TargettingDirection::Local, std::string_view("Local")},
    };
};

// One query's inputs, built by the caller. The transforms are the caller's to keep alive for
// the query.
struct TargetingContext {
    // The object that attacks.
    engine::Transform* caster = nullptr;
    // The object the attack is about: the hit target of an effect, or the entity a generated
    // attack starts from.
    engine::Transform* target = nullptr;
    // A zero vector means none.
    engine::Vec3 targetingDirection;

    TargetingContext() = default;
    TargetingContext(engine::Transform* casterTransform, engine::Transform* targetTransform,
                     engine::Vec3 direction)
        : caster(casterTransform), target(targetTransform), targetingDirection(direction) {}
};

// Entities to strike (Object) or world positions to spawn the attack at (Position); only the
// list of its kind is filled. It belongs to the caller; the entities are good for this frame.
struct TargetingResult {
    TargettingType Type = TargettingType::Position;
    std::vector<GridEntity*> Targets;
    std::vector<engine::Vec3> Positions;

    TargetingResult() = default;
    explicit TargetingResult(std::vector<GridEntity*> targets)
        : Type(TargettingType::Object), Targets(std::move(targets)) {}
    explicit TargetingResult(std::vector<engine::Vec3> positions)
        : Type(TargettingType::Position), Positions(std::move(positions)) {}
};
