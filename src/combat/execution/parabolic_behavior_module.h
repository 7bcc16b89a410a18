#pragma once

#include "combat/execution/base_behavior_module.h"

// A lobbed attack: the object slides from its start to its target position over its
// duration while its visual arcs `height` units above the straight path at the half-way
// time. On landing, exactly on the target position, it runs its end effects, then strikes
// there once.
//
//   { "type": "ParabolicBehaviorModule", "height": 5 }
class ParabolicBehaviorModule final : public BaseBehaviorModule {
  public:
    float height = 5;

    void Execute(ModuleExecutor& module) const override;
    void ReadFields(RecordReader& reader) override;
};
