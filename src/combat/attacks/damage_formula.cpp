#include "combat/attacks/damage_formula.h"

#include <algorithm>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_instance.h"
#include "combat/stats/stat_rounding.h"

DamageRoll ComputeDamage(const AttackerStats& stats, const AttackInstance& instance, float roll) {
    float attack = std::max(0.0f, stats.attack);
    float damage = (attack * instance.Data->damageRate + instance.FinalConstDamageBonus) *
                   (1 + instance.FinalPercentDamageBonus);
    DamageRoll out;
    out.critical = roll < stats.criticalRate + instance.FinalConstCriticalRateBonus;
    if (out.critical)
        damage *= (stats.criticalDamage + instance.FinalConstCriticalDamageBonus) *
                  (1 + instance.FinalPercentCriticalDamageBonus);
    out.amount = ToIntSaturated(RoundHalfToEven(std::max(0.0f, damage)));
    return out;
}
