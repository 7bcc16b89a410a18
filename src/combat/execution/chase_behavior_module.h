#pragma once

#include "combat/execution/base_behavior_module.h"

// Homes in on the attack's target entity at its own speed; once the target is gone it keeps
// flying along its last direction. It never asks for a hit trigger itself: it ends by
// duration, with the end effects.
//
//   { "type": "ChaseBehaviorModule", "speed": 6, "turnSpeed": 10, "rotateToTirection": true }
class ChaseBehaviorModule final : public BaseBehaviorModule {
  public:
    float speed = 0;
    // Not read: the turn toward the target is immediate.
    float turnSpeed = 10;
    bool rotateToTirection = true;

    void Execute(ModuleExecutor& module) const override;
    void ReadFields(RecordReader& reader) override;
};
