// The attack system's operations that place hit triggers and attack objects.

#include <optional>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_instance.h"
#include "combat/attacks/attack_system.h"
#include "combat/execution/attack_collider.h"
#include "combat/execution/attack_execution_context.h"
#include "combat/execution/delayed_activation.h"
#include "combat/execution/module_executor.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "world/grid/grid_entity.h"

namespace {

// Compared with squared lengths, so it stands for a distance of 0.01: an offset of (0.005, 0, 0)
// squares to 0.000025 and counts as no direction.
constexpr float kNoDirection = 0.0001f;

// An instance of the template at `position`, or, without a template, a plain object at
// `position` given the components a template of that kind must carry.
template <class... Components>
engine::GameObject& Spawn(const engine::ObjectTemplate* objectTemplate, engine::Vec3 position,
                          const char* plainName) {
    // A template instance is returned as it is, with nothing added, so callers still have to check
    // for the component they need.
    if (objectTemplate) return engine::Instantiate(*objectTemplate, position);
    engine::GameObject& object = engine::CreateGameObject(plainName);
    object.transform().SetPosition(position);
    (object.AddComponent<Components>(), ...);
    return object;
}

// Answers null without a template or without a pool manager, so callers treat the object as
// optional.
engine::GameObject* TakeFromPools(const engine::ObjectTemplate* objectTemplate,
                                  engine::Vec3 position) {
    if (!objectTemplate) return nullptr;
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    return pools ? pools->Get(objectTemplate, position, 0.0f) : nullptr;
}

}  // namespace

// The trigger is placed at targetPosition; targetTransform only helps to choose the direction of
// the hit.
void AttackSystem::ExecuteImmediateAttack(const AttackData& attackData,
                                          engine::Transform* targetTransform,
                                          engine::Vec3 targetPosition,
                                          const AttackModifier* dynamicModifier) {
    GenerateAttackTrigger(attackData, targetPosition,
                          ResolveIncomingDirection(targetPosition, targetTransform),
                          dynamicModifier);
}

// Tries the target's current position first, then the given position, then falls back to +x, which
// is also the answer without an owner. With the owner and the target both at (2, 0, 0) and
// targetPosition (2, 3, 0), the first offset is zero and the second gives (0, 1, 0).
engine::Vec3 AttackSystem::ResolveIncomingDirection(engine::Vec3 targetPosition,
                                                    engine::Transform* targetTransform) const {
    if (GridEntity* self = owner()) {
        const engine::Vec3 from = self->transform().position();
        if (targetTransform) {
            engine::Vec3 toTarget = targetTransform->position() - from;
            if (toTarget.SqrMagnitude() > kNoDirection) return toTarget.Normalized();
        }
        engine::Vec3 toPosition = targetPosition - from;
        if (toPosition.SqrMagnitude() > kNoDirection) return toPosition.Normalized();
    }
    return {1, 0, 0};
}

