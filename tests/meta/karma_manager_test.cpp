/*
 * Checks the karma manager: earning and spending points, buying permanents and one-run grants, and
 * handing both to the game. Points in the run record are the source of truth and the grade is
 * derived from them, so spending grades really lowers points. Purchases take grades from the run
 * record, store the result in the meta record and write the save at once. The fixture supplies the
 * save, the catalog, a fake item store and a list of raised events; after a change to the catalog
 * a test calls Reindex before the manager uses it.
 */
#include "meta/karma/karma_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/meta/karma_test_support.h"

namespace {

using karma_test::Grant;
using karma_test::KarmaManagerTest;
using karma_test::Permanent;

TEST_F(KarmaManagerTest, TheRunMirrorsPointsGiveTheGradeRemainderRequirementAndFill) {
    struct Case {
        int points;
        int grade;
        int remainder;
        int requirement;
        float fill;
    };
    // The fill is the remainder over the requirement of the current grade: 7 / 8 = 0.875. 1015
    // points are 15 for the listed grades plus 1000 for one more, so grade 5 starts empty.
    for (const Case& c : {Case{14, 3, 7, 8, 0.875f}, Case{1012, 4, 997, 1000, 0.997f},
                          Case{1015, 5, 0, 1000, 0.0f}, Case{0, 0, 0, 5, 0.0f}}) {
        SCOPED_TRACE(c.points);
        SetPoints(c.points);
        EXPECT_EQ(karma.CurrentKarmaPoints(), c.points);
        EXPECT_EQ(karma.CurrentKarmaGrade(), c.grade);
        EXPECT_EQ(run().karmaGrade, c.grade);
        EXPECT_EQ(karma.CurrentRemainderPoints(), c.remainder);
        EXPECT_EQ(karma.CurrentGradeRequirement(), c.requirement);
        EXPECT_FLOAT_EQ(karma.CurrentFill01(), c.fill);
    }
}

TEST_F(KarmaManagerTest, SpendingGradesDropsThePointsToTheNewGradesThreshold) {
    SetPoints(14);
    // Grade 2 starts at 5 + 1 = 6 points, so dropping from 14 costs 8: the remainder of 7 is lost
    // along with the 1 point that grade 3 took.
    EXPECT_EQ(karma.PointsCostToDropGrades(1), 8);
    EXPECT_TRUE(karma.TrySpendKarmaGrades(1, false, true));
    EXPECT_EQ(run().karmaPoints, 6);
    EXPECT_EQ(run().karmaGrade, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"karma 6"}));

    // Cleared so that the check below proves that neither a free spend nor a refused one raises an
    // event.
    events.clear();
    EXPECT_TRUE(karma.TrySpendKarmaGrades(0, false, true)) << "nothing to pay";
    EXPECT_FALSE(karma.TrySpendKarmaGrades(3, false, true)) << "more grades than held";
    EXPECT_EQ(run().karmaPoints, 6);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(karma.TrySpendKarmaPoints(7, false, true));
    EXPECT_TRUE(karma.TrySpendKarmaPoints(2, false, true));
    EXPECT_EQ(run().karmaGrade, 0) << "4 points are short of the first grade's 5";
}

TEST_F(KarmaManagerTest, AddingPointsSaturatesAndIgnoresNothingOrLess) {
    // One below the limit, so adding 10 would overflow an int; the points have to stop at INT_MAX.
    SetPoints(INT_MAX - 1);
    karma.AddKarmaPoints(10, false, true);
    EXPECT_EQ(run().karmaPoints, INT_MAX);
    EXPECT_EQ(run().karmaGrade, karma.ComputeGradeFromPoints(INT_MAX).grade);
    events.clear();
    karma.AddKarmaPoints(0, false, true);
    karma.AddKarmaPoints(-5, false, true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(run().karmaPoints, INT_MAX);
}

TEST_F(KarmaManagerTest, AStoredGradeIsRecomputedFromThePointsAndNeverReadBelowZero) {
    // Written straight into the record, past the manager, as a save whose grade does not fit its
    // points: 14 points are grade 3, not 9.
    run().karmaPoints = 14;
    run().karmaGrade = 9;
    EXPECT_EQ(karma.CurrentKarmaGrade(), 9) << "as loaded, until normalized";
    karma.Initialize(true, true);
    EXPECT_EQ(run().karmaGrade, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"karma 14"}));
    EXPECT_FALSE(karma.TrySpendKarmaGrades(4, false, false)) << "the grades it never had";

    // A negative stored grade reads as 0, so the requirement is that of the first grade.
    run().karmaGrade = -5;
    EXPECT_EQ(karma.CurrentKarmaGrade(), 0);
    EXPECT_EQ(karma.CurrentGradeRequirement(), 5);
    EXPECT_FALSE(karma.CanAffordGrades(1));
}

