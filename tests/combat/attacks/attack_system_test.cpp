/*
 * Drives an AttackSystem through its whole cycle: registering attacks, waiting for cooldowns,
 * launching, hitting and notifying listeners. Registration creates one AttackInstance per asset
 * and registry, which holds the modifiers and the time of the last attack; GenerateAttack runs the
 * start effects, asks the targeting module and launches per result; OnTargetHit computes the
 * damage, sends it to the target and runs the hit effects. The tests run on game time moved by
 * RunUntil and RunFrames, and replace targeting and effects with recording versions. An attack
 * must be registered before modifiers or cooldowns can apply to it, though launching and hitting
 * also work without.
 */
#include "combat/attacks/attack_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/attacks/attack_instance.h"
#include "combat/execution/attack_collider.h"
#include "combat/execution/projectile_behavior_module.h"
#include "engine/core/runtime.h"
#include "engine/util/random.h"
#include "tests/combat/attacks/attack_test_support.h"

using namespace attack_testing;
using engine::Vec3;

namespace {

// Gives each test an open 8 x 8 map to place its fighters on.
class AttackSystemTest : public AttackTest {
  protected:
    void SetUp() override { BuildOpen(8, 8); }

    // Lists the attack triggers that exist right now. The tests index this list in launch order,
    // and triggers from earlier launches stay in it as long as no frame has run.
    std::vector<AttackCollider*> Triggers() { return runtime.FindObjectsByType<AttackCollider>(); }
};

TEST_F(AttackSystemTest, RegistriesKeepOneInstancePerAssetAndRegistry) {
    Fighter f = MakeFighter("fighter", 1, 1);
    AttackData& slash = MakeAttack("Slash");
    AttackData& other = MakeAttack("Other");
    AttackSystem& system = *f.attacks;

    system.RegisterAttack(AttackType::Time, slash);
    auto first = system.FindInstance(AttackType::Time, slash);
    system.RegisterAttack(AttackType::Time, slash);
    // Registering twice is harmless: the same instance comes back, so its modifiers and cooldown
    // are not reset.
    EXPECT_EQ(system.FindInstance(AttackType::Time, slash), first);
    system.RegisterAttack(AttackType::Action, slash);
    system.RegisterAttack(static_cast<AttackType>(7), other);  // no such registry: ignored
    auto action = system.FindInstance(AttackType::Action, slash);
    ASSERT_TRUE(action);
    // The same asset in another registry has its own instance, with separate modifiers and a
    // separate cooldown.
    EXPECT_NE(action, first);

    // Modifiers go to every registry holding the asset; removal by source only to the first.
    int blessing = 0;
    // The address of the local int stands for the source of the modifier. Its value is never used;
    // it merely has to be the same address when the modifier is removed.
    system.RegisterAttackModifier(slash, {&blessing, BonusType::ConstDamage, 2});
    EXPECT_FLOAT_EQ(first->FinalConstDamageBonus, 2);
    EXPECT_FLOAT_EQ(action->FinalConstDamageBonus, 2);
    // Time is searched before Action, so this reaches the Time instance and leaves the bonus on
    // the Action one in place.
    system.UnregisterModifiersBySource(slash, &blessing);
    EXPECT_FLOAT_EQ(first->FinalConstDamageBonus, 0);
    EXPECT_FLOAT_EQ(action->FinalConstDamageBonus, 2);
    // The lookup without a registry follows the same order and returns the first match.
    EXPECT_EQ(system.GetAttackInstance(slash), first);

    // Initializing again keeps what is registered (a pooled character reused).
    system.initActionBasedAttacks = {&slash, &other};
    system.Initialize([] { return 1.0f; }, [] { return 0.0f; }, [] { return 1.0f; }, *f.body);
    // The same instance with its bonus shows that Initialize did not register 'Slash' anew.
    EXPECT_EQ(system.FindInstance(AttackType::Action, slash), action);
    EXPECT_FLOAT_EQ(action->FinalConstDamageBonus, 2);
    // 'Slash' was registered already and is not listed twice; 'Other' is appended after it.
    EXPECT_EQ(system.RegisteredAttacks(AttackType::Action),
              (std::vector<const AttackData*>{&slash, &other}));

    system.UnRegisterAttack(AttackType::Time, slash);
    // With the Time entry gone, the lookup falls through to the Action registry.
    EXPECT_EQ(system.GetAttackInstance(slash), action);
    system.UnRegisterAttack(AttackType::Action, slash);
    // Empties the log so that the warning found below must come from the lookup that follows. The
    // Korean text says that no AttackInstance was found for the attack and that it may not be
    // registered.
    log.Clear();
    EXPECT_FALSE(system.GetAttackInstance(slash));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "'Slash'에 해당하는 AttackInstance를 찾을 수 없습니다. 등록되지 않은 "
                             "공격일 수 있습니다."));
}

