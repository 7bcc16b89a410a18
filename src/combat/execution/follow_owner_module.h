#pragma once

#include "combat/execution/base_behavior_module.h"
#include "engine/math/vec.h"

// Keeps an attack object beside whoever its context names as target (a blessing's orbiting
// object names its owner): each frame it closes the fraction speed x frame time (at most
// all) of the distance to the target plus offset. It never ends by itself; its creator
// removes it.
//
//   { "type": "FollowOwnerModule", "speed": 3, "followDistance": 1.5, "offset": [0, 1, 0] }
class FollowOwnerModule final : public BaseBehaviorModule {
  public:
    float speed = 3;
    // Not read.
    float followDistance = 1.5f;
    engine::Vec3 offset;

    // Points the executor at the owner and sets its speed: the attack's behaviour speed when
    // above 0, else this module's.
    void Initialize(ModuleExecutor& module, const AttackExecutionContext& context) const override;
    void Execute(ModuleExecutor& module) const override;
    void ReadFields(RecordReader& reader) override;
    bool EndsByDuration() const override { return false; }
};
