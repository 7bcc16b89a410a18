#pragma once

class AttackInstance;
struct AttackModifier;

// The owner's stats as one hit reads them.
struct AttackerStats {
    float attack = 0;
    float criticalRate = 0;    // percent
    float criticalDamage = 0;  // multiplier
};

struct DamageRoll {
    int amount = 0;
    bool critical = false;
};

// One hit's damage:
//   damage = (max(0, attack) x damageRate + const bonus) x (1 + percent bonus)
//   critical when roll < critical rate + rate bonus, then
//   damage x= (critical damage + const bonus) x (1 + percent bonus)
// and the amount is max(0, damage) rounded to the nearest integer, halves to even.
// `roll` is the critical roll, a float in 0..100 with both ends reachable. `extra` (may be
// null) is one launch's own bonus, summed into the instance's bonus of its kind.
DamageRoll ComputeDamage(const AttackerStats& stats, const AttackInstance& instance, float roll,
                         const AttackModifier* extra = nullptr);
