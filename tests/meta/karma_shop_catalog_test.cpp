/*
 * Checks the level prices of PermanentEntry in its three pricing modes and the reading of stat ids
 * from text. Costs collects the prices from level 0 upward so that a whole price list is compared
 * at once, while the range test asks CostAtLevel directly at extreme levels. The tests share no
 * state; each builds its own entries.
 */
#include "meta/karma/karma_shop_catalog.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

std::vector<int> Costs(const PermanentEntry& entry, int levels) {
    std::vector<int> costs;
    for (int level = 0; level < levels; ++level)
        costs.push_back(entry.CostAtLevel(level));
    return costs;
}

TEST(KarmaShopCatalogTest, EachPricingModeGivesItsCostsPerLevel) {
    PermanentEntry exponential;
    exponential.baseCost = 6;
    exponential.costGrowth = 1.25f;
    // 6 x 1.25 = 7.5 gives 8, and 6 x 1.25^2 = 9.375 gives 9. Each level is rounded from the exact
    // power; going on from the rounded 8 would give 10.
    EXPECT_EQ(Costs(exponential, 5), (std::vector<int>{6, 8, 9, 12, 15}));

    PermanentEntry defaults;
    EXPECT_EQ(Costs(defaults, 8), (std::vector<int>{50, 62, 78, 98, 122, 153, 191, 238}))
        << "62.5 rounds to the even 62";

    PermanentEntry linear;
    linear.pricing = PricingMode::Linear;
    linear.baseCost = 3;
    linear.linearStep = -2;
    // 3 + 2 x (-2) = -1 is raised to 0, so a falling price ends at free.
    EXPECT_EQ(Costs(linear, 4), (std::vector<int>{3, 1, 0, 0}));

    PermanentEntry array;
    array.pricing = PricingMode::Array;
    array.levelCosts = {4, -1, 7};
    array.maxLevel = 50;
    EXPECT_EQ(Costs(array, 4), (std::vector<int>{4, 0, 7, 0}));
    EXPECT_EQ(array.ComputedMaxLevel(), 3) << "the cost list bounds the levels, not maxLevel";
    array.levelCosts.clear();
    EXPECT_EQ(array.ComputedMaxLevel(), 0);
}

TEST(KarmaShopCatalogTest, CostsSaturateAtTheIntRangeAndNeverTurnNegative) {
    PermanentEntry exponential;
    exponential.baseCost = 1000;
    exponential.costGrowth = 10;
    EXPECT_EQ(exponential.CostAtLevel(6), 1'000'000'000);
    EXPECT_EQ(exponential.CostAtLevel(7), INT_MAX);
    EXPECT_EQ(exponential.CostAtLevel(400), INT_MAX) << "an infinite power saturates too";

    PermanentEntry linear;
    linear.pricing = PricingMode::Linear;
    linear.baseCost = INT_MAX;
    linear.linearStep = INT_MAX;
    // INT_MAX + INT_MAX x INT_MAX does not fit an int, so the sum must not be formed in int before
    // it is clamped.
    EXPECT_EQ(linear.CostAtLevel(INT_MAX), INT_MAX);
    linear.linearStep = INT_MIN;
    EXPECT_EQ(linear.CostAtLevel(3), 0);
}

TEST(KarmaShopCatalogTest, StatIdsReadByNameIgnoringCaseOrByNumber) {
    EXPECT_EQ(ParseStatId("hp"), StatType::Hp);
    EXPECT_EQ(ParseStatId("CRITICALRATE"), StatType::CriticalRate);
    EXPECT_EQ(ParseStatId("3"), StatType::Attack);
    EXPECT_EQ(ParseStatId("10"), std::nullopt);
    EXPECT_EQ(ParseStatId("-1"), std::nullopt);
    EXPECT_EQ(ParseStatId("Luck"), std::nullopt);
    EXPECT_EQ(ParseStatId(""), std::nullopt);
}

}  // namespace
