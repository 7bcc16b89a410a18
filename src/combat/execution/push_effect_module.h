#pragma once

#include "combat/execution/base_effect_module.h"

// Named by content, does nothing: the push of a landing is KingSlimePushModule's and the push
// of a hit KnockBackEffectModule's.
//
//   { "type": "PushEffectModule" }
class PushEffectModule final : public BaseEffectModule {
  public:
    void Execute(const EffectContext& context) const override { (void)context; }
};