TEST_F(AttackSystemTest, CooldownCountsFromRegistrationInGameTime) {
    Fighter f = MakeFighter("fighter", 1, 1);
    AttackData& slash = MakeAttack("Slash");
    slash.cooldown = 2;
    f.attacks->RegisterAttack(AttackType::Action, slash);  // at game time 0

    // This is 1/64 second before the cooldown ends. Both times are exact in binary, so rounding
    // cannot blur the limit.
    RunUntil(1.984375);
    EXPECT_FALSE(f.attacks->RequestActionBasedAttack(slash));
    EXPECT_TRUE(f.attacks->GetAvailableActionAttacks().empty());
    // A refused request must not leave its attack behind as the current one.
    EXPECT_EQ(f.attacks->currentActionAttack(), nullptr);
    RunUntil(2.0);
    // The limit is inclusive: at exactly 2.0 seconds the attack is ready.
    EXPECT_EQ(f.attacks->GetAvailableActionAttacks(), (std::vector<const AttackData*>{&slash}));
    EXPECT_TRUE(f.attacks->RequestActionBasedAttack(slash));
    EXPECT_EQ(f.attacks->currentActionAttack(), &slash);
    // Accepting stamps the time: the next one waits a full cooldown again.
    EXPECT_FALSE(f.attacks->RequestActionBasedAttack(slash));
    EXPECT_TRUE(f.attacks->GetAvailableActionAttacks().empty());

    // An asset outside the action registry is refused, quietly.
    AttackData& stranger = MakeAttack("Stranger");
    // Cleared so that the count of zero below concerns this request alone. Unlike
    // GetAttackInstance, a refused request logs no warning.
    log.Clear();
    EXPECT_FALSE(f.attacks->RequestActionBasedAttack(stranger));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // A cooldown bonus beyond the cooldown leaves the attack ready every time it is asked.
    int blessing = 0;
    // 2 - 5 gives a cooldown below zero, so no waiting time is left and two requests at the same
    // moment both succeed.
    f.attacks->RegisterAttackModifier(slash, {&blessing, BonusType::Cooldown, 5});
    EXPECT_TRUE(f.attacks->RequestActionBasedAttack(slash));
    EXPECT_TRUE(f.attacks->RequestActionBasedAttack(slash));
}

