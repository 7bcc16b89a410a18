#pragma once

#include <memory>
#include <optional>

#include "combat/attacks/attack_modifier.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class AttackData;
class AttackInstance;
class AttackSystem;
class GridEntity;

// What an attack object and its behaviour strategy are told about their attack; copied when
// passed. Scene references read empty once their object is gone.
//
// (The attack and its instance are named Attack and Instance here: a member cannot share its
// type's name.)
struct AttackExecutionContext {
    engine::Ref<AttackSystem> OwnerSystem;
    const AttackData* Attack = nullptr;
    // The registered instance; empty for an attack no registry holds.
    std::shared_ptr<AttackInstance> Instance;
    engine::Ref<GridEntity> OriginalGridEntity;
    // Where the attack object was created.
    engine::Vec3 SpawnPosition;
    // The target entity's object; empty for a position target.
    engine::Ref<engine::GameObject> TargetObject;
    std::optional<engine::Vec3> TargetPosition;
    // The launch's extra bonus: every hit trigger the object asks for carries it.
    std::optional<AttackModifier> DynamicModifier;

    AttackExecutionContext() = default;
    AttackExecutionContext(AttackSystem* ownerSystem, const AttackData& attack,
                           std::shared_ptr<AttackInstance> instance, GridEntity* originalGridEntity,
                           engine::Vec3 spawnPosition, engine::Transform* targetTransform,
                           std::optional<engine::Vec3> targetPosition,
                           std::optional<AttackModifier> dynamicModifier);

    // The target entity's transform while it lives; null otherwise.
    engine::Transform* TargetTransform() const;
    bool HasTarget() const { return TargetTransform() != nullptr; }
};
