/*
 * Specifies how HealthSystem turns hits, healing, shields and immortality into numbers and events.
 * EventLog subscribes to the events and writes each as a line of text, so a test can compare both
 * the values and their order. The fixture's Start sets up one HealthSystem with suppliers that
 * read maxHp and defence, then sets current health and shield; most logs are attached after it so
 * that setup events stay out. Block rolls are scripted, and immortality is measured on the
 * runtime's clock.
 */
#include "combat/health/health_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "combat/health/i_attacker.h"
#include "engine/util/random.h"
#include "tests/combat/support/combat_fixture.h"

namespace {

using combat_testing::CombatFixture;

// Writes every event and hook of a health system into one line each, in order.
class EventLog {
  public:
    std::vector<std::string> lines;
    // The answer given to OnFatalDamage; true keeps the target from dying.
    bool vetoDeath = false;

    // The handlers capture `this`, so a log has to stay where it was built, and its subscriptions
    // are kept as members so that they end with it. A log left attached would be called after its
    // scope had ended.
    explicit EventLog(HealthSystem& health) {
        subscriptions_.push_back(engine::Subscription::Attach(
            health.OnHealthChanged, [this](int now, int before, int max) {
                // The order is new health, the event's second value, then the maximum.
                Add("health " + std::to_string(now) + " " + std::to_string(before) + " " +
                    std::to_string(max));
            }));
        subscriptions_.push_back(engine::Subscription::Attach(
            health.OnShieldChanged,
            [this](int shield) { Add("shield " + std::to_string(shield)); }));
        subscriptions_.push_back(
            engine::Subscription::Attach(health.OnDamaged, [this](DamageInfo info) {
                Add("damaged " + std::to_string(info.DamageToShield) + " " +
                    std::to_string(info.DamageToHealth));
            }));
        subscriptions_.push_back(engine::Subscription::Attach(
            health.OnBlocked,
            [this](DamageInfo info) { Add("blocked " + std::to_string(info.DamageAmount)); }));
        subscriptions_.push_back(
            engine::Subscription::Attach(health.OnFatalDamage, [this](DamageInfo) {
                // The line is written before the answer is returned, so a vetoed death still
                // leaves "fatal" in the log, with no "died" after it.
                Add("fatal");
                return vetoDeath;
            }));
        subscriptions_.push_back(
            engine::Subscription::Attach(health.OnDied, [this] { Add("died"); }));
    }
    void Add(std::string line) { lines.push_back(std::move(line)); }

  private:
    std::vector<engine::Subscription> subscriptions_;
};

DamageInfo Hit(int amount) {
    DamageInfo info;
    info.DamageAmount = amount;
    return info;
}

class HealthSystemTest : public CombatFixture {
  protected:
    HealthSystem& health = runtime.CreateGameObject("target").AddComponent<HealthSystem>();
    float maxHp = 10;
    float defence = 0;

