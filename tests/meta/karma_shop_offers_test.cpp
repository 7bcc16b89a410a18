/*
 * Exercises the drawing and buying of shop offers against a real KarmaManager. The fixture fills
 * the shared catalog, re-indexes it and gives the player enough points, then each test draws with
 * GenerateOffers and looks at the slots. Purchases go through the karma manager, so their effects
 * are read back from the karma grade and the save. A catalog list that is changed later is
 * followed by Reindex and a new draw.
 */
#include "meta/karma/karma_shop_offers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/util/random.h"
#include "tests/meta/karma_test_support.h"

namespace {

using karma_test::Grant;
using karma_test::Permanent;

// A catalog of one maxed permanent, one that can still be bought, and two grants.
class KarmaShopOffersTest : public karma_test::KarmaManagerTest {
  protected:
    KarmaShopOffersTest() {
        auto maxed = Permanent("Maxed", "Hp");
        // One level is the limit, and the save below already holds level 1, which is what makes
        // this entry maxed.
        maxed->maxLevel = 1;
        auto open = Permanent("Open", "Attack");
        open->baseCost = 1;
        catalog->permanents = {maxed, open};
        catalog->grants = {Grant("Key", 1, 2), Grant("Gold", 1, 5)};
        // The base fixture initialized the manager with an empty catalog, so the new entries have
        // to be indexed.
        Reindex();
        meta().permanentLevels = {{"Maxed", 1}};
        // A fixed seed makes the draws the same on every run.
        engine::Random::InitState(5);
        // The ladder takes 5 + 1 + 1 + 8 = 15 points for four grades and 1000 for the fifth, so
        // 1015 is exactly grade 5.
        SetPoints(1015);
    }

    std::set<std::string> OfferIds() const {
        // A set drops repeated ids, so its size differs from the number of offers when one good is
        // drawn twice.
        std::set<std::string> ids;
        for (const auto& offer : offers.offers())
            ids.insert(offer.perm ? offer.perm->id : offer.grant->id);
        return ids;
    }

    KarmaShopOffers offers;
};

TEST_F(KarmaShopOffersTest, AMaxedPermanentIsLeftOutAndSlotsPastTheOffersHide) {
    // Removes Open, so that the maxed entry is the only permanent left and just the two grants can
    // be offered.
    catalog->permanents.erase(catalog->permanents.begin() + 1);
    Reindex();
    offers.GenerateOffers(karma, 3);
    EXPECT_EQ(OfferIds(), (std::set<std::string>{"Key", "Gold"}));
    EXPECT_TRUE(offers.IsSlotShown(1));
    EXPECT_FALSE(offers.IsSlotShown(2));

    offers.GenerateOffers(karma, 5);
    EXPECT_EQ(offers.offers().size(), 2u) << "never more offers than goods";
}

TEST_F(KarmaShopOffersTest, AtMostThreeDistinctOffersAreDrawn) {
    for (int draw = 0; draw < 8; ++draw) {
        // Three goods qualify here: Open, Key and Gold. Asking for four therefore fills slots 0 to
        // 2 and leaves slot 3 hidden.
        offers.GenerateOffers(karma, 4);
        EXPECT_EQ(offers.offers().size(), 3u);
        EXPECT_EQ(OfferIds().size(), 3u) << "no offer twice";
        EXPECT_FALSE(OfferIds().count("Maxed"));
        EXPECT_FALSE(offers.IsSlotShown(3));
    }
}

TEST_F(KarmaShopOffersTest, APurchaseKeepsTheOffersAndMarksItsSlotUntilAReroll) {
    offers.GenerateOffers(karma, 3);
    // The draw decides the slot, so it is searched for. Three offers from three goods must include
    // Open.
    int permanentSlot = -1;
    for (int i = 0; i < 3; ++i)
        if (offers.offers()[static_cast<size_t>(i)].perm) permanentSlot = i;
    ASSERT_GE(permanentSlot, 0);
    const std::set<std::string> before = OfferIds();
    const int grade = karma.CurrentKarmaGrade();
    ASSERT_TRUE(offers.Buy(karma, permanentSlot));
    EXPECT_EQ(karma.CurrentKarmaGrade(), grade - 1);
    EXPECT_EQ(OfferIds(), before) << "the shop event does not redraw the offers";
    EXPECT_TRUE(offers.IsPurchased(permanentSlot));
    EXPECT_EQ(offers.PriceOf(karma, permanentSlot), 0);
    EXPECT_FALSE(offers.IsBuyable(karma, permanentSlot));
    EXPECT_FALSE(offers.Buy(karma, permanentSlot)) << "a bought slot is not sold again";
    EXPECT_FALSE(offers.Buy(karma, 7));

    offers.GenerateOffers(karma, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(offers.IsPurchased(i)) << "a reroll clears the marks";
}

TEST_F(KarmaShopOffersTest, AGrantIsBoughtInItsDefaultQuantityAndAFailedPurchaseMarksNothing) {
    catalog->permanents.clear();
    // A cost of 2000 grades is far above the player's 5, yet the good is still offered; price does
    // not filter the draw.
    catalog->grants = {Grant("Key", 2000, 0)};
    Reindex();
    offers.GenerateOffers(karma, 3);
    ASSERT_EQ(offers.offers().size(), 1u);
    EXPECT_FALSE(offers.IsBuyable(karma, 0));
    EXPECT_FALSE(offers.Buy(karma, 0));
    EXPECT_FALSE(offers.IsPurchased(0));
    // No new draw follows: the offer refers to this same entry, so the purchase sees the changed
    // cost.
    catalog->grants[0]->cost = 1;
    ASSERT_TRUE(offers.Buy(karma, 0));
    // A default quantity of 0 is granted as 1.
    EXPECT_EQ(meta().pendingGrants, (std::vector<OneRunGrantSave>{{"Key", 1}}));
}

}  // namespace
