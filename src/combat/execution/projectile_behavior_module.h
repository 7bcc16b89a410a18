#pragma once

#include "combat/execution/base_behavior_module.h"

// Flies straight along the executor's direction at its speed until its duration ends (end
// effects) or, unless it pierces, until it touches something that can be hit (one hit
// trigger there, no end effects). It never triggers on the entity the attack started from;
// the trigger applies the side rule, so a projectile that touches an ally is spent without
// hurting it. With a zero direction it neither moves nor ages.
class ProjectileBehaviorModule final : public BaseBehaviorModule {
  public:
    bool rotateToDirection = true;
    bool isPierce = false;
    // Spins the visual instead of facing the direction.
    bool autoRotate = false;
    float rotationSpeed = 0;  // degrees per second

    void Execute(ModuleExecutor& module) const override;
    void OnTriggerRequest(ModuleExecutor& module, engine::Collider2D& other) const override;
    void ReadFields(RecordReader& reader) override;
    bool UsesAttackSpeed() const override { return true; }
};
