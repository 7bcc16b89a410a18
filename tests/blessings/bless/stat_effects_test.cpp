/*
 * Checks blessings that change the player's stats, shield or light, either constantly or for as
 * long as a timer or condition lasts. A test confirms one blessing through Hold, which builds its
 * effect, then raises events, deals damage or advances the clock, and compares the modifiers on a
 * stat with the expected amounts and types. What must survive a rebuild sits in the copy's custom
 * state value, which some tests set before creation and read back afterwards. Setup that an effect
 * reads at its creation, such as shield or a light, has to come before Hold.
 */
#include <gtest/gtest.h>

#include "blessings/effects/constant_stat_effects.h"
#include "blessings/effects/timed_stat_effects.h"
#include "combat/health/health_system.h"
#include "combat/movement/character_move.h"
#include "engine/render/light2d.h"
#include "tests/blessings/bless/bless_fixture.h"

namespace {

using bless_testing::MakeBless;
using bless_testing::Values;
using Mods = std::vector<std::pair<float, ModifierType>>;

class StatEffectsTest : public bless_testing::BlessTest {
  protected:
    // One blessing of `kind` holding `tag`, confirmed onto slot 0; its live effect.
    template <class E>
    E* Hold(std::string_view kind, std::vector<std::shared_ptr<ConditionData>> conditions,
            BlessTag tag, float custom = 0) {
        // The holder owns the effect, so the pointer returned below must not be used once the
        // holder has cleared or rebuilt its effects. It is null when no effect was made or when
        // the newest one is of another type.
        auto asset = Register(MakeBless(500, kind, std::move(conditions)));
        copy = Copy(asset, tag, custom);
        Confirm(copy, 0);
        return holder->activeEffects().empty()
                   ? nullptr
                   : dynamic_cast<E*>(holder->activeEffects().back().get());
    }
    void Hit(int amount) {
        DamageInfo hit;
        hit.DamageAmount = amount;
        player->healthSystem()->TakeDamage(hit);
    }
    void Move() { player->moveSystem()->OnMoveEnd.Invoke(*player, nullptr); }

    std::shared_ptr<BlessInstance> copy;
};

// The state packs stacks in the tens and steps in the ones. 58 reads as 5 stacks and 8 steps, and
// the Scale of 3 caps the stacks at 3. The first move writes 3 * 10 + 9 = 39; the second completes
// ten steps, which would add a stack, but at the limit only the steps return to 0, giving 30.
TEST_F(StatEffectsTest, DecimalSystemRestoresStacksAndStepsAndStopsAtItsLimit) {
    auto* effect = Hold<ActiveDecimalSystemEffect>(
        "DecimalSystemBuff", {Values(BlessTag::Scale, {3})}, BlessTag::Scale, 58);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->currentStacks(), 3);
    EXPECT_EQ(effect->currentSteps(), 8);
    const float stacks = 3 * ActiveDecimalSystemEffect::kPerStack;
    EXPECT_EQ(ModifiersOn(StatType::Attack),
              (Mods{{-0.15f, ModifierType::Percent}, {stacks, ModifierType::Percent}}));
    // The capped value is not written back at creation, so the copy keeps 58 until the first move.
    EXPECT_EQ(copy->customStateValue(), 58) << "creation writes nothing";
    Move();
    EXPECT_EQ(copy->customStateValue(), 39);
    Move();
    EXPECT_EQ(copy->customStateValue(), 30);
    EXPECT_EQ(effect->currentStacks(), 3);
    EXPECT_EQ(ModifiersOn(StatType::Attack)[1].first, stacks);
    events.OnRoomEnter.Invoke(nullptr);
    EXPECT_EQ(copy->customStateValue(), 0);
}

// With an interval of 7 the bonus is on for seconds 0 to 5, 7 to 12 and again from 14. It adds 10
// to an attack of 3.
TEST_F(StatEffectsTest, ContinuousChargingHoldsItsBonusFiveSecondsOfEveryInterval) {
    Hold<ActiveContinuousChargingEffect>("ContinuousChargingBuff", {Values(BlessTag::Time, {7})},
                                         BlessTag::Time);
    const double start = Now();
    struct Sample {
        double at;  // seconds after the creation
        bool on;
    };
    // Samples lie 0.1 seconds to either side of a switch, so the exact frame of the switch does
    // not matter. They must stay in rising order, since the clock only moves forward.
    for (const Sample& s : {Sample{0.1, true},
                            {4.9, true},
                            {5.1, false},
                            {6.9, false},
                            {7.1, true},
                            {11.9, true},
                            {12.1, false},
                            {14.1, true}}) {
        RunUntil(start + s.at);
        EXPECT_EQ(Attack(), s.on ? 13 : 3) << s.at;
    }
}

