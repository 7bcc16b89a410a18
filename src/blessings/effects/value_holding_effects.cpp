#include "blessings/effects/value_holding_effects.h"

void ActiveSlimeNeutralizerEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Time, currentTime_);
    ReadValue(BlessTag::Chance, currentChance_);
    ReadValue(BlessTag::Scale, currentRange_);
    // The attack modifier it would register waits for its attack data.
}

ActiveTumbsUpEffect::ActiveTumbsUpEffect(Player& player, const ConditionList& conditions,
                                         std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveTumbsUpEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Time, currentTime_);
    ReadValue(BlessTag::Chance, currentChance_);
    ReadValue(BlessTag::Scale, currentRange_);
}
