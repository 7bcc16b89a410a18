/*
 * Drives one attack object from setup to removal and leaves movement and hits to the strategy in
 * `_module`. Initialize loads the attack into the running state; after that Update and
 * OnTriggerEnter2D hand frames and contacts to the strategy. The strategy calls back:
 * RequestColliderGeneration for a hit, GenerateOnEndEffect to finish. From then on `ending_`
 * closes both ways in until the object is destroyed.
 */
#include "combat/execution/module_executor.h"

#include "combat/attacks/attack_system.h"
#include "combat/execution/base_behavior_module.h"
#include "combat/execution/base_effect_module.h"
#include "combat/execution/effect_context.h"
#include "combat/targeting/base_targeting_module.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"

namespace {

engine::Routine DestroyAtEndOfFrame(engine::Ref<engine::GameObject> object) {
    co_await engine::WaitForEndOfFrame();
    // Something else may have destroyed the object during the wait, so the Ref is asked again.
    if (engine::GameObject* alive = object.get()) engine::Destroy(alive);
}

engine::GameObject* ChildObject(engine::Transform& root, const std::string& path) {
    if (path.empty()) return nullptr;
    engine::Transform* child = root.Find(path);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

void ModuleExecutor::Awake() {
    visual_ = ChildObject(transform(), visualChild);
    shadow_ = ChildObject(transform(), shadowChild);
    // Without a visual child the animator is looked for on the object itself.
    engine::GameObject* animated = visual_ ? visual_.get() : &gameObject();
    animator_ = animated->GetComponent<engine::Animator>();
    if (!GetComponent<engine::Collider2D>()) {
        auto& circle = gameObject().AddComponent<engine::CircleCollider2D>(colliderRadius);
        circle.isTrigger = true;
    }
}

engine::Transform* ModuleExecutor::visualTransform() const {
    engine::GameObject* object = visual_.get();
    return object ? &object->transform() : nullptr;
}

engine::Transform* ModuleExecutor::shadowTransform() const {
    engine::GameObject* object = shadow_.get();
    return object ? &object->transform() : nullptr;
}

engine::Animator* ModuleExecutor::animator() const {
    return animator_.get();
}

engine::Transform* ModuleExecutor::targetTransform() const {
    engine::GameObject* object = targetObject.get();
    return object ? &object->transform() : nullptr;
}

void ModuleExecutor::Initialize(const AttackExecutionContext& context) {
    Context = context;
    // The context must carry an attack. `_module` is a bare pointer into it, so the attack's
    // module has to outlive this object's run.
    const AttackData& attack = *context.Attack;
    _module = attack.behaviorModule.get();
    onHitEffects = attack.onHitEffects;
    onEndEffects = attack.onEndEffects;

    if (engine::Animator* anim = animator(); anim && attack.visualData.animatorController)
        anim->SetController(attack.visualData.animatorController);
    if (engine::GameObject* shadow = shadow_.get()) shadow->SetActive(attack.visualData.useShadow);

    startPosition = context.SpawnPosition;
    targetObject = context.TargetObject;
    // A given position wins over the entity here; ResolveInitialDirection prefers the entity.
    if (context.TargetPosition)
        targetPosition = *context.TargetPosition;
    else if (engine::Transform* target = context.TargetTransform())
        targetPosition = target->position();
    else
        targetPosition = transform().position();

    // Measured from where the object stands now, so it must be placed before this call;
    // startPosition is only recorded.
    direction = ResolveInitialDirection(context);
    lifetime = 0;
    tickTimer = 0;
    tickCount = 0;
    returning = false;
    duration = attack.behaviorDuration;
    speed = attack.behaviorSpeed;
    ending_ = false;
    // Called last, so the strategy finds the state reset and may override it, as FollowOwnerModule
    // does with `speed`.
    if (_module) _module->Initialize(*this, context);
}

engine::Vec3 ModuleExecutor::ResolveInitialDirection(const AttackExecutionContext& context) const {
    engine::Vec3 aim;
    if (engine::Transform* target = context.TargetTransform())
        aim = target->position();
    else if (context.TargetPosition)
        aim = *context.TargetPosition;
    else
        return targeting::RightAxis(transform());
    // From (1, 0, 0) to an aim at (4, 4, 0) the offset is (3, 4, 0), which gives (0.6, 0.8, 0).
    return (aim - transform().position()).Normalized();
}

void ModuleExecutor::Update() {
    if (_module && !ending_) _module->Execute(*this);
}

void ModuleExecutor::OnTriggerEnter2D(engine::Collider2D& other) {
    // Contacts can still arrive between the end and the destruction; they must not strike.
    if (_module && !ending_) _module->OnTriggerRequest(*this, other);
}

void ModuleExecutor::GenerateOnEndEffect() {
    if (ending_) return;
    // Set before the effects run, so an effect that leads back here cannot start them again.
    ending_ = true;
    AttackSystem* owner = Context.OwnerSystem.get();
    for (const EffectInfo& entry : onEndEffects) {
        if (!entry.effectData) continue;
        // No TargetObject is filled in, so an effect that needs one, such as
        // KnockBackEffectModule, does nothing from here. CasterObject is null once the owner is
        // gone.
        EffectContext effect;
        effect.CasterObject = owner ? &owner->gameObject() : nullptr;
        effect.effectPosition = transform().position();
        effect.inComingDirection = direction;
        effect.targetingData = entry.targetingData.get();
        entry.effectData->Execute(effect);
    }
    engine::Runtime::Current().StartRoutine(DestroyAtEndOfFrame(engine::Ref(&gameObject())));
}

void ModuleExecutor::RequestColliderGeneration(engine::Vec3 pos) {
    AttackSystem* owner = Context.OwnerSystem.get();
    // Once the owner is gone the hit is dropped without notice.
    if (!owner || !Context.Attack) return;
    owner->GenerateAttackTrigger(*Context.Attack, pos, direction,
                                 Context.DynamicModifier ? &*Context.DynamicModifier : nullptr);
}
