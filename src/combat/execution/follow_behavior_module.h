#pragma once

#include "combat/execution/base_behavior_module.h"
#include "engine/math/vec.h"

// Walks toward the target entity (plus an offset) at its own speed and strikes where it
// stands when its duration ends: one hit trigger, then the end effects. Aimed at a position
// (no target entity) or once the target is gone, it ends at once with its end effects and
// no hit.
//
//   { "type": "FollowBehaviorModule", "speed": 3, "offset": [0, 0, 0] }
class FollowBehaviorModule final : public BaseBehaviorModule {
  public:
    float speed = 0;
    engine::Vec3 offset;

    void Execute(ModuleExecutor& module) const override;
    void ReadFields(RecordReader& reader) override;
};
