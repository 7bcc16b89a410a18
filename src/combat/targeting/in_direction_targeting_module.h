#pragma once

#include "combat/targeting/base_targeting_module.h"

// Positions on either side of the target along the targeting direction: target - direction
// with isInDirection, then target + direction with isBackInDirection. A position result even
// when both flags are off (then with no positions); no result only without a target.
class TargetInDirectionTargetingModule final : public BaseTargetingModule {
  public:
    bool isInDirection = false;
    bool isBackInDirection = false;

    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override;
    void ReadFields(RecordReader& reader) override;
};
