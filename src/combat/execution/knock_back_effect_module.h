#pragma once

#include "combat/execution/base_effect_module.h"

// Pushes the target character to the cell at the first place the effect's targeting finds,
// when that cell is free to enter: walkable, no main occupant, no reservation.
//
//   { "type": "KnockBackEffectModule" }
class KnockBackEffectModule final : public BaseEffectModule {
  public:
    void Execute(const EffectContext& context) const override;
};