TEST_F(AttackSystemTest, TimeAttacksFireEveryCooldownUntilTheirOwnerDies) {
    Fighter f = MakeFighter("fighter", 1, 1);
    AttackData& pulse = MakeAttack("Pulse");
    pulse.cooldown = 1.5f;
    // Notes each question it is asked and returns the result it was given. Left without a result
    // it finds nothing, so this test launches no triggers and counts launches by the questions.
    auto targeting = std::make_shared<FixedTargeting>();
    pulse.targetingModule = targeting;
    f.attacks->RegisterAttack(AttackType::Time, pulse);
    int blessing = 0;
    // Shortens the cooldown to 1.5 - 0.5 = 1 second. It comes after RegisterAttack because the
    // bonus is stored on the instance.
    f.attacks->RegisterAttackModifier(pulse, {&blessing, BonusType::Cooldown, 0.5f});

    std::vector<double> fired;
    f.attacks->OnTimeBasedAttackTriggered.Add([&](AttackInstance& instance) {
        EXPECT_EQ(instance.Data, &pulse);
        fired.push_back(engine::Time::time());
    });
    RunUntil(3.5);
    // The doubles are compared exactly, so the attack must fire in the very frame that reaches
    // each whole second, without drifting from one round to the next.
    EXPECT_EQ(fired, (std::vector<double>{1.0, 2.0, 3.0}));
    // The system generates the attack itself as well as raising the event: nobody here calls
    // GenerateAttack.
    EXPECT_EQ(targeting->asked.size(), 3u);

    // Without this the attack would go on firing at 4, 5 and 6 seconds.
    f.body->dead = true;
    RunUntil(6.0);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(AttackSystemTest, EventAttacksFireOnRequestWhenReady) {
    Fighter f = MakeFighter("fighter", 1, 1);
    AttackData& burst = MakeAttack("Burst");
    burst.cooldown = 0.5f;
    auto targeting = std::make_shared<FixedTargeting>();
    burst.targetingModule = targeting;
    f.attacks->RequestEventAttack(burst);  // not registered
    f.attacks->RegisterAttack(AttackType::Event, burst);
    // Registration starts the cooldown, so an attack is not ready the moment it is registered.
    f.attacks->RequestEventAttack(burst);  // cooling down
    EXPECT_TRUE(targeting->asked.empty());
    RunUntil(0.5);
    f.attacks->RequestEventAttack(burst);
    f.attacks->RequestEventAttack(burst);
    // Of four requests one gets through: the first was unregistered, the second too early, and the
    // fourth came in the same instant as the third, which had restarted the cooldown.
    EXPECT_EQ(targeting->asked.size(), 1u);
}

TEST_F(AttackSystemTest, GenerateAttackRunsStartEffectsThenLaunchesPerResult) {
    Fighter caster = MakeFighter("caster", 3, 3, Faction::Player, Direction::Left);
    Fighter enemy = MakeFighter("enemy", 5, 3, Faction::Enemy);
    AttackData& bolt = MakeAttack("Bolt");
    std::vector<EffectCall> calls;
    // The entry is marked OnKill and nothing dies in this test. It runs all the same, which shows
    // that start effects do not look at the trigger type.
    bolt.onStartEffects = {
        Entry(std::make_shared<RecordingEffect>("start", calls), EffectTriggerType::OnKill, 100)};
    auto targeting = std::make_shared<FixedTargeting>();
    bolt.targetingModule = targeting;

    // Nothing found: the start effects ran, nothing is launched.
    caster.attacks->GenerateAttack(bolt, caster.body);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].context.CasterObject, caster.object);
    // At the start there is no target yet, so the caster stands in for it and the direction is
    // zero.
    EXPECT_EQ(calls[0].context.TargetObject, caster.object);
    EXPECT_EQ(calls[0].context.inComingDirection, Vec3());
    EXPECT_TRUE(Triggers().empty());
    // The module is told the caster, the origin and the caster's facing.
    ASSERT_EQ(targeting->asked.size(), 1u);
    EXPECT_EQ(targeting->asked[0].caster, &caster.object->transform());
    // No separate origin was passed, so the caster's own transform takes that role too.
    EXPECT_EQ(targeting->asked[0].target, &caster.object->transform());
    EXPECT_EQ(targeting->asked[0].targetingDirection, Vec3(-1, 0, 0));

    // Positions: one trigger each, in order, aimed from the caster.
    targeting->result = TargetingResult(std::vector<Vec3>{{3, 5, 0}, {1, 3, 0}});
    // The two positions lie above and to the left of the caster at (3, 3).
    caster.attacks->GenerateAttack(bolt, caster.body);
    auto triggers = Triggers();
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[0]->spawnPosition, Vec3(3, 5, 0));
    // (3, 5) - (3, 3) = (0, 2), brought to length 1. The caster faces left, so the direction
    // clearly comes from the positions and not from the facing.
    EXPECT_EQ(triggers[0]->incomingDirection, Vec3(0, 1, 0));
    EXPECT_EQ(triggers[1]->incomingDirection, Vec3(-1, 0, 0));

    // A result handed in skips the module; entities get a trigger where they stand.
    TargetingResult entities(std::vector<GridEntity*>{enemy.body});
    caster.attacks->GenerateAttack(bolt, caster.body, nullptr, &entities);
    // Still two questions, from the two launches before: the third never asked the module.
    EXPECT_EQ(targeting->asked.size(), 2u);
    triggers = Triggers();
    // The two earlier triggers are still there because no frame has run, and one entity adds one.
    ASSERT_EQ(triggers.size(), 3u);
    EXPECT_EQ(triggers[2]->spawnPosition, Vec3(5, 3, 0));
    EXPECT_EQ(triggers[2]->incomingDirection, Vec3(1, 0, 0));

    // Without a cell the owner gives no direction.
    caster.body->GridClear();
    caster.attacks->GenerateAttack(bolt, caster.body);
    // A zero direction is what a targeting module must be ready to receive when the owner stands
    // on no cell.
    EXPECT_EQ(targeting->asked.back().targetingDirection, Vec3());
}