    // The suppliers read the fixture's fields when they are called, so a test sets maxHp or
    // defence before calling this. Initialize fills the health, which is why the wanted values are
    // set after it.
    void Start(float hp, float shield) {
        health.Initialize([this] { return maxHp; }, [this] { return defence; });
        health.SetCurrentHealth(hp, shield);
    }
};

TEST_F(HealthSystemTest, ShieldAbsorbsFirstAndEventsFollowInOrder) {
    // A hit of 7 on 10 health and 5 shield takes 5 from the shield and the remaining 2 from the
    // health, giving 8. Change events come before "damaged", and the death events come last. A hit
    // of 0 changes nothing but is still reported as damage.
    struct Case {
        float hp, shield;
        int hit;
        std::vector<std::string> expected;
    };
    // In a health line the second number is the new health with the whole loss undone. The third
    // case gives 0 + 5 = 5 for a target that started at 3.
    const std::vector<Case> cases = {
        {10, 5, 3, {"shield 2", "damaged 3 0"}},
        {10, 5, 7, {"shield 0", "health 8 10 10", "damaged 5 2"}},
        {3, 0, 5, {"health 0 5 10", "damaged 0 5", "fatal", "died"}},
        {10, 0, 0, {"damaged 0 0"}},
    };
    for (const Case& test : cases) {
        Start(test.hp, test.shield);
        EventLog record(health);
        health.TakeDamage(Hit(test.hit));
        EXPECT_EQ(record.lines, test.expected)
            << test.hp << "/" << test.shield << " hit " << test.hit;
    }
}

TEST_F(HealthSystemTest, FatalHookVetoesDeathWithItsLastHandlersAnswer) {
    Start(3, 0);
    EventLog record(health);
    record.vetoDeath = true;
    // The log's handler is the only one here, so its true decides: health drops to 0, but "died"
    // does not follow.
    health.TakeDamage(Hit(5));
    EXPECT_EQ(record.lines.back(), "fatal");
    EXPECT_EQ(health.CurrentHp(), 0);
    // A vetoed death is turned into survival by setting the health.
    health.SetCurrentHealth(4, 0);
    EXPECT_TRUE(health.IsHittable());

    // This handler is attached after the log's, so its false is the last answer and overrides the
    // log's true. The hit of 4 takes the 4 health left and the target dies.
    auto saysDie =
        engine::Subscription::Attach(health.OnFatalDamage, [](DamageInfo) { return false; });
    record.lines.clear();
    health.TakeDamage(Hit(4));
    EXPECT_EQ(record.lines.back(), "died");
}

TEST_F(HealthSystemTest, BlockRollReadsChanceAsFractionOrPercentage) {
    // Values up to 1 are read as fractions and larger ones as percentages: 0.3 stays 0.3, 5
    // becomes 0.05, and 150 is capped at 1. The roll must be below the chance, so 0.29 blocks at
    // 0.3 while 0.3 does not, and a chance of 0 or less does not block even a roll of 0.
    struct Case {
        float chance;
        float roll;
        bool blocked;
    };
    const std::vector<Case> cases = {
        {0.3f, 0.29f, true}, {0.3f, 0.3f, false}, {5, 0.04f, true},  {5, 0.05f, false},
        {150, 0.99f, true},  {150, 1.0f, false},  {-1, 0.0f, false}, {0, 0.0f, false},
    };
    for (const Case& test : cases) {
        defence = test.chance;
        Start(10, 5);
        // The script holds a single value, the one roll this hit is meant to use, and the scope
        // puts it in place only for the current case.
        auto rolls = engine::ScriptedRandomSource::FromValues({test.roll});
        engine::ScopedRandomSource scoped(rolls);
        EventLog record(health);
        health.TakeDamage(Hit(7));
        if (test.blocked) {
            // A blocked hit reports its full amount and touches neither shield nor health, so no
            // other line may appear.
            EXPECT_EQ(record.lines, std::vector<std::string>{"blocked 7"}) << test.chance;
            EXPECT_EQ(health.CurrentHp(), 10);
            EXPECT_EQ(health.CurrentShield(), 5);
        } else {
            EXPECT_EQ(record.lines.back(), "damaged 5 2") << test.chance << " " << test.roll;
        }
    }
    EXPECT_FLOAT_EQ(HealthSystem::NormalizeChance(5), 0.05f);
    EXPECT_FLOAT_EQ(HealthSystem::NormalizeChance(150), 1.0f);
    EXPECT_FLOAT_EQ(HealthSystem::NormalizeChance(-0.5f), 0.0f);
}

// The smallest attack source: a component whose faction the test can change between hits.
// DamageInfo names the object carrying it, not the component itself.
class TestAttacker : public engine::Component, public IAttacker {
  public:
    Faction side = Faction::Enemy;
    Faction GetFaction() const override { return side; }
};

TEST_F(HealthSystemTest, SkipsHitsOfItsOwnSideUnlessNeutral) {
    // Equal factions cancel a hit except for Neutral against Neutral. Without an attacker there is
    // no side to compare, so the damage goes through.
    struct Case {
        Faction target;
        std::optional<Faction> attacker;  // none: damage over time
        bool hits;
    };
    const std::vector<Case> cases = {
        {Faction::Enemy, Faction::Enemy, false},  {Faction::Player, Faction::Player, false},
        {Faction::Enemy, Faction::Player, true},  {Faction::Neutral, Faction::Neutral, true},
        {Faction::Neutral, Faction::Enemy, true}, {Faction::Enemy, std::nullopt, true},
    };
    auto& attackerObject = runtime.CreateGameObject("attacker");
    auto& attacker = attackerObject.AddComponent<TestAttacker>();
    for (const Case& test : cases) {
        // Each case begins again at 10 health, so a landed hit of 2 leaves 8 and a skipped one
        // leaves 10.
        Start(10, 0);
        health.ChangeFaction(test.target);
        DamageInfo info = Hit(2);
        if (test.attacker) {
            attacker.side = *test.attacker;
            info.Attacker = &attackerObject;
        }
        health.TakeDamage(info);
        EXPECT_EQ(health.CurrentHp(), test.hits ? 8 : 10)
            << EnumName(test.target) << " by "
            << (test.attacker ? EnumName(*test.attacker) : std::string("none"));
    }
    // An attacker object without an attack source is no side at all.
    Start(10, 0);
    health.ChangeFaction(Faction::Enemy);
    DamageInfo info = Hit(2);
    info.Attacker = &runtime.CreateGameObject("rock");
    health.TakeDamage(info);
    EXPECT_EQ(health.CurrentHp(), 8);
}

TEST_F(HealthSystemTest, DeadOrImmortalTargetsIgnoreHitsSilently) {
    // Health 0 with 3 shield left still counts as dead: the shield neither takes the hit nor can
    // be raised, and healing does not revive the target. The log is attached after Start, so an
    // empty list means that these three calls raised no event.
    Start(0, 3);
    EventLog dead(health);
    health.TakeDamage(Hit(5));
    health.Heal(5);
    health.AddShield(2);
    EXPECT_TRUE(dead.lines.empty());
    EXPECT_FALSE(health.IsHittable());

    // Start brings the same target back to 10 health, so the second half tests immortality and not
    // the earlier death.
    Start(10, 0);
    health.ApplyImmortal(1);
    EventLog immortal(health);
    health.TakeDamage(Hit(5));
    EXPECT_TRUE(immortal.lines.empty());
}

TEST_F(HealthSystemTest, ShieldHookDecidesShieldLossButNotHealthLoss) {
    Start(10, 4);
    // The handler's answer replaces the shield's loss, but health still loses what the original
    // shield of 4 could not cover. Of a hit of 6, the shield gives up 1 (4 to 3) and health 6 - 4
    // = 2 (10 to 8), which is why "damaged" says 1 2.
    auto hook = engine::Subscription::Attach(health.OnShieldTakingDamage, [](int) { return 1; });
    EventLog record(health);
    health.TakeDamage(Hit(6));
    EXPECT_EQ(health.CurrentShield(), 3);
    EXPECT_EQ(health.CurrentHp(), 8);
    EXPECT_EQ(record.lines,
              (std::vector<std::string>{"shield 3", "health 8 10 10", "damaged 1 2"}));
}

TEST_F(HealthSystemTest, HealShieldAndSetHealthFollowTheirLimits) {
    Start(9, 0);
    EventLog record(health);
    // Healing 5 from 9 stops at the maximum of 10. The second value in the line is 10 - 5 = 5, the
    // capped result less the full amount.
    health.Heal(5);
    EXPECT_EQ(record.lines, std::vector<std::string>{"health 10 5 10"});

    // The hook doubles a restored shield, so restoring 1 gives 2. Adding 0 before that raises no
    // event, which leaves just two lines.
    auto doubled = engine::Subscription::Attach(health.OnShieldRestoring,
                                                [](int amount) { return amount * 2; });
    record.lines.clear();
    health.AddShield(0);
    health.RestoreShield(1);
    health.AddShield(-3);  // lowers without the hook, not below 0
    EXPECT_EQ(record.lines, (std::vector<std::string>{"shield 2", "shield 0"}));

    // Values are cut to whole numbers and held within limits: 12.9 is capped at 10, a shield of -1
    // becomes 0, and 3.7 and 2.2 become 3 and 2.
    health.SetCurrentHealth(12.9f, -1);
    EXPECT_EQ(health.CurrentHp(), 10);
    EXPECT_EQ(health.CurrentShield(), 0);
    health.SetCurrentHealth(3.7f, 2.2f);
    EXPECT_EQ(health.CurrentHp(), 3);
    EXPECT_EQ(health.CurrentShield(), 2);
}

TEST_F(HealthSystemTest, InitializeFillsHealthAndFloorsShieldAndMaximum) {
    // The maximum is cut to a whole number and is at least 1, so 7.9 gives 7, while 0.5, -3 and
    // NaN all give 1. The starting shield is cut too, but its floor is 0.
    struct Case {
        float maxHp, shield;
        int expectedHp, expectedShield;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {10, 2.7f, 10, 2}, {10, -1, 10, 0}, {7.9f, 0, 7, 0},
        {0.5f, 0, 1, 0},   {-3, 0, 1, 0},   {nan, 0, 1, 0},
    };
    for (const Case& test : cases) {
        // Here the log is attached before Initialize, because the events of filling health and
        // shield are what is being checked, health first.
        EventLog record(health);
        health.Initialize([&] { return test.maxHp; }, {}, [&] { return test.shield; });
        EXPECT_EQ(health.MaxHp(), test.expectedHp) << test.maxHp;
        EXPECT_EQ(record.lines,
                  (std::vector<std::string>{"health " + std::to_string(test.expectedHp) + " " +
                                                std::to_string(test.expectedHp) + " " +
                                                std::to_string(test.expectedHp),
                                            "shield " + std::to_string(test.expectedShield)}));
    }
}

TEST_F(HealthSystemTest, OverlappingImmortalitySpellsLastUntilTheLastEnds) {
    maxHp = 100;
    Start(100, 0);
    // This spell runs from 0 to 2 s and the next one from 0.5 to 1.5 s. If the shorter one ended
    // the immortality on its own, the first hit would land at 1.5 s.
    health.ApplyImmortal(2);
    RunUntil(0.5);
    health.ApplyImmortal(1);
    double firstHit = -1;
    // One hit is tried after each frame, and the first that lowers the health gives the end of the
    // immortality. The limit of 3 s ends the loop if no hit ever lands; firstHit then stays -1 and
    // the check fails.
    while (firstHit < 0 && engine::Time::time() < 3) {
        runtime.RunFrame();
        health.TakeDamage(Hit(1));
        if (health.CurrentHp() < 100) firstHit = engine::Time::time();
    }
    EXPECT_DOUBLE_EQ(firstHit, 2.0);
}

TEST_F(HealthSystemTest, ReleasedOrPutAwaySpellsEndAtOnce) {
    Start(10, 0);
    health.ApplyImmortal(1);
    RunUntil(0.25);
    // Releasing ends the running spell at 0.25 s. Its own end at 1.0 s is then out of date and
    // must not touch the spell applied next.
    health.ReleaseImmortal();
    EXPECT_FALSE(health.IsImmortal());
    health.ApplyImmortal(1);  // from 0.25 to 1.25; the released spell must not end it at 1.0
    RunUntil(1.1);
    EXPECT_TRUE(health.IsImmortal());
    RunUntil(1.25);
    EXPECT_FALSE(health.IsImmortal());

    // A pooled character put away mid-spell comes back mortal.
    health.ApplyImmortal(5);
    health.gameObject().SetActive(false);
    health.gameObject().SetActive(true);
    EXPECT_FALSE(health.IsImmortal());
}

}  // namespace