TEST_F(KarmaManagerTest, AnEmptyLadderIsRefusedWithItsErrorAndTheDefaultStays) {
    // A second manager is used because it still has its default ladder, which the refused table
    // must not replace.
    KarmaManager& fresh = runtime.CreateGameObject("Other").AddComponent<KarmaManager>();
    fresh.SetGradeTable(KarmaGradeTable{{}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[Karma] KarmaGradeTable이 비어있습니다. SO를 지정하세요."));
    EXPECT_EQ(fresh.gradeTable().requirements, KarmaGradeTable{}.requirements);
    // On the default ladder 29 points pay the first 10, and the 19 left are short of the next 20.
    EXPECT_EQ(fresh.ComputeGradeFromPoints(29).grade, 1);
}

TEST_F(KarmaManagerTest, ExponentialAndLinearEntriesChargeTheirCostsLevelByLevel) {
    auto exponential = Permanent("Vigour", "Hp");
    // The costs are 6 times 1.25 to the power of the level, rounded to the nearest grade: 6, 7.5,
    // 9.375, 11.72 and 14.65 become 6, 8, 9, 12 and 15.
    exponential->baseCost = 6;
    exponential->costGrowth = 1.25f;
    auto linear = Permanent("Edge", "Attack");
    linear->pricing = PricingMode::Linear;
    linear->baseCost = 3;
    // The step is negative, so the cost falls from 3 to 1 and would then be -1 and -3; both are
    // held at 0.
    linear->linearStep = -2;
    catalog->permanents = {exponential, linear};
    Reindex();

    // Comes to grade 103, more than the 54 grades that all purchases here cost together.
    SetPoints(100'000);
    std::vector<int> paid;
    for (int i = 0; i < 5; ++i) {
        const int before = karma.CurrentKarmaGrade();
        // Ids are matched without regard to case: the entry is "Vigour", and the level is read
        // back as "VIGOUR".
        ASSERT_TRUE(karma.TryBuyPermanent("vigour"));
        paid.push_back(before - karma.CurrentKarmaGrade());
    }
    EXPECT_EQ(paid, (std::vector<int>{6, 8, 9, 12, 15}));
    EXPECT_EQ(karma.GetPermLevel("VIGOUR"), 5);

    paid.clear();
    for (int i = 0; i < 4; ++i) {
        const int before = karma.CurrentKarmaGrade();
        ASSERT_TRUE(karma.TryBuyPermanent("Edge"));
        paid.push_back(before - karma.CurrentKarmaGrade());
    }
    EXPECT_EQ(paid, (std::vector<int>{3, 1, 0, 0})) << "a cost of 0 is bought free";
}

TEST_F(KarmaManagerTest, APurchaseRaisesTheKarmaChangeThenThePermanentThenTheShopEvent) {
    catalog->permanents = {Permanent("Vigour", "Hp")};
    catalog->permanents[0]->baseCost = 1;
    Reindex();
    karma.OnPermanentKarmaChanged().Add([this] { events.push_back("permanent"); });
    karma.OnShopStateChanged.Add([this] { events.push_back("shop"); });
    // The handlers are already attached, yet the expected list begins with the purchase: setting
    // the points adds no event of its own.
    SetPoints(14);
    ASSERT_TRUE(karma.TryBuyPermanent("Vigour"));
    EXPECT_EQ(events, (std::vector<std::string>{"karma 6", "permanent", "shop"}));
    EXPECT_EQ(writeFrames.size(), 1u) << "written at once";
    // Reads the file back instead of the records in memory, so the level must really have reached
    // the disk.
    const GameSaveData written = ReadBackSaveFile();
    EXPECT_EQ(written.meta.permanentLevels, (std::vector<PermLevelKarmaValue>{{"Vigour", 1}}));
}

TEST_F(KarmaManagerTest, AGrantPurchaseSavesTheSpentGradesWithItAtOnce) {
    catalog->grants = {Grant("Key", 2, 3)};
    Reindex();
    SetPoints(14);
    // -1 leaves the entry's own amount and price in force. The price of 2 takes grade 3 down to
    // grade 1, which starts at 5 points, the number the save must hold.
    ASSERT_TRUE(karma.TryBuyGrant("key", -1, -1));
    EXPECT_EQ(meta().pendingGrants, (std::vector<OneRunGrantSave>{{"key", 3}}));
    EXPECT_EQ(writeFrames.size(), 1u) << "written at once";
    const GameSaveData written = ReadBackSaveFile();
    EXPECT_EQ(written.meta.pendingGrants, meta().pendingGrants);
    EXPECT_EQ(written.meta.runtimeKarmaPoints, 5) << "the grades spent are gone from the save";

    EXPECT_TRUE(karma.TryBuyGrant("Key", 0, 0)) << "a price override of 0 is free";
    // An amount of 0 is stored as it was given.
    EXPECT_EQ(meta().pendingGrants.back(), (OneRunGrantSave{"Key", 0}));
    EXPECT_FALSE(karma.TryBuyGrant("Key", -1, 50));
    // Fails although nothing would have to be paid, because the catalog has no such grant.
    EXPECT_FALSE(karma.TryBuyGrant("Lantern", -1, 0));
}

TEST_F(KarmaManagerTest, FlatAndPercentValuesAndTwoEntriesOnOneStatAllReachIt) {
    auto might = Permanent("Might", "Attack");
    might->perLevelFlat = 1;
    might->perLevelPercent = 0.5f;
    auto edge = Permanent("Edge", "attack");
    edge->perLevelFlat = 3;
    auto lost = Permanent("Luck", "Luck");
    lost->perLevelFlat = 100;
    catalog->permanents = {might, edge, lost};
    Reindex();
    // The levels are stored under ids in mixed case, and "Gone" has no entry in the catalog.
    // Neither may keep the other levels from being applied.
    meta().permanentLevels = {{"might", 2}, {"EDGE", 1}, {"Luck", 3}, {"Gone", 4}};

    AttributeSystem& stats = runtime.CreateGameObject("Hero").AddComponent<AttributeSystem>();
    karma_test::TenEverywhere base;
    stats.Initialize(base);
    // (1 + 2 x 0.5) x (10 + 2 x 1 + 3)
    EXPECT_FLOAT_EQ(stats.GetCalculateStat(StatType::Attack), 30);
    EXPECT_FLOAT_EQ(stats.GetCalculateStat(StatType::Hp), 10) << "an unknown stat raises nothing";
    // The value was already 30 before this call, since the stats pick up the upgrades when
    // initialized. Applying again has to replace the earlier modifiers, not add to them.
    karma.ApplyPermanentUpgradesTo(&stats);
    karma.ApplyPermanentUpgradesTo(&stats);
    EXPECT_FLOAT_EQ(stats.GetCalculateStat(StatType::Attack), 30) << "applied twice, once";
    // Two come from Might, one flat and one percent, and one from Edge.
    EXPECT_EQ(stats.Modifiers(StatType::Attack).size(), 3u);

    // The level is changed in the record without the manager noticing, so the event has to be
    // raised by hand. Without Might, 10 + 3 = 13 is left.
    meta().permanentLevels[0].level = 0;
    karma.OnPermanentKarmaChanged().Invoke();
    EXPECT_FLOAT_EQ(stats.GetCalculateStat(StatType::Attack), 13) << "the stats follow the event";
}

TEST_F(KarmaManagerTest, AnEntryThatNamesNoStatIsWarnedOnceNeverOfferedNorSold) {
    catalog->permanents = {Permanent("Luck", "Luck"), Permanent("Stat11", "11"),
                           Permanent("Vigour", "Hp")};
    catalog->permanents[2]->baseCost = 0;
    Reindex();
    // The second indexing is there to show that a warning already given is not repeated.
    Reindex();
    size_t unknown = 0;
    for (const engine::LogEntry& entry : log.Entries())
        unknown += entry.message.find("Unknown StatType") != std::string::npos;
    EXPECT_EQ(unknown, 2u) << "once per entry, not at every indexing";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[Karma] Unknown StatType 'Luck' for permanent 'Luck'."));
    std::vector<const PermanentEntry*> visible = karma.GetVisiblePermanentsForShop();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0]->id, "Vigour");
    SetPoints(1015);
    EXPECT_FALSE(karma.TryBuyPermanent("Luck"));
    EXPECT_FALSE(karma.TryBuyPermanent("Stat11"));
    // Unchanged points show that the refusal comes before any grades are taken.
    EXPECT_EQ(run().karmaPoints, 1015);
    EXPECT_TRUE(meta().permanentLevels.empty());
}

TEST_F(KarmaManagerTest, ArrayPricingEndsAfterItsLastCostAndWithoutCostsIsNeverSold) {
    auto steps = Permanent("Steps", "Range");
    steps->pricing = PricingMode::Array;
    steps->levelCosts = {1, 2};
    // The list of costs is the real limit here: two costs allow two levels, whatever maxLevel
    // says.
    steps->maxLevel = 50;
    auto bare = Permanent("Bare", "Range");
    bare->pricing = PricingMode::Array;
    catalog->permanents = {steps, bare};
    Reindex();
    SetPoints(1015);
    // With no costs the entry counts as maxed from level 0 on.
    EXPECT_TRUE(karma.IsPermanentMaxed("Bare"));
    EXPECT_FALSE(karma.TryBuyPermanent("Bare"));
    ASSERT_TRUE(karma.TryBuyPermanent("Steps"));
    ASSERT_TRUE(karma.TryBuyPermanent("Steps"));
    // Grade 5 less the costs 1 and 2.
    EXPECT_EQ(karma.CurrentKarmaGrade(), 2);
    EXPECT_TRUE(karma.IsPermanentMaxed("Steps"));
    // A maxed entry reports 0, the same number as a free level, so buying has to test for the
    // maximum and not rely on the cost.
    EXPECT_EQ(karma.GetNextCost("Steps"), 0);
    EXPECT_FALSE(karma.TryBuyPermanent("Steps")) << "no free levels past the list";
    EXPECT_TRUE(karma.GetVisiblePermanentsForShop().empty());
    EXPECT_EQ(karma.GetPermLevel("Steps"), 2);
}

TEST_F(KarmaManagerTest, PendingGrantsGoToTheirHandlersOnceAndAnUnknownOneOnlyWarns) {
    // Ids again differ in case from the handlers' names. Gold with a stored amount of 0 is still
    // paid out as 1, and the shield amount is added to the 1 the player already has.
    meta().pendingGrants = {{"key", 2}, {"GOLD", 0}, {"Lantern", 4}, {"shield", 3}};
    run().player1.shield = 1;
    karma.ConsumePendingGrantsAtRunStart();
    EXPECT_EQ(items.added, (std::vector<std::string>{"keys 2", "gold 1"}));
    EXPECT_EQ(run().player1.shield, 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Karma] No grant handler for 'Lantern'."));
    // The unknown grant is dropped with the rest, so it does not warn again at the next run.
    EXPECT_TRUE(meta().pendingGrants.empty());
    karma.ConsumePendingGrantsAtRunStart();
    EXPECT_EQ(items.added.size(), 2u) << "consumed once";
}

// Without a save manager there is no run mirror and no meta record to store a purchase in.
TEST(KarmaWithoutASaveTest, SpendingAndBuyingFailAndChangeNothing) {
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    KarmaManager& karma = runtime.CreateGameObject("KarmaManager").AddComponent<KarmaManager>();
    karma.shopCatalog = std::make_shared<KarmaShopCatalog>();
    // Both entries cost nothing, so the refusals below cannot come from the price but only from
    // having no record to write to.
    karma.shopCatalog->grants = {Grant("Gold", 0, 5)};
    karma.shopCatalog->permanents = {Permanent("Vigour", "Hp")};
    karma.shopCatalog->permanents[0]->baseCost = 0;
    karma.Initialize(true, true);
    EXPECT_EQ(karma.CurrentKarmaPoints(), 0);
    // Even zero grades cannot be afforded here, since there is no run record to pay from.
    EXPECT_FALSE(karma.CanAffordGrades(0));
    EXPECT_FALSE(karma.TrySpendKarmaGrades(1, false, true));
    EXPECT_FALSE(karma.TrySpendKarmaPoints(1, false, true));
    EXPECT_FALSE(karma.TryBuyGrant("Gold", -1, -1)) << "nowhere to keep it";
    EXPECT_FALSE(karma.TryBuyPermanent("Vigour"));
    // Nothing is expected of this call except that it returns with no records present.
    karma.ConsumePendingGrantsAtRunStart();
}

}  // namespace