TEST_F(AttackSystemTest, HitBuildsTheDamageFromStatsBonusesAndTheCriticalRoll) {
    Fighter attacker = MakeFighter("attacker", 1, 1);
    Fighter target = MakeFighter("target", 2, 1, Faction::Enemy);
    // The rate is a percentage: a roll times 100 that is under 40 is critical.
    attacker.body->criticalRate = 40;
    AttackData& strike = MakeAttack("Strike");
    strike.damageRate = 1.5f;
    attacker.attacks->RegisterAttack(AttackType::Action, strike);
    int blessing = 0;
    // Both bonuses go to the registered instance, from which OnTargetHit picks them up.
    attacker.attacks->RegisterAttackModifier(strike, {&blessing, BonusType::ConstDamage, 3});
    attacker.attacks->RegisterAttackModifier(strike, {&blessing, BonusType::PercentDamage, 0.25f});

    std::vector<DamageInfo> seen;
    // Listeners on the attacker get the hit by value, as it was sent; OnDamaged below reports what
    // the target made of it.
    attacker.attacks->onAttackHit.Add([&](IDamageable&, DamageInfo info) { seen.push_back(info); });
    std::vector<DamageInfo> taken;
    target.health->OnDamaged.Add([&](DamageInfo info) { taken.push_back(info); });

    // Rolls: critical 0.5 x 100 = 50 (not under 40), then the target's block roll.
    auto source = engine::ScriptedRandomSource::FromValues({0.5f, 0.9f, 0.3f, 0.9f});
    // Each hit takes two values in turn, critical then block. The second hit rolls 0.3 x 100 = 30,
    // which is under 40, so it is critical. One more roll anywhere in between would shift all the
    // values after it.
    engine::ScopedRandomSource scoped(source);
    attacker.attacks->OnTargetHit(*target.health, strike, {}, {});
    attacker.attacks->OnTargetHit(*target.health, strike, {}, {});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].DamageAmount, 22);
    EXPECT_FALSE(seen[0].IsCritical);
    // A critical multiplies by 1.5, and 22 x 1.5 is just 33. Reaching 34 shows that the fraction
    // is kept until after the critical and the amount is made whole last.
    EXPECT_EQ(seen[1].DamageAmount, 34);
    EXPECT_TRUE(seen[1].IsCritical);
    EXPECT_EQ(target.health->CurrentHp(), 100 - 22 - 34);

    // The hit as sent: attacker object, target entity, its position, the direction from the
    // owner, and the split left at 0 for the sender; the target saw its own split.
    EXPECT_EQ(seen[0].Attacker.get(), attacker.object);
    EXPECT_EQ(seen[0].Target.get(), target.body);
    // Position and direction were passed as zero, so the hit falls back on the target's place and
    // on the line from owner to target: (2, 1) - (1, 1) = (1, 0).
    EXPECT_EQ(seen[0].HitPoint, Vec3(2, 1, 0));
    EXPECT_EQ(seen[0].IncomingDirection, Vec3(1, 0, 0));
    // The target's split between health and the rest does not flow back into the sender's copy.
    EXPECT_EQ(seen[0].DamageToHealth, 0);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].DamageToHealth, 22);
}

TEST_F(AttackSystemTest, OneTimeModifiersWaitForTheNextHitAndAreUsedUp) {
    Fighter attacker = MakeFighter("attacker", 1, 1);
    Fighter target = MakeFighter("target", 2, 1, Faction::Enemy);
    AttackData& strike = MakeAttack("Strike");
    attacker.attacks->RegisterAttack(AttackType::Action, strike);
    auto instance = attacker.attacks->GetAttackInstance(strike);
    int pickaxe = 0;
    // Two started attacks without a hit: two modifiers wait.
    instance->AddOneTimeModifier({&pickaxe, BonusType::DestroyWall, 1});
    // Waiting modifiers pile up; a second one of the same type and source is not merged into the
    // first.
    instance->AddOneTimeModifier({&pickaxe, BonusType::DestroyWall, 1});
    instance->AddOneTimeModifier({&pickaxe, BonusType::OnetimeCritical, 1});
    instance->AddOneTimeModifier({&pickaxe, BonusType::ConstDamage, 5});  // stays, does nothing

    std::vector<DamageInfo> seen;
    attacker.attacks->onAttackHit.Add([&](IDamageable&, DamageInfo info) { seen.push_back(info); });
    int criticalCalls = 0;
    // Raised once per critical hit, with the target as argument, whether the critical came from a
    // roll or from a modifier.
    attacker.attacks->onCriticalHit.Add([&](IDamageable& hit) {
        EXPECT_EQ(&hit, target.health);
        ++criticalCalls;
    });
    attacker.attacks->OnTargetHit(*target.health, strike, {}, {});
    attacker.attacks->OnTargetHit(*target.health, strike, {}, {});
    ASSERT_EQ(seen.size(), 2u);
    // Both waiting DestroyWall modifiers are used up by this one hit. If a hit took just one of
    // them, the second hit would break walls as well.
    EXPECT_TRUE(seen[0].DestroyWall);
    EXPECT_TRUE(seen[0].IsCritical);
    EXPECT_EQ(seen[0].DamageAmount, 10);  // marked critical, not recomputed
    EXPECT_EQ(criticalCalls, 1);
    EXPECT_FALSE(seen[1].DestroyWall);
    EXPECT_FALSE(seen[1].IsCritical);
    // What remains is the type that has no one-time effect. It is neither applied, as the 10
    // damage shows, nor removed.
    ASSERT_EQ(instance->oneTimeActionModifiers.size(), 1u);
    EXPECT_EQ(instance->oneTimeActionModifiers[0].Type, BonusType::ConstDamage);
}

