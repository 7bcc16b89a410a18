#pragma once

#include <string>
#include <vector>

#include "combat/attacks/attack_data.h"
#include "combat/execution/attack_execution_context.h"
#include "engine/core/component.h"
#include "engine/physics/trigger_listener2d.h"
#include "engine/util/json_record.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class BaseBehaviorModule;

// A moving or lasting attack object: it runs its behaviour strategy every frame and on every
// contact of its own trigger collider, asks its attack system for hit triggers where the
// strategy says, and runs the attack's end effects when the strategy ends it. Without a
// strategy it does nothing. Created and destroyed, not pooled.
//
// The object's template names its visual and shadow children; when the object has no
// collider of its own, a circle trigger of colliderRadius is added so it can meet targets.
class ModuleExecutor : public engine::Component, public engine::TriggerListener2D {
  public:
    // ---- template data
    std::string visualChild = "Visual";
    std::string shadowChild = "Shadow";
    float colliderRadius = 0.25f;
    TESSERA_FIELDS(visualChild, shadowChild, colliderRadius)

    // ---- running state, read and written by the strategies
    AttackExecutionContext Context;
    const BaseBehaviorModule* _module = nullptr;
    // Copied from the attack; hits run the attack's own list through the attack system.
    std::vector<EffectInfo> onHitEffects;
    std::vector<EffectInfo> onEndEffects;
    float lifetime = 0;
    float duration = 0;
    float speed = 0;
    // The target entity's object; its transform is targetTransform().
    engine::Ref<engine::GameObject> targetObject;
    engine::Vec3 targetPosition;
    engine::Vec3 startPosition;
    engine::Vec3 direction;
    float tickTimer = 0;
    int tickCount = 0;
    // Set once a returning strategy (the boomerang) has turned back.
    bool returning = false;

    // The children found when the object woke; null when missing.
    engine::Transform* visualTransform() const;
    engine::Transform* shadowTransform() const;
    engine::Animator* animator() const;
    engine::Transform* targetTransform() const;

    void Initialize(const AttackExecutionContext& context);
    // Toward the target entity, else toward the target position, else along the object's
    // own right axis; zero when the aim point is the object's own position.
    engine::Vec3 ResolveInitialDirection(const AttackExecutionContext& context) const;
    // Runs the end effects once, in order and without a chance roll, then destroys the
    // object at the end of the frame, so the caller's remaining steps still run.
    void GenerateOnEndEffect();
    // A hit trigger of the attack at `pos`, aimed along `direction`.
    void RequestColliderGeneration(engine::Vec3 pos);

    bool ending() const { return ending_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    engine::Ref<engine::GameObject> visual_;
    engine::Ref<engine::GameObject> shadow_;
    engine::Ref<engine::Animator> animator_;
    bool ending_ = false;
};
