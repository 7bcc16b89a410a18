/*
 * Tests the effects that launch an additional attack in answer to a normal hit, a timer or a fired
 * projectile. Each test confirms a blessing whose buff carries an attack, then raises the
 * triggering event by hand or lets game time run. Launches are counted by the attack's targeting
 * module or recorded from the attack system's events. Several tests rebuild the effects halfway,
 * to pin down which timers survive a board change and which start again.
 */
#include "blessings/effects/extra_attack_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/attacks/attack_instance.h"
#include "combat/execution/base_effect_module.h"
#include "combat/execution/boomerang_behavior_module.h"
#include "combat/execution/module_executor.h"
#include "combat/health/health_system.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/object_template.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/random.h"
#include "tests/blessings/bless/effect_attack_support.h"

namespace {

using bless_testing::Values;

// A projectile that tells the event hub it was fired, as a slingshot-like attack would.
class RaisesProjectileFired final : public BaseEffectModule {
  public:
    // Keeps references, so the event hub, the player and the instance must outlive the module.
    RaisesProjectileFired(EventManager& events, Player& player, AttackInstance& instance)
        : events_(events), player_(player), instance_(instance) {}
    void Execute(const EffectContext&) const override {
        events_.ProjectileFired(player_, instance_, {});
    }

  private:
    EventManager& events_;
    Player& player_;
    AttackInstance& instance_;
};

class ExtraAttackEffectsTest : public bless_testing::EffectAttackTest {
  protected:
    // Raises the event alone, with a default DamageInfo: no attack runs and the target loses no
    // health, so launches seen afterwards come from the effect under test.
    void NormalHit(Character& target) {
        PlayerSystem().onNormalAttackHit.Invoke(*target.healthSystem(), DamageInfo{});
    }
};

TEST_F(ExtraAttackEffectsTest, TheHandAxeFiresAsOftenAsItsCooldownAllowsAndSoundsAtEveryHit) {
    Character& enemy = Enemy(3, 1);
    AttackData& axe = MakeAttack("HandAxe", 3);
    const double start = Now();
    Hold<ActiveHandAxeEffect>("HandAxeBuff", {Values(BlessTag::Power, {0.5f})}, BlessTag::Power,
                              &axe);
    struct Step {
        double at;  // seconds after the creation
        int launches;
        bool rebuildBefore;
    };
    // The cooldown of 3 s also counts from the creation, so the hits at 1 and 2 s launch nothing.
    // The launch at 3 s blocks 4 and 5 s, and 6 s is exactly due again. The rebuild at 5 s catches
    // both mistakes: a forgotten stamp would launch at 5 s, and a stamp renewed at 5 s would hold
    // back the launch at 6 s.
    for (const Step& s : {Step{1, 0, false},
                          {2, 0, false},
                          {3, 1, false},
                          {4, 1, false},
                          {5, 1, true},  // the stamp of 3 s survives the board change
                          {6, 2, false},
                          {7, 2, false},
                          {9, 3, false}}) {
        RunUntil(start + s.at);
        if (s.rebuildBefore) holder->ReapplyAllBuffs();
        NormalHit(enemy);
        EXPECT_EQ(Launches(axe), s.launches) << s.at;
    }
    // Eight steps make eight hits and eight sounds, though just three of them launched the axe.
    EXPECT_EQ(sounds.played["hand axe"], 8) << "the sound plays at every normal hit";
    auto instance = PlayerSystem().FindInstance(AttackType::Event, axe);
    ASSERT_TRUE(instance);
    // A rebuild has happened by now; if the old effect had left its modifier behind, the bonus
    // would read 1.0.
    EXPECT_FLOAT_EQ(instance->FinalPercentDamageBonus, 0.5f) << "one modifier per live effect";
    holder->ClearAllArtifacts(true);
    // The clean-up removes the modifier but not the instance, so the same object is found again
    // below.
    EXPECT_FLOAT_EQ(instance->FinalPercentDamageBonus, 0);
    EXPECT_EQ(PlayerSystem().FindInstance(AttackType::Event, axe), instance) << "stays registered";
}

TEST_F(ExtraAttackEffectsTest, APhantomSwordWithoutChanceNeverFiresNorSounds) {
    Character& enemy = Enemy(3, 1);
    AttackData& sword = MakeAttack("PhantomSword");
    // Chance is the held tag and its value is 0, so no draw can succeed and the random source
    // needn't be scripted.
    Hold<ActivePhantomSwordEffect>("PhantomSwordBuff",
                                   {Values(BlessTag::Power, {0.5f}), Values(BlessTag::Chance, {0})},
                                   BlessTag::Chance, &sword);
    for (int i = 0; i < 5; ++i)
        NormalHit(enemy);
    EXPECT_EQ(Launches(sword), 0);
    EXPECT_EQ(sounds.played["ghost sword"], 0);
}

TEST_F(ExtraAttackEffectsTest, TheLaserFiresEveryTimeValueAndWaitsAFullIntervalAfterARebuild) {
    Character& enemy = Enemy(0, 1);
    AttackData& laser = MakeAttack("Laser", 8);
    laser.targetingModule = nullptr;  // its own launch finds nothing
    runtime.CreateGameObject("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    engine::ObjectTemplate beam("Beam", [](engine::GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>("Beam");
    });
    laser.visualData.preparingEffectPrefab = &beam;
    std::vector<double> fired;
    // The event is shared by the player's time-based attacks, so the handler keeps the laser's
    // shots and ignores others.
    PlayerSystem().OnTimeBasedAttackTriggered.Add([&](AttackInstance& instance) {
        if (instance.Data == &laser) fired.push_back(Now());
    });
    // Every draw at the middle: direction Left, and the offsets land on the player's own
    // cell, so the beam starts there and runs left over the enemy.
    auto middle = engine::ScriptedRandomSource::FromValues({0.5f});
    engine::ScopedRandomSource scoped(middle);
    const double start = Now();
    auto* effect =
        Hold<ActiveLaserEffect>("LaserBuff",
                                {Values(BlessTag::Power, {0.5f}), Values(BlessTag::Time, {2.5f}),
                                 Values(BlessTag::Scale, {1})},
                                BlessTag::Time, &laser);
    ASSERT_NE(effect, nullptr);
    RunUntil(start + 8);
    // The interval is the blessing's Time value of 2.5 s and not the attack's own cooldown of 8 s,
    // which would allow a single shot in this span.
    EXPECT_EQ(fired, (std::vector<double>{start + 2.5, start + 5, start + 7.5}));
    ASSERT_EQ(effect->lastLines().size(), 1u);
    EXPECT_EQ(effect->lastLines()[0], (std::vector<Grid*>{At(1, 1), At(0, 1)}));
    // Attack 10 with the 0.5 Power bonus deals 15 a shot, so three shots take 45 of the 100
    // health.
    EXPECT_EQ(enemy.healthSystem()->CurrentHp(), 100 - 3 * 15);
    // Each shot shows its line as a beam stretched over its cells, centred on them.
    std::vector<engine::GameObject*> beams;
    for (engine::SpriteRenderer* sprite : runtime.FindObjectsByType<engine::SpriteRenderer>())
        if (sprite->sprite() == "Beam") beams.push_back(&sprite->gameObject());
    ASSERT_FALSE(beams.empty());
    // The line covers x = 1 and x = 0, so its centre is (1 + 0) / 2 = 0.5 and its length two
    // cells. The shots share one line, so it doesn't matter which beam is looked at.
    EXPECT_EQ(beams.back()->transform().position(), engine::Vec3(0.5f, 1, 0));
    EXPECT_EQ(beams.back()->transform().localScale(), engine::Vec3(2, 1, 1));