TEST_F(AttackSystemTest, BlockedAndUnregisteredHitsStillNotifyAndRunEffects) {
    Fighter attacker = MakeFighter("attacker", 1, 1);
    Fighter target = MakeFighter("target", 2, 1, Faction::Enemy);
    // The second function is the chance to block: 1 blocks each hit, 0 in the later call blocks
    // none.
    target.health->Initialize([] { return 100.0f; }, [] { return 1.0f; });  // always blocks
    AttackData& strike = MakeAttack("Strike");                              // in no registry
    std::vector<EffectCall> calls;
    // One entry for each reason to run or not. The target survives, nothing is cast and the hit is
    // not critical, so those three stay silent, and a rate of 0 keeps the last one from running
    // although its trigger fits.
    strike.onHitEffects = {
        Entry(std::make_shared<RecordingEffect>("hit", calls), EffectTriggerType::OnHit, 100),
        Entry(std::make_shared<RecordingEffect>("kill", calls), EffectTriggerType::OnKill, 100),
        Entry(std::make_shared<RecordingEffect>("cast", calls), EffectTriggerType::OnCast, 100),
        Entry(std::make_shared<RecordingEffect>("crit", calls), EffectTriggerType::OnCriticalHit,
              100),
        Entry(std::make_shared<RecordingEffect>("never", calls), EffectTriggerType::OnHit, 0),
    };
    int hits = 0;
    attacker.attacks->onAttackHit.Add([&](IDamageable&, DamageInfo) { ++hits; });
    int blessing = 0;
    // There is no instance to take the bonus, so it is lost; the damage of 15 further down
    // confirms that.
    attacker.attacks->RegisterAttackModifier(strike, {&blessing, BonusType::ConstDamage, 50});

    // Here direction and position are given explicitly. The position reaches the effects
    // unchanged, the direction is brought to length 1.
    attacker.attacks->OnTargetHit(*target.health, strike, {0, 2, 0}, {2, 1.5f, 0});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "'Strike'에 해당하는 AttackInstance를 찾을 수 없습니다. 등록되지 않은 "
                             "공격일 수 있습니다."));
    // A blocked hit takes no health but still counts as a hit for listeners and OnHit effects.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(target.health->CurrentHp(), 100);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tag, "hit");
    EXPECT_EQ(calls[0].context.CasterObject, attacker.object);
    EXPECT_EQ(calls[0].context.TargetObject, target.object);
    EXPECT_EQ(calls[0].context.effectPosition, Vec3(2, 1.5f, 0));
    EXPECT_EQ(calls[0].context.inComingDirection, Vec3(0, 1, 0));

    // An unregistered attack hits without bonuses; a critical hit also runs the critical entry.
    target.health->Initialize([] { return 100.0f; }, [] { return 0.0f; });
    // Above 100, so each roll is critical and no scripted random source is needed.
    attacker.body->criticalRate = 200;
    // The effects write into this same vector, so the call from the blocked hit has to be removed
    // before counting again.
    calls.clear();
    attacker.attacks->OnTargetHit(*target.health, strike, {}, {});
    EXPECT_EQ(target.health->CurrentHp(), 85);  // 10 x 1.5, no +50
    // The OnHit entry runs on a critical hit as well, ahead of the critical one, following the
    // order of the list.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].tag, "crit");
}

