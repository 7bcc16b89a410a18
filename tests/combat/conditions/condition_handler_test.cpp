/*
 * Checks timed conditions on a character: damage over time, stat changes and statuses, together
 * with the looping effects that show them. A test builds ConditionData, gives it to the target's
 * handler with the applier's stats, an owner and a grade, and then runs frames. The owner is what
 * ties things together: it decides which condition a new one replaces, whether modifiers outlive
 * their condition, and what RemoveEffectsByOwner takes away. Damage is observed through the health
 * system's OnDamaged event, whose listeners may change the handler's list while it is being
 * walked.
 */
#include "combat/conditions/condition_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "combat/conditions/condition_owner.h"
#include "core/data/data_manager.h"
#include "core/pool/object_pool_manager.h"
#include "tests/combat/support/combat_fixture.h"

namespace {

using combat_testing::CombatFixture;
using combat_testing::FixedBaseStats;
using combat_testing::TestCharacter;

// A blessing keeps its modifiers until it removes them; an attack's effect asset does not.
class TestOwner : public IConditionOwner {
  public:
    explicit TestOwner(bool keeps = false) : keeps_(keeps) {}
    // Left unset, the owner has no say and the condition falls back on its own data.
    std::optional<float> tickFrequency;

    bool KeepsStatModifiersAfterExpiry() const override { return keeps_; }
    std::optional<float> TickFrequencyFor(const ConditionData&) const override {
        return tickFrequency;
    }

  private:
    bool keeps_;
};

// Takes its name from the status. The owner and status together decide replacement, so two calls
// with the same status stand for the same condition.
std::shared_ptr<ConditionData> Status(StatusType status, float duration) {
    auto data = std::make_shared<ConditionData>();
    data->name = EnumName(status);
    data->behaviorType = EffectBehaviorType::ActiveAbility;
    data->statusTypeToApply = status;
    data->duration = duration;
    return data;
}

// Values are shares of the applier's attack, one per grade: 0.25 with attack 10 is 2.5 before
// rounding. The total length is not set here; it follows from interval times ticks.
std::shared_ptr<ConditionData> Burn(std::vector<float> values, float interval, int ticks) {
    auto data = std::make_shared<ConditionData>();
    data->name = "Burn";
    data->behaviorType = EffectBehaviorType::DamageOverTime;
    data->tickFrequency = interval;
    data->maxTicks = ticks;
    data->valuesByGrade = std::move(values);
    return data;
}

// Adds half to the move stat, which is the time of a step: 0.3 becomes 0.3 x 1.5 = 0.45, so the
// larger number is the slower character.
std::shared_ptr<ConditionData> Slow(float duration) {
    auto data = std::make_shared<ConditionData>();
    data->name = "Slow";
    data->behaviorType = EffectBehaviorType::ModifyStat;
    data->statToModify = StatType::MoveSpeed;
    data->modifierType = ModifierType::Percent;
    data->duration = duration;
    data->valuesByGrade = {0.5f};
    return data;
}

class ConditionHandlerTest : public CombatFixture {
  protected:
    TestCharacter attacker = MakeCharacter("attacker");  // Attack 10
    // Built with 1000 hit points, so no burn here can kill it and release its conditions through
    // death.
    TestCharacter target = MakeCharacter("target", Tough());
    std::vector<int> hits;
    // Declared after target and hits because it uses both: members are built in this order and
    // destroyed in reverse, so the listener goes first.
    engine::Subscription hitRecorder = engine::Subscription::Attach(
        target.health->OnDamaged, [this](DamageInfo info) { hits.push_back(info.DamageAmount); });

