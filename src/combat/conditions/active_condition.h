#pragma once

#include <memory>

#include "combat/conditions/condition_data.h"
#include "combat/stats/stat_source.h"
#include "engine/core/object.h"

class AttributeSystem;
class IConditionOwner;
class IDamageable;

// One condition on one character, from one owner, at one grade.
class ActiveCondition {
  public:
    // `ownerCharacter` is the stats of the character that applied it (its Attack sets damage
    // over time); it may be null or go away later. The tick interval and the length are
    // fixed here: a damage over time with maxTicks above 0 lasts that many intervals,
    // anything else its data's duration.
    ActiveCondition(std::shared_ptr<const ConditionData> data, AttributeSystem* ownerCharacter,
                    const IConditionOwner* owner, int grade);

    // Counts down by `deltaTime` (unless it lasts forever); a damage over time whose interval
    // has passed in game time deals one hit to `bearer`.
    void Tick(float deltaTime, IDamageable* bearer);
    bool IsFinished() const { return remainingDuration_ <= 0; }

    // A Time-tagged condition's interval is its own per-grade value (its tickFrequency
    // beyond the table); otherwise the owner may decide it; otherwise tickFrequency.
    float GetTickFrequency(const IConditionOwner* owner) const;
    // The hit of one tick: the applier's Attack times the per-grade value, rounded half to
    // even; 0 when the applier is gone or the grade is outside the table (warned once).
    int TickDamage();

    const ConditionData& Data() const { return *data_; }
    const std::shared_ptr<const ConditionData>& DataPtr() const { return data_; }
    StatSource Owner() const { return owner_; }
    AttributeSystem* OwnerCharacter() const { return ownerCharacter_.get(); }
    bool KeepsStatModifierAfterExpiry() const { return keepsModifier_; }
    float RemainingDuration() const { return remainingDuration_; }
    void SetRemainingDuration(float seconds) { remainingDuration_ = seconds; }
    int Grade() const { return grade_; }
    void SetGrade(int grade) { grade_ = grade; }
    float tickFrequency() const { return tickFrequency_; }

  private:
    std::shared_ptr<const ConditionData> data_;
    StatSource owner_;
    engine::Ref<AttributeSystem> ownerCharacter_;
    float remainingDuration_ = 0;
    // Game time of the last damage tick. Kept in double like the clock, so a long session
    // does not coarsen the interval test.
    double lastTickTime_ = 0;
    float tickFrequency_ = 0;
    int grade_ = 0;
    bool keepsModifier_ = false;
    bool warnedMissingGrade_ = false;
};
