#pragma once

#include <cstdint>
#include <memory>

#include "combat/conditions/condition_owner.h"
#include "combat/execution/base_effect_module.h"

class ConditionData;

// Places a condition of `grade` on every character the effect's targeting finds, owned by
// the caster's character and by this asset; places found as positions get nothing. Being a
// shared attack asset, it removes nothing itself, so stat changes end with the condition.
//
//   { "type": "TargetApplyConditionEffect", "applyCondition": "Stun", "grade": 0 }
class TargetApplyConditionEffect final : public BaseEffectModule, public IConditionOwner {
  public:
    std::shared_ptr<const ConditionData> applyCondition;
    int32_t grade = 0;

    void Execute(const EffectContext& context) const override;
    void ReadFields(RecordReader& reader, ModuleReadContext& links) override;
    bool KeepsStatModifiersAfterExpiry() const override { return false; }
};