    // Static, so the initializer of target can call it while the fixture is still being built.
    static FixedBaseStats Tough() {
        FixedBaseStats base;
        base.maxHp = 1000;
        return base;
    }
    size_t Count() const { return target.conditions->activeEffects().size(); }
};

TEST_F(ConditionHandlerTest, BurnDealsItsTicksOverMaxTicksIntervals) {
    struct Case {
        float value;
        int hit;
    };
    // 2.5 goes to 2 and 3.5 to 4: halves to even.
    for (const Case& test : {Case{0.25f, 2}, Case{0.35f, 4}}) {
        hits.clear();
        RunUntil(engine::Time::time() + 1);
        TestOwner owner;
        // 3 ticks at 0.5 s make the 1.5 s expected on the next line.
        target.conditions->AddEffect(Burn({test.value}, 0.5f, 3), attacker.stats, &owner, 0);
        EXPECT_FLOAT_EQ(target.conditions->activeEffects()[0]->RemainingDuration(), 1.5f);
        RunFrames(1);
        EXPECT_EQ(hits.size(), 1u) << "the first hit lands on the first frame";
        // The clock has already moved by the frame just run, so one frame is taken off to get the
        // moment the burn was added.
        double applied = engine::Time::time() - 1.0 / 64;
        while (Count() > 0)
            RunFrames(1);
        // Exact equality is possible because a frame of 1/64 s has an exact binary form. The hits
        // come at the start, near 0.5 s and near 1 s; the end at 1.5 s brings no fourth.
        EXPECT_DOUBLE_EQ(engine::Time::time() - applied, 1.5);
        EXPECT_EQ(hits, std::vector<int>(3, test.hit)) << test.value;
    }
}

TEST_F(ConditionHandlerTest, OneOwnerKeepsOneConditionPerStatus) {
    TestOwner first, second;
    target.conditions->AddEffect(Status(StatusType::Stun, 2), attacker.stats, &first, 0);
    RunUntil(0.5);
    // Replaces the 2 s stun at 0.5 s although the new one is shorter in total. The end is now 0.5
    // + 1 = 1.5 s, not 2 s, and the checks on both sides of that moment are one frame apart.
    target.conditions->AddEffect(Status(StatusType::Stun, 1), attacker.stats, &first, 0);
    EXPECT_EQ(Count(), 1u);
    RunUntil(1.5 - 1.0 / 64);
    EXPECT_TRUE(target.conditions->HasStatus(StatusType::Stun));
    RunFrames(1);
    EXPECT_FALSE(target.conditions->HasStatus(StatusType::Stun));

    target.conditions->AddEffect(Status(StatusType::Root, 1), attacker.stats, &first, 0);
    // A different owner does not replace the first one's root, so both are held.
    target.conditions->AddEffect(Status(StatusType::Root, 1), attacker.stats, &second, 0);
    EXPECT_EQ(Count(), 2u);

    // Without a status nothing is replaced, and None is never a status held.
    target.conditions->AddEffect(Status(StatusType::None, 1), attacker.stats, &first, 0);
    target.conditions->AddEffect(Status(StatusType::None, 1), attacker.stats, &first, 0);
    EXPECT_EQ(Count(), 4u);
    EXPECT_FALSE(target.conditions->HasStatus(StatusType::None));
}

TEST_F(ConditionHandlerTest, StatConditionModifierOutlivesItOnlyForOwnersThatKeepIt) {
    auto slowed = [&] { return target.stats->GetCalculateStat(StatType::MoveSpeed); };

    TestOwner blessing(true);
    // A length of 0 still applies the modifier at once; the condition itself is gone after the
    // next frame.
    target.conditions->AddEffect(Slow(0), attacker.stats, &blessing, 0);
    EXPECT_FLOAT_EQ(slowed(), 0.45f);
    RunFrames(1);
    EXPECT_EQ(Count(), 0u);
    EXPECT_FLOAT_EQ(slowed(), 0.45f);
    // Finds no condition any more, yet has to clear the modifier that was left behind.
    target.conditions->RemoveEffectsByOwner(&blessing);
    EXPECT_FLOAT_EQ(slowed(), 0.3f);

    // An attack's shared asset: the slow ends with its condition, and only with the last of
    // that asset's slows.
    TestOwner asset(false);
    target.conditions->AddEffect(Slow(0.5f), attacker.stats, &asset, 0);
    RunUntil(engine::Time::time() + 0.25);
    // Added 0.25 s into the first slow, so the two end at 0.5 s and 0.75 s. One frame after 0.5 s
    // one is left and the stat must still read 0.45.
    target.conditions->AddEffect(Slow(0.5f), attacker.stats, &asset, 0);
    RunUntil(engine::Time::time() + 0.25 + 1.0 / 64);
    EXPECT_EQ(Count(), 1u);
    EXPECT_FLOAT_EQ(slowed(), 0.45f);
    RunUntil(engine::Time::time() + 0.25);
    EXPECT_EQ(Count(), 0u);
    EXPECT_FLOAT_EQ(slowed(), 0.3f);
}

TEST_F(ConditionHandlerTest, TicksOverASnapshotOfTheFrame) {
    TestOwner oldest, middle, newest;
    RunUntil(1);
    // Attack 10 x grade value: hits of 1, 2 and 3 tell the conditions apart.
    auto values = std::vector<float>{0.1f, 0.2f, 0.3f};
    // The grade picks the value from the shared table: grade 0 hits for 1, grade 1 for 2 and grade
    // 2 for 3.
    target.conditions->AddEffect(Burn(values, 0.5f, 3), attacker.stats, &oldest, 0);
    target.conditions->AddEffect(Burn(values, 0.5f, 3), attacker.stats, &middle, 1);
    target.conditions->AddEffect(Burn(values, 0.5f, 3), attacker.stats, &newest, 2);
    // The newest ticks first and its hit removes the oldest, which moves the others down
    // the list: each remaining one still ticks exactly once.
    auto removeOldest = engine::Subscription::Attach(target.health->OnDamaged, [&](DamageInfo) {
        target.conditions->RemoveEffectsByOwner(&oldest);
    });
    RunFrames(1);
    EXPECT_EQ(hits, (std::vector<int>{3, 2}));
    ASSERT_EQ(Count(), 2u);
    // One tick has taken 1/64 s from the 1.5 s; a condition ticked twice would be a further 1/64 s
    // down.
    for (const auto& condition : target.conditions->activeEffects())
        EXPECT_FLOAT_EQ(condition->RemainingDuration(), 1.5f - 1.0f / 64);

    // A hit that releases everything stops the walk, though the other burn is due too.
    removeOldest.Reset();
    target.conditions->ReleaseAllConditions();
    RunUntil(engine::Time::time() + 1);
    hits.clear();
    target.conditions->AddEffect(Burn(values, 0.5f, 3), attacker.stats, &oldest, 0);
    target.conditions->AddEffect(Burn(values, 0.5f, 3), attacker.stats, &newest, 2);
    auto releaseAll = engine::Subscription::Attach(
        target.health->OnDamaged, [&](DamageInfo) { target.conditions->ReleaseAllConditions(); });
    RunFrames(1);
    EXPECT_EQ(hits, std::vector<int>{3});
    EXPECT_EQ(Count(), 0u);
}

TEST_F(ConditionHandlerTest, GradesOutsideTheTableFallBackSafely) {
    RunUntil(1);
    TestOwner owner;
    target.conditions->AddEffect(Burn({0.25f}, 0.5f, 3), attacker.stats, &owner, 4);
    RunUntil(engine::Time::time() + 1.5);
    // The three hits are still dealt, each with 0 damage, and the warning comes once and not per
    // tick.
    EXPECT_EQ(hits, std::vector<int>(3, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(
        "[ConditionHandler] 'Burn' has no value for grade 4 (valuesByGrade holds 1); its damage "
        "over time deals 0."));

    // A stat condition beyond its table exists but changes nothing.
    target.conditions->AddEffect(Slow(1), attacker.stats, &owner, 3);
    EXPECT_EQ(Count(), 1u);
    EXPECT_FLOAT_EQ(target.stats->GetCalculateStat(StatType::MoveSpeed), 0.3f);

    // A burn whose applier is gone deals hits of 0.
    hits.clear();
    target.conditions->AddEffect(Burn({0.25f}, 0.5f, 1), attacker.stats, &owner, 0);
    // Destroyed after the burn was added but before its first tick, so the damage must cope with
    // stats that have gone away in between.
    runtime.Destroy(*attacker.object);
    RunFrames(1);
    EXPECT_EQ(hits, std::vector<int>{0});
}

TEST_F(ConditionHandlerTest, TickIntervalComesFromTimeTagOwnerOrData) {
    struct Case {
        BlessTag tag;
        int grade;
        std::optional<float> fromOwner;
        float expected;
    };
    const std::vector<Case> cases = {
        {BlessTag::Time, 1, 0.9f, 0.2f},           // its own per-grade value
        {BlessTag::Time, 5, 0.9f, 0.5f},           // beyond its table: tickFrequency
        {BlessTag::Power, 1, 0.9f, 0.9f},          // the owner decides
        {BlessTag::Power, 1, std::nullopt, 0.5f},  // nobody does
    };
    for (const Case& test : cases) {
        auto data = Burn({0.1f, 0.2f}, 0.5f, 2);
        data->possibleTag = test.tag;
        TestOwner owner;
        owner.tickFrequency = test.fromOwner;
        // Built without a handler. The null applier is fine here because this condition is never
        // ticked.
        ActiveCondition condition(data, nullptr, &owner, test.grade);
        EXPECT_FLOAT_EQ(condition.tickFrequency(), test.expected);
        // The chosen interval also sets the length: with 2 ticks, 0.2 s gives 0.4 s and 0.9 s
        // gives 1.8 s.
        EXPECT_FLOAT_EQ(condition.RemainingDuration(), test.expected * 2);
    }
    ActiveCondition forever(Status(StatusType::Invincible, ConditionData::kForever), nullptr,
                            nullptr, 0);
    // One step of 100 s would end any condition with a counted length.
    forever.Tick(100, nullptr);
    EXPECT_FALSE(forever.IsFinished());
}

class ConditionVfxTest : public ConditionHandlerTest {
  protected:
    DataManager& data = runtime.CreateGameObject("DataManager").AddComponent<DataManager>();
    ObjectPoolManager& pools =
        runtime.CreateGameObject("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    // An empty object is enough as an effect. Its address is the key of the pool, as the IdleCount
    // calls show, so the same template has to be used throughout.
    engine::ObjectTemplate stars{"Effect_Stars", [](engine::GameObject&) {}};

    std::shared_ptr<ConditionData> LoopingStun(float duration) {
        auto stun = Status(StatusType::Stun, duration);
        stun->vfxPrefab = &stars;
        stun->isLoopVfx = true;
        return stun;
    }
};

TEST_F(ConditionVfxTest, OneLoopingEffectPerStatusGoesBackToThePool) {
    TestOwner first, second;
    target.conditions->AddEffect(LoopingStun(1), attacker.stats, &first, 0);
    engine::GameObject* shown = target.conditions->ActiveVfx(StatusType::Stun);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), target.object);
    EXPECT_EQ(shown->transform().localPosition(), engine::Vec3{});

    // Both stuns are held, since their owners differ, but the status has room for one effect.
    target.conditions->AddEffect(LoopingStun(1), attacker.stats, &second, 0);
    engine::GameObject* replaced = target.conditions->ActiveVfx(StatusType::Stun);
    // The shown effect went back to the pool and came out again for the new stun.
    EXPECT_EQ(replaced, shown);
    EXPECT_EQ(pools.IdleCount(&stars), 0u);
    ASSERT_NE(replaced, nullptr);
    EXPECT_TRUE(replaced->activeSelf());

    // Removing an owner takes its conditions, its effects and its modifiers on every stat,
    // and raises the stats event even when it had no modifier.
    int statsEvents = 0;
    auto counter = engine::Subscription::Attach(events.OnStatsRecalculated, [&] { ++statsEvents; });
    // Neither of these two calls raises the stats event, so the count of 1 below belongs to the
    // removal, which raises it once for both stats.
    target.stats->AddModifier(StatType::Attack, StatModifier(5, ModifierType::Const, &second));
    target.stats->AddModifier(StatType::Hp, StatModifier(5, ModifierType::Const, &second));
    target.conditions->RemoveEffectsByOwner(&second);
    // The first owner's stun goes on although the effect for its status has been returned.
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(target.conditions->ActiveVfx(StatusType::Stun), nullptr);
    EXPECT_EQ(pools.IdleCount(&stars), 1u);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(target.stats->Modifiers(StatType::Attack).empty());
    EXPECT_TRUE(target.stats->Modifiers(StatType::Hp).empty());
    EXPECT_EQ(statsEvents, 1);
    TestOwner nobody;
    target.conditions->RemoveEffectsByOwner(&nobody);
    EXPECT_EQ(statsEvents, 2);

    // Expiry and a death release return effects too.
    target.conditions->AddEffect(LoopingStun(0), attacker.stats, &first, 0);
    RunFrames(1);
    EXPECT_EQ(target.conditions->ActiveVfx(StatusType::Stun), nullptr);
    target.conditions->AddEffect(LoopingStun(5), attacker.stats, &first, 0);
    // Its owner does not keep modifiers; the release has to bring the stat back to 0.3 as well as
    // empty the list.
    target.conditions->AddEffect(Slow(5), attacker.stats, &second, 0);
    target.conditions->ReleaseAllConditions();
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(target.conditions->ActiveVfx(StatusType::Stun), nullptr);
    EXPECT_FLOAT_EQ(target.stats->GetCalculateStat(StatType::MoveSpeed), 0.3f);
}

}  // namespace
