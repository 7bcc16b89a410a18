/*
 * Checks the damage arithmetic with fixed numbers, and the adding up of attack bonuses that feeds
 * it. The first test puts bonuses on an AttackInstance and hands ComputeDamage the attacker's
 * stats with a chosen roll, so the outcome does not depend on chance. The second leaves the
 * formula out and reads the instance's Final sums and list sizes directly.
 */
#include "combat/attacks/damage_formula.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_instance.h"

namespace {

TEST(DamageFormulaTest, DamageCriticalAndRounding) {
    struct Case {
        const char* what;
        float attack, damageRate;
        std::vector<AttackModifier> bonuses;
        // Rate and roll share a scale of points, and a hit is critical when the roll is strictly
        // below the rate: 49.9 passes a rate of 50.
        float criticalRate, criticalDamage, roll;
        int amount;
        bool critical;
    };
    int owner = 0;
    const void* blessing = &owner;
    const std::vector<Case> cases = {
        {"bonuses: (15 + 3) x 1.25 = 22.5 rounds to even",
         10,
         1.5f,
         {{blessing, BonusType::ConstDamage, 3}, {blessing, BonusType::PercentDamage, 0.25f}},
         0,
         1.5f,
         50,
         22,
         false},
        {"critical x1.5: 33.75",
         10,
         1.5f,
         {{blessing, BonusType::ConstDamage, 3}, {blessing, BonusType::PercentDamage, 0.25f}},
         100,
         1.5f,
         50,
         34,
         true},
        {"critical x1.5 x1.5: 50.625",
         10,
         1.5f,
         {{blessing, BonusType::ConstDamage, 3},
          {blessing, BonusType::PercentDamage, 0.25f},
          {blessing, BonusType::PercentCriticalDamage, 0.5f}},
         100,
         1.5f,
         50,
         51,
         true},
        {"3.5 rounds up to 4", 3.5f, 1, {}, 0, 1, 50, 4, false},
        {"2.5 rounds down to 2", 2.5f, 1, {}, 0, 1, 50, 2, false},
        {"a rate above 100 beats the top roll", 10, 1, {}, 100.5f, 2, 100, 20, true},
        {"a rate of 100 loses to the top roll", 10, 1, {}, 100, 2, 100, 10, false},
        {"a rate of 0 never", 10, 1, {}, 0, 2, 0, 10, false},
        {"a negative rate never", 10, 1, {}, -5, 2, 0, 10, false},
        {"rate bonus in points",
         10,
         1,
         {{blessing, BonusType::ConstCriticalRate, 50}},
         0,
         2,
         49.9f,
         20,
         true},
        {"critical damage bonus added to the multiplier",
         10,
         1,
         {{blessing, BonusType::ConstCriticalDamage, 0.5f}},
         100,
         1.5f,
         0,
         20,
         true},
        {"a negative attack counts as 0",
         -10,
         1,
         {{blessing, BonusType::ConstDamage, 2}},
         0,
         1,
         50,
         2,
         false},
        {"a negative total gives 0",
         0,
         1,
         {{blessing, BonusType::ConstDamage, -5}},
         100,
         2,
         0,
         0,
         true},
    };
    for (const Case& test : cases) {
        AttackData data;
        data.damageRate = test.damageRate;
        AttackInstance instance(data);
        for (const AttackModifier& bonus : test.bonuses)
            instance.AddModifier(bonus);
        // No CalculateFinalBonuses call comes before this, so the bonuses just added have to count
        // without one.
        DamageRoll roll = ComputeDamage({test.attack, test.criticalRate, test.criticalDamage},
                                        instance, test.roll);
        EXPECT_EQ(roll.amount, test.amount) << test.what;
        // The flag is checked apart from the amount because a critical hit can still do nothing:
        // in the last case (0 - 5) x 2 is raised to 0 while critical stays true.
        EXPECT_EQ(roll.critical, test.critical) << test.what;
    }
}

TEST(AttackInstanceTest, BonusesSumByKindFromThePermanentListOnly) {
    AttackData data;
    AttackInstance instance(data);
    int sourceA = 0, sourceB = 0;
    instance.AddModifier({&sourceA, BonusType::ConstDamage, 3});
    instance.AddModifier(
        {&sourceA, BonusType::ConstDamage, 2});  // same source and kind: both count
    instance.AddModifier({&sourceB, BonusType::PercentDamage, 0.25f});
    instance.AddModifier({&sourceB, BonusType::ConstCriticalRate, 10});
    instance.AddModifier({&sourceB, BonusType::ConstCriticalDamage, 0.2f});
    instance.AddModifier({&sourceB, BonusType::PercentCriticalDamage, 0.3f});
    instance.AddModifier({&sourceB, BonusType::Range, 1});
    instance.AddModifier({&sourceB, BonusType::Cooldown, 0.5f});
    // Kinds without a sum, and one-time kinds in the permanent list, change nothing.
    instance.AddModifier({&sourceB, BonusType::ConditionApplyChance, 7});
    instance.AddModifier({&sourceB, BonusType::SubAttackTriggerChance, 7});
    instance.AddModifier({&sourceB, BonusType::DestroyWall, 7});
    instance.AddModifier({&sourceB, BonusType::OnetimeCritical, 7});
    // A summed kind in the one-time list does nothing either.
    instance.AddOneTimeModifier({&sourceB, BonusType::ConstDamage, 100});
    instance.CalculateFinalBonuses();

    EXPECT_FLOAT_EQ(instance.FinalConstDamageBonus, 5);
    EXPECT_FLOAT_EQ(instance.FinalPercentDamageBonus, 0.25f);
    EXPECT_FLOAT_EQ(instance.FinalConstCriticalRateBonus, 10);
    EXPECT_FLOAT_EQ(instance.FinalConstCriticalDamageBonus, 0.2f);
    EXPECT_FLOAT_EQ(instance.FinalPercentCriticalDamageBonus, 0.3f);
    EXPECT_FLOAT_EQ(instance.FinalConstRangeBonus, 1);
    EXPECT_FLOAT_EQ(instance.FinalConstCooldownBonus, 0.5f);
    EXPECT_FLOAT_EQ(instance.FinalPercentCooldownBonus, 0);

    // Both entries of sourceA go, 3 and 2, and the sum falls from 5 to 0 with no further
    // CalculateFinalBonuses call.
    instance.RemoveModifierBySource(&sourceA);
    EXPECT_FLOAT_EQ(instance.FinalConstDamageBonus, 0);
    // Twelve permanent entries went in and two came out; the four that changed no sum are still
    // held and counted.
    EXPECT_EQ(instance.attackModifiers.size(), 10u);
    EXPECT_EQ(instance.oneTimeActionModifiers.size(), 1u);

    // One-time removal takes the first equal entry only.
    instance.AddOneTimeModifier({&sourceB, BonusType::ConstDamage, 100});
    // The argument is a newly built value, so the entry to remove is found by its content, not by
    // its address.
    instance.RemoveOneTimeModifier({&sourceB, BonusType::ConstDamage, 100});
    EXPECT_EQ(instance.oneTimeActionModifiers.size(), 1u);
}

}  // namespace
