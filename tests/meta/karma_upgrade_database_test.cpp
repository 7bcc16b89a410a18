/*
 * Checks how an upgrade definition prices its levels through an optional curve, and how the
 * database finds a definition by id.
 */
#include "meta/karma/karma_upgrade_database.h"

#include <gtest/gtest.h>

namespace {

TEST(KarmaUpgradeDataBaseTest, TheCostCurveScalesTheBaseCostAndNeverGoesBelowOnePercent) {
    KarmaUpgradeDataBase::UpgradeDef def;
    struct Case {
        std::optional<engine::AnimationCurve> curve;
        int level;
        int cost;
    };
    // The curve is read at the level and its value multiplies the default base cost of 10. For
    // Linear(0, 1, 10, 2) at level 5 that is 1 + 5 / 10 = 1.5, so 15.
    const Case cases[] = {
        {std::nullopt, 3, 10},
        {engine::AnimationCurve(), 3, 10},                   // no keys: a factor of 1
        {engine::AnimationCurve::Linear(0, 0, 1, 0), 1, 1},  // ceiling(0.01 x 10)
        {engine::AnimationCurve::Linear(0, 1, 10, 2), 5, 15},
        {engine::AnimationCurve::Linear(0, 1, 10, 2), 99, 20},  // the last key's value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        def.costCurve = c.curve;
        EXPECT_EQ(def.GetCostForLevel(c.level), c.cost);
    }
}

TEST(KarmaUpgradeDataBaseTest, DefinitionsAreFoundByTheirExactId) {
    KarmaUpgradeDataBase base;
    // The ids differ only in case, and one occurs twice with another stat, so the stat tells which
    // entry was returned.
    for (auto [id, stat] : {std::pair{"Hp", StatType::Hp}, std::pair{"hp", StatType::Energy},
                            std::pair{"Hp", StatType::Range}}) {
        KarmaUpgradeDataBase::UpgradeDef def;
        def.id = id;
        def.stat = stat;
        base.upgrades.push_back(def);
    }
    // Stops the test on a null result, because the next line dereferences it.
    ASSERT_NE(base.Get("hp"), nullptr);
    EXPECT_EQ(base.Get("hp")->stat, StatType::Energy);
    EXPECT_EQ(base.Get("Hp")->stat, StatType::Hp) << "the first of two";
    EXPECT_EQ(base.Get("HP"), nullptr);
}

}  // namespace
