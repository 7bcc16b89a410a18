/*
 * Keeps the cooldown stamp and the modifiers of one attack. Permanent modifiers are folded into
 * the Final sums whenever the list changes, so readers use plain floats and never walk the list.
 * One-time modifiers stay outside the sums and wait in their own list until a hit takes them out.
 */
#include "combat/attacks/attack_instance.h"

#include <algorithm>

#include "combat/attacks/attack_data.h"
#include "engine/core/time.h"

AttackInstance::AttackInstance(const AttackData& data)
    : Data(&data), LastAttackTime(engine::Time::time()) {}

void AttackInstance::AddModifier(AttackModifier enhancement) {
    attackModifiers.push_back(enhancement);
    CalculateFinalBonuses();
}

void AttackInstance::RemoveModifierBySource(const void* source) {
    size_t removed = std::erase_if(attackModifiers, [source](const AttackModifier& modifier) {
        return modifier.Source == source;
    });
    // With nothing removed the sums still match the list, so the rebuild is skipped.
    if (removed > 0) CalculateFinalBonuses();
}

void AttackInstance::AddOneTimeModifier(AttackModifier enhancement) {
    oneTimeActionModifiers.push_back(enhancement);
}

void AttackInstance::RemoveOneTimeModifier(const AttackModifier& modifier) {
    auto it = std::find(oneTimeActionModifiers.begin(), oneTimeActionModifiers.end(), modifier);
    if (it != oneTimeActionModifiers.end()) oneTimeActionModifiers.erase(it);
}

void AttackInstance::CalculateFinalBonuses() {
    // The sums are rebuilt from zero, not adjusted; without this reset a second call would count
    // every modifier twice.
    FinalConstDamageBonus = 0;
    FinalPercentDamageBonus = 0;
    FinalConstCriticalRateBonus = 0;
    FinalConstCriticalDamageBonus = 0;
    FinalPercentCriticalDamageBonus = 0;
    FinalConstRangeBonus = 0;
    FinalConstCooldownBonus = 0;
    FinalPercentCooldownBonus = 0;
    for (const AttackModifier& modifier : attackModifiers) {
        switch (modifier.Type) {
            case BonusType::ConstDamage:
                FinalConstDamageBonus += modifier.Value;
                break;
            case BonusType::PercentDamage:
                FinalPercentDamageBonus += modifier.Value;
                break;
            case BonusType::ConstCriticalRate:
                FinalConstCriticalRateBonus += modifier.Value;
                break;
            case BonusType::ConstCriticalDamage:
                FinalConstCriticalDamageBonus += modifier.Value;
                break;
            case BonusType::PercentCriticalDamage:
                FinalPercentCriticalDamageBonus += modifier.Value;
                break;
            case BonusType::Range:
                FinalConstRangeBonus += modifier.Value;
                break;
            case BonusType::Cooldown:
                FinalConstCooldownBonus += modifier.Value;
                break;
            // Kinds without a sum, such as DestroyWall, add nothing here.
            default:
                break;
        }
    }
}

void AttackInstance::StartAction() {
    IsActive = true;
    ActiveTime = engine::Time::time();
}

void AttackInstance::EndAction() {
    IsActive = false;
    ActiveTime = 0;
}

// The flat bonus comes off before the percentage: a cooldown of 5 with a flat bonus of 1 and a
// percent bonus of 0 gives 4 seconds.
float AttackInstance::CooldownSeconds() const {
    return (Data->cooldown - FinalConstCooldownBonus) * (1 - FinalPercentCooldownBonus);
}

bool AttackInstance::IsReady(double now) const {
    // With a stamp of 10 and a cooldown of 4, the attack is ready from 14 on, that moment
    // included.
    return now - LastAttackTime >= static_cast<double>(CooldownSeconds());
}
