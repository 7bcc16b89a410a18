/*
 * Turns an attacker's stats, an attack instance's summed bonuses and one optional launch bonus
 * into a whole damage amount and a critical flag. The bonuses are merged into a local copy, so a
 * launch's extra never alters the instance. The caller supplies the critical roll, so equal inputs
 * give equal results.
 */
#include "combat/attacks/damage_formula.h"

#include <algorithm>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_instance.h"
#include "combat/attacks/attack_modifier.h"
#include "combat/stats/stat_rounding.h"

namespace {

// The instance's sums with one launch's bonus added; a cooldown or range bonus of the launch
// changes nothing of one hit.
struct HitBonuses {
    float constDamage, percentDamage, constCriticalRate, constCriticalDamage, percentCriticalDamage;
};

HitBonuses BonusesOf(const AttackInstance& instance, const AttackModifier* extra) {
    HitBonuses b{instance.FinalConstDamageBonus, instance.FinalPercentDamageBonus,
                 instance.FinalConstCriticalRateBonus, instance.FinalConstCriticalDamageBonus,
                 instance.FinalPercentCriticalDamageBonus};
    if (!extra) return b;
    switch (extra->Type) {
        case BonusType::ConstDamage:
            b.constDamage += extra->Value;
            break;
        case BonusType::PercentDamage:
            b.percentDamage += extra->Value;
            break;
        case BonusType::ConstCriticalRate:
            b.constCriticalRate += extra->Value;
            break;
        case BonusType::ConstCriticalDamage:
            b.constCriticalDamage += extra->Value;
            break;
        case BonusType::PercentCriticalDamage:
            b.percentCriticalDamage += extra->Value;
            break;
        default:
            break;
    }
    return b;
}

}  // namespace

DamageRoll ComputeDamage(const AttackerStats& stats, const AttackInstance& instance, float roll,
                         const AttackModifier* extra) {
    const HitBonuses b = BonusesOf(instance, extra);
    // A negative or NaN attack counts as 0, while the constant bonus below still applies.
    float attack = std::max(0.0f, stats.attack);
    // Attack 10, rate 1.5, constant 5 and percent 0.2 give (15 + 5) x 1.2 = 24.
    float damage = (attack * instance.Data->damageRate + b.constDamage) * (1 + b.percentDamage);
    DamageRoll out;
    // The strict comparison means a total rate of 0 never crits, even on a roll of 0, and a rate
    // of 100 misses only a roll of exactly 100.
    out.critical = roll < stats.criticalRate + b.constCriticalRate;
    if (out.critical)
        damage *= (stats.criticalDamage + b.constCriticalDamage) * (1 + b.percentCriticalDamage);
    out.amount = ToIntSaturated(RoundHalfToEven(std::max(0.0f, damage)));
    return out;
}
