/*
 * Builds the record that a launched attack carries and finds its target on demand. The target is
 * held through its object's Ref and the transform is looked up at each call, so a target that has
 * gone reads as null.
 */
#include "combat/execution/attack_execution_context.h"

#include "combat/attacks/attack_instance.h"
#include "combat/attacks/attack_system.h"
#include "engine/core/game_object.h"
#include "world/grid/grid_entity.h"

// The attack is kept by address and must outlive the context, while the instance is shared and the
// modifier is held by value. A null targetTransform leaves TargetObject empty.
AttackExecutionContext::AttackExecutionContext(
    AttackSystem* ownerSystem, const AttackData& attack, std::shared_ptr<AttackInstance> instance,
    GridEntity* originalGridEntity, engine::Vec3 spawnPosition, engine::Transform* targetTransform,
    std::optional<engine::Vec3> targetPosition, std::optional<AttackModifier> dynamicModifier)
    : OwnerSystem(ownerSystem),
      Attack(&attack),
      Instance(std::move(instance)),
      OriginalGridEntity(originalGridEntity),
      SpawnPosition(spawnPosition),
      TargetObject(targetTransform ? &targetTransform->gameObject() : nullptr),
      TargetPosition(targetPosition),
      DynamicModifier(dynamicModifier) {}

engine::Transform* AttackExecutionContext::TargetTransform() const {
    engine::GameObject* object = TargetObject.get();
    return object ? &object->transform() : nullptr;
}
