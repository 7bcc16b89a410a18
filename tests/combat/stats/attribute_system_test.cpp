/*
 * Pins down how a stat value is put together: base plus Const modifiers, times one plus the sum of
 * the Percent modifiers, then rounding for the counted stats. Modifiers are kept by stat and
 * source, so a second one from the same source replaces the first, and removal by source reaches
 * across stats. Adding a modifier only marks the values dirty; the next read recalculates and
 * raises the stats event that the fixture counts. Initialize drops earlier modifiers and then
 * takes the karma upgrades, if a provider is registered.
 */
#include "combat/stats/attribute_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/stats/character_data.h"
#include "combat/stats/karma_upgrades.h"
#include "core/services/game_services.h"
#include "tests/combat/support/combat_fixture.h"

namespace {

using combat_testing::CombatFixture;
using combat_testing::FixedBaseStats;

// Modifiers name their source by pointer, so what matters is that a, b and c are distinct objects;
// the id is not read here.
struct Owner {
    int id;
};

class AttributeSystemTest : public CombatFixture {
  protected:
    AttributeSystem& stats = runtime.CreateGameObject("hero").AddComponent<AttributeSystem>();
    int statsEvents = 0;
    engine::Subscription counter =
        engine::Subscription::Attach(events.OnStatsRecalculated, [this] { ++statsEvents; });
    Owner a{1}, b{2}, c{3};
};

TEST_F(AttributeSystemTest, CombinesModifiersPerSourceAndStat) {
    FixedBaseStats base;
    base.attack = 10;
    base.maxHp = 2;
    base.moveSpeed = 0.3f;
    stats.Initialize(base);

    stats.AddModifier(StatType::Attack, StatModifier(3, ModifierType::Const, &a));
    stats.AddModifier(StatType::Attack, StatModifier(0.5f, ModifierType::Percent, &b));
    stats.AddModifier(StatType::Attack, StatModifier(-0.2f, ModifierType::Percent, &c));
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 17);  // 1.3 x 13 = 16.9

    // A's Percent replaces its Const although the type differs.
    stats.AddModifier(StatType::Attack, StatModifier(0.1f, ModifierType::Percent, &a));
    // With the Const gone this is 10 x (1 + 0.1 + 0.5 - 0.2) = 14, and the list below still holds
    // three entries, not four.
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 14);
    EXPECT_EQ(stats.Modifiers(StatType::Attack).size(), 3u);

    // One source on other stats keeps its Attack modifier.
    stats.AddModifier(StatType::Hp, StatModifier(0.25f, ModifierType::Percent, &a));
    stats.AddModifier(StatType::MoveSpeed, StatModifier(-0.2f, ModifierType::Percent, &a));
    EXPECT_EQ(stats.GetCalculateStat(StatType::Hp), 3);  // 2.5 rounds up
    EXPECT_FLOAT_EQ(stats.GetCalculateStat(StatType::MoveSpeed), 0.24f);
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 14);

    // Stats made of modifiers only.
    stats.AddModifier(StatType::Cooldown, StatModifier(0.5f, ModifierType::Percent, &a));
    // Cooldown has no base value, so a percent scales zero, while the Const on Range gives the
    // percent something to act on: 2 x 1.5 = 3.
    EXPECT_EQ(stats.GetCalculateStat(StatType::Cooldown), 0);
    stats.AddModifier(StatType::Range, StatModifier(2, ModifierType::Const, &a));
    stats.AddModifier(StatType::Range, StatModifier(0.5f, ModifierType::Percent, &b));
    EXPECT_EQ(stats.GetCalculateStat(StatType::Range), 3);

    stats.RemoveAllModifiersFromSource(&a);
    EXPECT_EQ(stats.GetCalculateStat(StatType::Hp), 2);
    EXPECT_FLOAT_EQ(stats.GetCalculateStat(StatType::MoveSpeed), 0.3f);
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 13);  // 1.3 x 10
}

TEST_F(AttributeSystemTest, RoundsOnlyTheCountedStatsWithTheUpwardNudge) {
    struct Case {
        float base;
        float hp;         // rounded
        float moveSpeed;  // kept as computed
    };
    // Halves go up, not away from zero or to the even number: 2.5 gives 3, 16.5 gives 17 and -2.5
    // gives -2, where std::round would give -3. 2.49999 has to stay at 2, which keeps any nudge
    // before the rounding very small.
    const std::vector<Case> cases = {
        {7, 7, 7},          {2.5f, 3, 2.5f}, {16.5f, 17, 16.5f}, {2.49999f, 2, 2.49999f},
        {-2.5f, -2, -2.5f}, {3.5f, 4, 3.5f}, {0.4f, 0, 0.4f},
    };
    for (const Case& test : cases) {
        FixedBaseStats base;
        base.maxHp = test.base;
        base.moveSpeed = test.base;
        stats.Initialize(base);
        EXPECT_EQ(stats.GetCalculateStat(StatType::Hp), test.hp) << test.base;
        EXPECT_EQ(stats.GetCalculateStat(StatType::MoveSpeed), test.moveSpeed) << test.base;
    }
    // Nothing is clamped: a percent sum below -1 turns the value negative.
    FixedBaseStats base;
    base.attack = 10;
    stats.Initialize(base);
    stats.AddModifier(StatType::Attack, StatModifier(-1.5f, ModifierType::Percent, &a));
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), -5);
}

