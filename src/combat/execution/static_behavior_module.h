#pragma once

#include "combat/execution/base_behavior_module.h"

// A lasting zone that stays put and strikes where it stands every `tickInterval` seconds
// (first after one interval) until its duration ends, with its end effects.
//
//   { "type": "StaticBehaviorModule", "tickInterval": 1 }
class StaticBehaviorModule final : public BaseBehaviorModule {
  public:
    float tickInterval = 1;

    void Execute(ModuleExecutor& module) const override;
    void ReadFields(RecordReader& reader) override;
};