TEST_F(AttackSystemTest, OnlyThePlayersNormalAttackIsFlaggedAsSuch) {
    Fighter player = MakeFighter("player", 1, 1);
    Fighter target = MakeFighter("target", 2, 1, Faction::Enemy);
    AttackData& normal = MakeAttack("Normal");
    AttackData& skill = MakeAttack("Skill");
    player.attacks->RegisterAttack(AttackType::Action, normal);
    player.attacks->RegisterAttack(AttackType::Action, skill);
    // The flag depends on two things, the owner being a player and this pointer matching the
    // attack that hit. The three hits below change one of them at a time.
    player.body->normalAttack = &normal;

    std::vector<bool> flags;
    player.attacks->onAttackHit.Add(
        [&](IDamageable&, DamageInfo info) { flags.push_back(info.IsPlayerNormalAttack); });
    int normalHits = 0;
    player.attacks->onNormalAttackHit.Add([&](IDamageable&, DamageInfo) { ++normalHits; });

    player.attacks->OnTargetHit(*target.health, normal, {}, {});  // not a player yet
    player.body->player = true;
    player.attacks->OnTargetHit(*target.health, normal, {}, {});
    player.attacks->OnTargetHit(*target.health, skill, {}, {});
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));
    // onNormalAttackHit is raised for the flagged hit alone, while onAttackHit reported all three.
    EXPECT_EQ(normalHits, 1);
}

// A modifier passed to GenerateAttack has to travel with the launch, through an attack object or a
// waiting trigger, until the hit happens. It must not be stored on the shared instance, where
// later launches would pick it up.
TEST_F(AttackSystemTest, ALaunchsOwnModifierRaisesThatLaunchsHitsOnly) {
    Fighter caster = MakeFighter("caster", 1, 1);  // Attack 10, no critical
    AttackData& shot = MakeAttack("Shot");
    caster.attacks->RegisterAttack(AttackType::Event, shot);
    AttackData& bolt = MakeAttack("Bolt");
    // The behaviour module makes this launch an object that flies to its target, so the modifier
    // has to survive several frames. The bolt is not registered, and neither is the delayed
    // attack, so their bonus can come from nowhere but the launch.
    bolt.behaviorModule = std::make_shared<ProjectileBehaviorModule>();
    bolt.behaviorSpeed = 8;
    bolt.behaviorDuration = 2;
    AttackData& delayed = MakeAttack("Delayed");
    // The trigger waits 0.25 seconds before it can hit, and the modifier has to be kept for that
    // long.
    delayed.colliderData.isColliderHasDelay = true;
    delayed.colliderData.colliderDelayTime = 0.25f;
    int nova = 0;
    // With an attack value of 10 this gives 10 x 1.5 = 15, and the flat one 10 + 2 = 12.
    const AttackModifier power(&nova, BonusType::PercentDamage, 0.5f);
    const AttackModifier flat(&nova, BonusType::ConstDamage, 2);
    struct Case {
        const char* what;
        const AttackData* attack;
        const AttackModifier* modifier;
        int damage;
    };
    // The plain launch after the raised one is the point of the order: it would give 15 again if
    // the bonus had stayed on the instance.
    for (const Case& c : {Case{"plain", &shot, nullptr, 10},
                          {"half again for this launch", &shot, &power, 15},
                          {"the next plain launch", &shot, nullptr, 10},
                          {"carried by an attack object", &bolt, &power, 15},
                          {"kept by a delayed trigger", &delayed, &power, 15},
                          {"a constant bonus before the percent", &shot, &flat, 12}}) {
        Fighter target = MakeFighter("target", 4, 1, Faction::Enemy);
        // Handing in the target means that none of these attacks needs a targeting module.
        TargetingResult at(std::vector<GridEntity*>{target.body});
        caster.attacks->GenerateAttack(*c.attack, caster.body, c.modifier, &at);
        // Long enough for the delay of 0.25 seconds to pass and for the bolt to arrive.
        RunFrames(40);
        EXPECT_EQ(100 - target.health->CurrentHp(), c.damage) << c.what;
        // The target gives up its cell before it is destroyed, and a frame runs after that, so the
        // next round can place a new fighter at (4, 1) with full health.
        target.body->GridClear();
        engine::Destroy(target.object);
        RunFrames(1);
    }
    // 'Shot' is the one registered attack here, so it is the one whose instance could have kept a
    // modifier by mistake.
    auto instance = caster.attacks->FindInstance(AttackType::Event, shot);
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->attackModifiers.empty()) << "the instance never holds it";
}

}  // namespace