    holder->ReapplyAllBuffs();
    const double rebuilt = Now();
    fired.clear();
    // The last shot fell at 7.5 s and the rebuild at 8 s. A timer carried over would fire 2 s
    // after the rebuild; the expected 2.5 s shows that the wait starts anew.
    RunUntil(rebuilt + 5.1);
    EXPECT_EQ(fired, (std::vector<double>{rebuilt + 2.5, rebuilt + 5}));
    holder->ClearAllArtifacts(true);
    // Unlike the hand axe's event instance, the time-based instance has to leave the attack
    // system, or it would go on firing without its blessing.
    EXPECT_FALSE(PlayerSystem().FindInstance(AttackType::Time, laser)) << "the laser stops";
}

TEST_F(ExtraAttackEffectsTest, ALuckyBoomerangFliesASecondAfterEachHitAlongTheFacingOfThatHit) {
    Character& enemy = Enemy(3, 1);
    AttackData& boomerang = MakeAttack("Boomerang");
    boomerang.behaviorModule = std::make_shared<BoomerangBehaviorModule>();
    struct Throw {
        double at;
        engine::Vec3 direction;
    };
    std::vector<Throw> throws;
    // Records when each boomerang starts and where it heads, since the direction is fixed on its
    // executor at the spawn.
    PlayerSystem().OnModuleSpawned.Add([&](AttackInstance*, ModuleExecutor& executor) {
        throws.push_back({Now(), executor.direction});
    });
    Hold<ActiveBoomerangEffect>("BoomerangBuff",
                                {Values(BlessTag::Power, {0.5f}), Values(BlessTag::Chance, {1})},
                                BlessTag::Chance, &boomerang);
    const double start = Now();
    player->SetDirection(Direction::Right);
    NormalHit(enemy);
    RunUntil(start + 0.25);
    player->SetDirection(Direction::Up);
    NormalHit(enemy);
    RunUntil(start + 0.5);
    // The third hit comes before the first throw is due, so three throws wait at once, each with
    // its own one-second delay.
    NormalHit(enemy);
    holder->ReapplyAllBuffs();  // a waiting throw outlives the clean-up
    // The player turns left before the first throw. A direction read at throw time would be (-1,
    // 0, 0) for all three, so the Right, Up, Up expected below must have been stored at the hits.
    player->SetDirection(Direction::Left);
    RunUntil(start + 2);
    ASSERT_EQ(throws.size(), 3u);
    EXPECT_NEAR(throws[0].at - start, 1, 1e-6);
    EXPECT_NEAR(throws[1].at - start, 1.25, 1e-6);
    EXPECT_NEAR(throws[2].at - start, 1.5, 1e-6);
    EXPECT_EQ(throws[0].direction, engine::Vec3(1, 0, 0));
    EXPECT_EQ(throws[1].direction, engine::Vec3(0, 1, 0));
    EXPECT_EQ(throws[2].direction, engine::Vec3(0, 1, 0));
}