// Halfway through the 3 seconds half of the bonus is left: 0.6 * (1 - 1.5 / 3) = 0.3, with a small
// tolerance because time moves in frames. After 3.5 seconds the modifier is still on the stat, but
// its value is 0.
TEST_F(StatEffectsTest, BrokenHourglassFadesItsBurstAfterARoomEntry) {
    Hold<ActiveBrokenHourglassEffect>(
        "BrokenHourglassBuff", {Values(BlessTag::Power, {0.6f}), Values(BlessTag::Time, {3})},
        BlessTag::Power);
    EXPECT_TRUE(ModifiersOn(StatType::Attack).empty()) << "idle until a room entry";
    events.OnRoomEnter.Invoke(nullptr);
    EXPECT_EQ(ModifiersOn(StatType::Attack), (Mods{{0.6f, ModifierType::Percent}}));
    RunUntil(Now() + 1.5);
    ASSERT_EQ(ModifiersOn(StatType::Attack).size(), 1u);
    EXPECT_NEAR(ModifiersOn(StatType::Attack)[0].first, 0.3f, 0.01f);
    RunUntil(Now() + 2);
    EXPECT_EQ(ModifiersOn(StatType::Attack)[0].first, 0);
}

// The Chance of 1 makes the single critical hit enough to start the bonus. Clean-up has to take
// the shared modifier off both stats, or one speed would stay raised.
TEST_F(StatEffectsTest, LimitBreaksOneModifierLeavesBothSpeedsAtItsCleanUp) {
    auto* effect = Hold<ActiveLimitBreakEffect>(
        "LimitBreakBuff", {Values(BlessTag::Time, {2}), Values(BlessTag::Chance, {1})},
        BlessTag::Chance);
    ASSERT_NE(effect, nullptr);
    effect->OnPlayerCriticalHitTarget();
    RunFrames(1);
    auto move = player->attributeSystem()->Modifiers(StatType::MoveSpeed);
    auto attack = player->attributeSystem()->Modifiers(StatType::AttackSpeed);
    ASSERT_EQ(move.size(), 1u);
    ASSERT_EQ(attack.size(), 1u);
    EXPECT_EQ(move[0], attack[0]) << "one modifier on both stats";
    holder->ClearAllArtifacts(false);
    EXPECT_TRUE(ModifiersOn(StatType::MoveSpeed).empty());
    EXPECT_TRUE(ModifiersOn(StatType::AttackSpeed).empty());
}

TEST_F(StatEffectsTest, HolyWaterGivesItsPowerValuePerShieldPoint) {
    // The shield is given first so that the modifier is right from creation: 2 points * 0.75 =
    // 1.5. The hit of 2 then uses up both points.
    player->healthSystem()->RestoreShield(2);
    Hold<ActiveHolyWaterEffect>("HolyWaterBuff", {Values(BlessTag::Power, {0.75f})},
                                BlessTag::Power);
    EXPECT_EQ(ModifiersOn(StatType::Attack), (Mods{{1.5f, ModifierType::Const}}));
    Hit(2);
    EXPECT_TRUE(ModifiersOn(StatType::Attack).empty()) << "no shield, no modifier";
}

// The shield is a gift of each creation and is not taken back, so a rebuild adds another 2. The
// defence modifier is replaced instead, and a single 0.1 remains.
TEST_F(StatEffectsTest, SpoonGivesTwoShieldAtEveryCreation) {
    int before = player->healthSystem()->CurrentShield();
    Hold<ActiveSpoonEffect>("SpoonBuff", {Values(BlessTag::Power, {0.1f})}, BlessTag::Power);
    EXPECT_EQ(player->healthSystem()->CurrentShield(), before + 2);
    holder->ReapplyAllBuffs();
    EXPECT_EQ(player->healthSystem()->CurrentShield(), before + 4);
    EXPECT_EQ(ModifiersOn(StatType::DefenceRate), (Mods{{0.1f, ModifierType::Const}}));
}