// Creates the trigger at once in either case; only its activation may wait. The same closure runs
// immediately or is handed to DelayedActivation, so both ways start the hit identically.
void AttackSystem::GenerateAttackTrigger(const AttackData& attackData, engine::Vec3 targetPosition,
                                         engine::Vec3 incomingDirection,
                                         const AttackModifier* dynamicModifier) {
    engine::GameObject& object = Spawn<AttackCollider, DelayedActivation>(
        AttackColliderTemplate(), targetPosition, "AttackCollider");
    AttackCollider* trigger = object.GetComponent<AttackCollider>();
    if (!trigger) return;

    // A caller may pass no usable direction; it is then rebuilt from the owner toward the target
    // position, or from the world origin when there is no owner.
    if (incomingDirection.SqrMagnitude() < kNoDirection) {
        GridEntity* self = owner();
        engine::Vec3 from = self ? self->transform().position() : engine::Vec3::Zero();
        incomingDirection = (targetPosition - from).Normalized();
        if (incomingDirection.SqrMagnitude() < kNoDirection) incomingDirection = {1, 0, 0};
    }
    // A direction given by the caller can have any length, so it is brought to unit length here.
    const engine::Vec3 direction = incomingDirection.Normalized();

    // Copied: a delayed trigger outlives the launch that gave the modifier.
    std::optional<AttackModifier> bonus;
    if (dynamicModifier) bonus = *dynamicModifier;
    // The system and the trigger are held by Ref because either may go during the delay. The
    // attack is held by address, so its data must last until activation. Direction and position
    // are copied, which fixes the hit where it was launched even if the target moves on.
    auto activate = [system = engine::Ref<AttackSystem>(this),
                     hitTrigger = engine::Ref<AttackCollider>(trigger), attack = &attackData,
                     direction, targetPosition, bonus] {
        AttackCollider* live = hitTrigger.get();
        // If the trigger's object has gone, the hit is dropped together with its attack effect.
        if (!live) return;
        AttackSystem* source = system.get();
        // A trigger whose source went while it waited would never hit: it goes too.
        if (!source) {
            engine::Destroy(&live->gameObject());
            return;
        }
        // The lifetime starts here and not at creation, so a delay does not use it up: an Instant
        // trigger with a delay of 0.5 s goes about 0.6 s after the launch.
        live->Initialize(*source, *attack, direction, targetPosition, bonus ? &*bonus : nullptr);
        source->SpawnAttackEffect(*attack, targetPosition);
    };

    const ColliderData& collider = attackData.colliderData;
    // A delay needs both the flag and a positive time; the flag with a time of 0 activates at
    // once.
    if (!collider.isColliderHasDelay || collider.colliderDelayTime <= 0) {
        activate();
        return;
    }
    // Nothing may be hit during the wait. SetShape turns the right collider on once the closure
    // calls Initialize.
    if (engine::BoxCollider2D* box = trigger->boxCollider()) box->SetEnabled(false);
    if (engine::CircleCollider2D* circle = trigger->circleCollider()) circle->SetEnabled(false);
    // Marks the place of the coming hit during the wait; an attack without this template simply
    // shows nothing.
    TakeFromPools(attackData.visualData.preparingEffectPrefab, targetPosition);
    DelayedActivation* delay = object.GetComponent<DelayedActivation>();
    // A template may come without the component, and the delay cannot run without one.
    if (!delay) delay = &object.AddComponent<DelayedActivation>();
    delay->Setup(collider.colliderDelayTime, std::move(activate));
}

// The scale is set at each take, so one left on a pooled object from earlier use does not carry
// over.
void AttackSystem::SpawnAttackEffect(const AttackData& attackData, engine::Vec3 centerPosition) {
    if (engine::GameObject* effect =
            TakeFromPools(attackData.visualData.attackEffectPrefab, centerPosition))
        effect->transform().SetLocalScale(engine::Vec3::One());
}

// Creates the attack object for an attack run by a behaviour strategy: it picks the start point,
// gathers the launch data in a context and hands that to the executor.
void AttackSystem::CreateModuleExecutor(const AttackData& attackData,
                                        GridEntity* originalGridEntity,
                                        engine::Transform* targetTransform,
                                        engine::Vec3 targetPosition,
                                        const AttackModifier* dynamicModifier) {
    // Without an origin entity the attack object starts from the owner, else at its target.
    GridEntity* origin = originalGridEntity ? originalGridEntity : owner();
    const engine::Vec3 spawn = origin ? origin->transform().position() : targetPosition;
    engine::GameObject& object =
        Spawn<ModuleExecutor>(AttackModulerTemplate(), spawn, "AttackModuler");
    ModuleExecutor* executor = object.GetComponent<ModuleExecutor>();
    if (!executor) return;
    std::shared_ptr<AttackInstance> instance = GetAttackInstance(attackData);
    std::optional<AttackModifier> bonus;
    if (dynamicModifier) bonus = *dynamicModifier;
    // The context receives originalGridEntity as passed, so it stays empty even when the owner's
    // position supplied the start point.
    AttackExecutionContext context(this, attackData, instance, originalGridEntity, spawn,
                                   targetTransform, targetPosition, bonus);
    // Runs before the event, so listeners get an executor that already has its context. The
    // instance they receive is null for an attack that no registry holds.
    executor->Initialize(context);
    OnModuleSpawned.Invoke(instance.get(), *executor);
}