TEST_F(ExtraAttackEffectsTest, AFiredProjectileGetsOneDuplicateAndTheDuplicateNoChain) {
    AttackData& stone = MakeAttack("Stone");
    AttackInstance fired(stone);
    EffectInfo raise;
    // Launching the stone raises ProjectileFired again for the same player, so an effect that
    // didn't recognise its own duplicate would answer it with another, and so on.
    raise.effectData = std::make_shared<RaisesProjectileFired>(events, *player, fired);
    raise.effectRate = 100;
    stone.onStartEffects = {raise};
    Hold<ActiveDoubleSlingShotEffect>("DoubleSlingshotBuff", {Values(BlessTag::Chance, {1})},
                                      BlessTag::Chance, &stone);
    Character& other = Enemy(3, 1);
    // A shot by another character must be ignored; otherwise the count checked at 0.16 s would be
    // 2.
    events.ProjectileFired(other, fired, {});  // not the holder's
    const double start = Now();
    events.ProjectileFired(*player, fired, {});
    // The checks at 0.14 and 0.16 s enclose the delay between the shot and its duplicate.
    RunUntil(start + 0.14);
    EXPECT_EQ(Launches(stone), 0);
    RunUntil(start + 0.16);
    EXPECT_EQ(Launches(stone), 1);
    // The guard has to be released once the duplicate is launched, or the player's next real shot
    // would get none.
    EXPECT_FALSE(ActiveDoubleSlingShotEffect::_isFiringDuplicate);
    RunUntil(start + 2);
    EXPECT_EQ(Launches(stone), 1) << "the duplicate's own event is ignored";
}

}  // namespace