TEST_F(StatEffectsTest, TheLastLeafHoldsOnTheBrinkOfDeath) {
    auto* effect = Hold<ActiveTheLastLeafEffect>(
        "TheLastLeafBuff", {Values(BlessTag::Power, {0.5f})}, BlessTag::Power);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->isBuffActive());
    Hit(8);
    EXPECT_TRUE(effect->isBuffActive());
    EXPECT_EQ(ModifiersOn(StatType::Attack), (Mods{{0.5f, ModifierType::Percent}}));
    // One point of shield is enough to end the bonus, so the condition is watched after activation
    // too.
    player->healthSystem()->RestoreShield(1);
    EXPECT_FALSE(effect->isBuffActive());
    EXPECT_TRUE(ModifiersOn(StatType::Attack).empty());
}

// The Scale of 3 is the lowest count that keeps the bonus on: 3 enemies switch it on and 2 switch
// it off.
TEST_F(StatEffectsTest, HuntersInstinctSwitchesWithTheEnemyCount) {
    auto* effect = Hold<ActiveHuntersInstinctEffect>(
        "HuntersInstinctBuff", {Values(BlessTag::Scale, {3})}, BlessTag::Scale);
    ASSERT_NE(effect, nullptr);
    std::vector<std::string> icons;
    auto id =
        events.OnBlessingEffectActivated.Add([&](const std::string& i) { icons.push_back(i); });
    events.OnEnemyCountChanged.Invoke(3);
    EXPECT_TRUE(effect->isBuffActive());
    EXPECT_EQ(ModifiersOn(StatType::CriticalRate), (Mods{{0.2f, ModifierType::Percent}}));
    events.OnEnemyCountChanged.Invoke(2);
    EXPECT_FALSE(effect->isBuffActive());
    // Switching on announces the icon once, and switching off announces nothing.
    EXPECT_EQ(icons.size(), 1u);
    // The listener refers to the local vector, so it is removed before that vector goes away.
    events.OnBlessingEffectActivated.Remove(id);
}

TEST_F(StatEffectsTest, BlindersScalesThePlayersLightAndRestoresIt) {
    // The light must exist before the blessing, which scales it at creation: 4 * (1 - 0.5) = 2.
    auto& light = player->gameObject().AddComponent<engine::Light2D>();
    light.size = 4;
    Hold<ActiveBlindersEffect>("BlindersBuff",
                               {Values(BlessTag::Power, {0.2f}), Values(BlessTag::Scale, {-0.5f})},
                               BlessTag::Power);
    EXPECT_EQ(light.size, 2);
    EXPECT_EQ(ModifiersOn(StatType::Attack), (Mods{{0.2f, ModifierType::Percent}}));
    holder->ClearAllArtifacts(false);
    EXPECT_EQ(light.size, 4);
    EXPECT_TRUE(ModifiersOn(StatType::Attack).empty());
}

// The stored 2 comes back as a constant bonus of 2, and a Chance of 1 makes a clean room certain
// to add a stack. A hit drops the stacks at once and also marks the room, so the next entry adds
// nothing and only the one after it counts again.
TEST_F(StatEffectsTest, GlassTomeStacksOnCleanRoomsAndLosesThemOnAHit) {
    Hold<ActiveGlassTomeEffect>("GlassTomeBuff", {Values(BlessTag::Chance, {1})}, BlessTag::Chance,
                                2);
    EXPECT_EQ(ModifiersOn(StatType::Attack), (Mods{{2, ModifierType::Const}}));
    events.OnRoomEnter.Invoke(nullptr);
    EXPECT_EQ(copy->customStateValue(), 3);
    Hit(1);
    EXPECT_EQ(copy->customStateValue(), 0);
    EXPECT_TRUE(ModifiersOn(StatType::Attack).empty());
    events.OnRoomEnter.Invoke(nullptr);  // only clears the flag
    EXPECT_EQ(copy->customStateValue(), 0);
    events.OnRoomEnter.Invoke(nullptr);
    EXPECT_EQ(copy->customStateValue(), 1);
}

}  // namespace
