/*
 * Checks how a blessing instance rolls its tag, counts grades and picks a tick interval, and how a
 * buff writes out its grade values. The roll tests install a scripted random source before they
 * construct the instance, because the draw happens in the constructor. The grade tests replace the
 * rolled tag through RestoreSavedState, so their results don't depend on chance.
 */
#include <gtest/gtest.h>

#include "engine/util/random.h"
#include "tests/blessings/bless/bless_fixture.h"

namespace {

using bless_testing::MakeBless;
using bless_testing::Values;

TEST(BlessInstanceTest, TagRollWeighsConditionsThatNameATagTwice) {
    auto asset = MakeBless(1, "DoubleAxeBuff",
                           {Values(BlessTag::Chance, {1}), Values(BlessTag::Chance, {1}),
                            Values(BlessTag::Scale, {1})});
    struct Case {
        float draw;  // the index drawn is floor(draw * 3)
        BlessTag tag;
    };
    // The three conditions give the indexes 0, 1 and 2: 0.1 * 3 = 0.3 picks the first Chance, 0.5
    // * 3 = 1.5 the second, 0.9 * 3 = 2.7 Scale. Chance therefore wins two draws in three.
    const Case cases[] = {
        {0.1f, BlessTag::Chance}, {0.5f, BlessTag::Chance}, {0.9f, BlessTag::Scale}};
    for (const Case& c : cases) {
        auto source = engine::ScriptedRandomSource::FromValues({c.draw});
        engine::ScopedRandomSource scope(source);
        BlessInstance instance(asset, 1);
        EXPECT_EQ(instance.ActiveTags(), std::set<BlessTag>{c.tag}) << c.draw;
        EXPECT_EQ(source.Draws(), 1u) << "no Oblivion draw at a chance of 0";
    }
}

TEST(BlessInstanceTest, OblivionAtFullChanceForEveryDrawBelowOne) {
    // The last argument is the Oblivion chance in percent. The comparison is strict, so even at
    // 100 a draw of exactly 1.0 misses and the instance falls back to its one condition, Power.
    auto asset = MakeBless(1, "DoubleAxeBuff", {Values(BlessTag::Power, {1})}, 100);
    struct Case {
        float draw;
        bool oblivion;
    };
    for (const Case& c : {Case{0.999f, true}, Case{1.0f, false}}) {
        auto source = engine::ScriptedRandomSource::FromValues({c.draw});
        engine::ScopedRandomSource scope(source);
        BlessInstance instance(asset, 1);
        EXPECT_EQ(instance.ActiveTags(),
                  std::set<BlessTag>{c.oblivion ? BlessTag::Oblivion : BlessTag::Power})
            << c.draw;
    }
}

TEST(BlessInstanceTest, GradesCountOnlyForHeldTagsAndUpgradesNotify) {
    auto asset = MakeBless(1, "DoubleAxeBuff", {Values(BlessTag::Power, {1})});
    BlessInstance instance(asset, 1);
    // The saved grade of 1 is the base: two bonuses raise Power to 3, and the reset, which doesn't
    // notify, returns it to 1. Time isn't held and reads just the base.
    instance.RestoreSavedState(1, {BlessTag::Power}, 0);
    int notified = 0;
    auto id = instance.OnGradeUpgraded.Add([&] { ++notified; });
    instance.AddBonusGradeForTag(BlessTag::Time, 1);  // refused: not held
    EXPECT_EQ(notified, 0);
    instance.AddBonusGradeForTag(BlessTag::Power, 1);
    instance.AddBonusGradeForTag(BlessTag::Power, 1);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(instance.GetGradeForTag(BlessTag::Power), 3);
    EXPECT_EQ(instance.GetGradeForTag(BlessTag::Time), 1);
    instance.ResetAllBonusGrades();
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(instance.GetGradeForTag(BlessTag::Power), 1);
    instance.OnGradeUpgraded.Remove(id);
}

TEST(BlessInstanceTest, TimeConditionOfTheBuffGivesTheTickInterval) {
    auto asset = MakeBless(1, "DoubleAxeBuff",
                           {Values(BlessTag::Power, {1}), Values(BlessTag::Time, {0.5f, 0.4f})});
    BlessInstance instance(asset, 1);
    // Grade 0 selects 0.5 and the bonus moves the index to 0.4; the condition passed in is left at
    // its defaults.
    instance.RestoreSavedState(0, {BlessTag::Time}, 0);
    ConditionData burn;
    EXPECT_EQ(instance.TickFrequencyFor(burn), 0.5f);
    instance.AddBonusGradeForTag(BlessTag::Time, 1);
    EXPECT_EQ(instance.TickFrequencyFor(burn), 0.4f);
    EXPECT_TRUE(instance.KeepsStatModifiersAfterExpiry());
}

TEST(BlessBuffTest, FormatGradeValuesMarksTheCurrentGrade) {
    struct Case {
        std::vector<float> values;
        int grade;
        const char* text;
    };
    // The grade is a zero-based index: 2 marks the third value, while 5 lies past the end and
    // marks nothing.
    const Case cases[] = {
        {{0.5f, 1.25f, 4}, 2, "0.5 / 1.25 / <b>4</b>"},
        {{1, 2, 3}, 1, "1 / <b>2</b> / 3"},
        {{1, 2, 3}, 5, "1 / 2 / 3"},
        {{}, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlessBuff::FormatGradeValues(c.values, c.grade, "b"), c.text);
}

}  // namespace
