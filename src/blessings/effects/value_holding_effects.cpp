/*
 * Copies the Power, Time, Chance and Scale values of two blessings into their fields, and for one
 * of them registers Power as a percent damage modifier on its attack data.
 */
#include "blessings/effects/value_holding_effects.h"

#include "combat/attacks/attack_modifier.h"
#include "combat/attacks/attack_system.h"

void ActiveSlimeNeutralizerEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Time, currentTime_);
    ReadValue(BlessTag::Chance, currentChance_);
    ReadValue(BlessTag::Scale, currentRange_);
    // Without a player, or with an attack system of another type, only the fields change. The
    // modifier is registered with this effect object as its first argument.
    if (Player* p = player())
        if (auto* attacks = dynamic_cast<AttackSystem*>(p->attackSystem()))
            attacks->RegisterAttackModifier(
                attackData_, AttackModifier(this, BonusType::PercentDamage, currentDamage_));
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
