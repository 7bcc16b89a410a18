#pragma once

#include "combat/execution/base_effect_module.h"

// The king slime's landing: every character in the landing row (the landing cell and its
// left and right neighbours) or on the slime's footprint around the landing cell is pushed
// to the nearest free cell outside both, then the slime takes its cells around the landing
// cell.
class KingSlimePushModule : public BaseEffectModule {
  public:
    // How far a pushed character may be sent, in rings of cells.
    static constexpr int kPushSearchRange = 5;

    void Execute(const EffectContext& context) const override;
};