TEST_F(AttributeSystemTest, RaisesTheStatsEventOnlyWhereExpected) {
    stats.Initialize(FixedBaseStats{});
    // The read settles any recalculation left from Initialize, so the count starts from a clean
    // state.
    stats.GetCalculateStat(StatType::Hp);
    statsEvents = 0;

    stats.AddModifier(StatType::Attack, StatModifier(1, ModifierType::Const, &a));
    EXPECT_EQ(statsEvents, 0);
    EXPECT_TRUE(stats.isDirty());
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 11);
    // The read did the recalculation and raised the one event; AddModifier only set the dirty
    // flag, which lets several additions share one recalculation.
    EXPECT_EQ(statsEvents, 1);
    stats.GetCalculateStat(StatType::Hp);
    EXPECT_EQ(statsEvents, 1);

    // Removing a source that holds nothing, and SetDirty, still raise it at once.
    stats.RemoveAllModifiersFromSource(&b);
    EXPECT_EQ(statsEvents, 2);
    stats.SetDirty();
    EXPECT_EQ(statsEvents, 3);
    stats.ForceRecalculate();
    EXPECT_EQ(statsEvents, 4);
    EXPECT_FALSE(stats.isDirty());
}

TEST_F(AttributeSystemTest, OneOwnerSeenThroughAnyOfItsBasesIsOneSource) {
    // Virtual destructors make both bases polymorphic, and with two of them the Second part lies
    // at another address than the whole object, as the ASSERT_NE confirms.
    struct First {
        virtual ~First() = default;
        int x = 0;
    };
    struct Second {
        virtual ~Second() = default;
        int y = 0;
    };
    struct Blessing : First, Second {};
    Blessing blessing;
    const Second* asSecond = &blessing;
    ASSERT_NE(static_cast<const void*>(asSecond), static_cast<const void*>(&blessing));

    stats.Initialize(FixedBaseStats{});
    stats.AddModifier(StatType::Attack, StatModifier(5, ModifierType::Const, asSecond));
    stats.AddModifier(StatType::Attack, StatModifier(1, ModifierType::Const, &blessing));
    // 10 + 1: the second Const replaced the first. Sources compared by raw address would give 10 +
    // 5 + 1 = 16.
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 11);
    stats.RemoveAllModifiersFromSource(static_cast<const First*>(&blessing));
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 10);
}

// Stands in for the karma manager: one Const Attack upgrade under its fixed source.
class FakeKarma : public engine::Component, public IKarmaUpgrades {
  public:
    float attackBonus = 5;
    int applied = 0;
    engine::Delegate<void()> changed;

    // Removing before adding keeps repeated calls from stacking the bonus. The address of source_
    // is the identity, not its value.
    void ApplyPermanentUpgradesTo(AttributeSystem* target) override {
        if (!target) return;
        ++applied;
        target->RemoveAllModifiersFromSource(&source_);
        target->AddModifier(StatType::Attack,
                            StatModifier(attackBonus, ModifierType::Const, &source_));
        target->SetDirty();
    }
    engine::Delegate<void()>& OnPermanentKarmaChanged() override { return changed; }

  private:
    int source_ = 0;
};

TEST_F(AttributeSystemTest, WorksWithoutKarmaAndDropsEarlierModifiersOnInitialize) {
    stats.AddModifier(StatType::Attack, StatModifier(3, ModifierType::Const, &a));
    stats.Initialize(FixedBaseStats{});
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 10);
    EXPECT_TRUE(stats.Modifiers(StatType::Attack).empty());
}

TEST(AttributeSystemKarma, AppliesUpgradesAtInitializeAndReappliesWhileEnabled) {
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    auto& karma = runtime.CreateGameObject("KarmaManager").AddComponent<FakeKarma>();
    // The provider has to be registered before stats.Initialize, which is where the first upgrade
    // is applied.
    GameServices::Current().Provide<IKarmaUpgrades>(karma, karma);

    auto& hero = runtime.CreateGameObject("hero");
    auto& stats = hero.AddComponent<AttributeSystem>();
    Owner blessing{1};
    stats.AddModifier(StatType::Attack, StatModifier(3, ModifierType::Const, &blessing));
    stats.Initialize(FixedBaseStats{});
    EXPECT_EQ(karma.applied, 1);
    ASSERT_EQ(stats.Modifiers(StatType::Attack).size(), 1u);
    // 10 + 5: the blessing's 3 was dropped before karma was applied, or the value would be 18.
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 15);

    karma.attackBonus = 7;
    karma.changed.Invoke();
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 17);

    hero.SetActive(false);
    karma.attackBonus = 9;
    karma.changed.Invoke();
    // Still 2, one from Initialize and one from the first change: an inactive hero does not react.
    EXPECT_EQ(karma.applied, 2);
    hero.SetActive(true);
    karma.changed.Invoke();
    // Exactly one more: the activation and the event after it apply the upgrades once between
    // them.
    EXPECT_EQ(karma.applied, 3);
    EXPECT_EQ(stats.GetCalculateStat(StatType::Attack), 19);
}

TEST(CharacterDataTest, AttackSpeedFallsBackToMoveSpeed) {
    CharacterData data;
    data.moveSpeed = 0.35f;
    EXPECT_FLOAT_EQ(data.AttackSpeed(), 0.35f);
    // Once attackSpeed is set it wins over moveSpeed, and the base-stats adapter passes on the
    // same result.
    data.attackSpeed = 0.5f;
    EXPECT_FLOAT_EQ(data.AttackSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(CharacterDataBaseStats(data).BaseAttackSpeed(), 0.5f);
}

}  // namespace
