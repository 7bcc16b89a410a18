#pragma once

#include "combat/execution/base_behavior_module.h"

// A chaser that would strike every tickInterval on its way; it is inert for now: the object
// neither moves, strikes nor ends by itself, so whoever made it removes it. The fields are
// read and kept.
//
//   { "type": "ChaseTickDamageBehaviorModule", "speed": 4, "tickInterval": 1,
//     "rotateToDirection": true }
class ChaseTickDamageBehaviorModule final : public BaseBehaviorModule {
  public:
    float speed = 4;
    float tickInterval = 1;
    bool rotateToDirection = true;

    void Execute(ModuleExecutor& module) const override { (void)module; }
    void ReadFields(RecordReader& reader) override;
    bool EndsByDuration() const override { return false; }
};
