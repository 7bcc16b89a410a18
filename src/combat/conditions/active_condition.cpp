/*
 * Runs one condition's countdown and, for damage over time, its periodic hits. The constructor
 * settles the tick interval and then the length, which may depend on it. Tick advances the
 * countdown by the frame's delta but times hits against the game clock, and asks TickDamage for
 * the amount at each hit, so a change in the applier's Attack shows from the next hit on.
 */
#include "combat/conditions/active_condition.h"

#include <cmath>

#include "combat/conditions/condition_owner.h"
#include "world/damage/i_damageable.h"
#include "combat/stats/attribute_system.h"
#include "combat/stats/stat_rounding.h"
#include "engine/core/time.h"
#include "engine/util/log.h"

ActiveCondition::ActiveCondition(std::shared_ptr<const ConditionData> data,
                                 AttributeSystem* ownerCharacter, const IConditionOwner* owner,
                                 int grade)
    : data_(std::move(data)),
      owner_(owner),
      ownerCharacter_(ownerCharacter),
      grade_(grade),
      keepsModifier_(owner && owner->KeepsStatModifiersAfterExpiry()) {
    // Has to come before the length, which may be built from it: an interval of 0.5 with maxTicks
    // 4 lasts 2 seconds.
    tickFrequency_ = GetTickFrequency(owner);
    if (data_->behaviorType == EffectBehaviorType::DamageOverTime && data_->maxTicks > 0)
        remainingDuration_ = tickFrequency_ * static_cast<float>(data_->maxTicks);
    else
        remainingDuration_ = data_->duration;
}

float ActiveCondition::GetTickFrequency(const IConditionOwner* owner) const {
    if (data_->possibleTag == BlessTag::Time)
        return data_->ValueAtGrade(grade_).value_or(data_->tickFrequency);
    if (owner)
        if (std::optional<float> fromOwner = owner->TickFrequencyFor(*data_)) return *fromOwner;
    return data_->tickFrequency;
}

void ActiveCondition::Tick(float deltaTime, IDamageable* bearer) {
    if (!(std::isinf(remainingDuration_) && remainingDuration_ > 0))
        remainingDuration_ -= deltaTime;
    if (data_->behaviorType != EffectBehaviorType::DamageOverTime) return;
    double now = engine::Time::time();
    if (!(now > lastTickTime_ + static_cast<double>(tickFrequency_))) return;
    // Set to the current time, not moved on by one interval, so a frame longer than several
    // intervals still deals a single hit.
    lastTickTime_ = now;
    DamageInfo hit;
    hit.DamageAmount = TickDamage();
    if (bearer) bearer->TakeDamage(hit);
}

int ActiveCondition::TickDamage() {
    AttributeSystem* applier = ownerCharacter_.get();
    if (!applier) return 0;
    std::optional<float> value = data_->ValueAtGrade(grade_);
    if (!value) {
        if (!warnedMissingGrade_) {
            warnedMissingGrade_ = true;
            engine::Log::Warning("[ConditionHandler] '", data_->name, "' has no value for grade ",
                                 grade_, " (valuesByGrade holds ", data_->valuesByGrade.size(),
                                 "); its damage over time deals 0.");
        }
        return 0;
    }
    // Ties go to the even number: Attack 5 times 0.5 is 2.5 and deals 2, Attack 7 times 0.5 is 3.5
    // and deals 4.
    return ToIntSaturated(RoundHalfToEven(applier->GetCalculateStat(StatType::Attack) * *value));
}
