/*
 * Fires projectile attacks through a fighter's attack component and checks the executor object
 * that each shot spawns. A test builds attack data with a behaviour and a fixed targeting result,
 * generates the attack, then steps the runtime by frames and reads back position, hit points and
 * recorded end effects. Time is simulated at 64 frames a second, so distances and end times can be
 * worked out by hand. An executor leaves the runtime when its duration runs out or when a
 * non-piercing shot hits, so later checks rely on what was recorded and not on the object.
 */
#include "combat/execution/module_executor.h"

#include <gtest/gtest.h>

#include <memory>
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

class ModuleExecutorTest : public AttackTest {
  protected:
    void SetUp() override { BuildOpen(12, 6); }

    std::vector<ModuleExecutor*> Executors() { return runtime.FindObjectsByType<ModuleExecutor>(); }
    std::vector<AttackCollider*> Triggers() { return runtime.FindObjectsByType<AttackCollider>(); }

    // A projectile attack aimed by a fixed position list.
    AttackData& Projectile(const std::string& name, std::vector<Vec3> aims, bool pierce = false) {
        // The returned reference is the same data the attack is generated from, so a test adjusts
        // speed, duration or end effects through it before calling GenerateAttack. The defaults
        // give a reach of 10 x 0.5 = 5 units.
        AttackData& data = MakeAttack(name);
        auto behaviour = std::make_shared<ProjectileBehaviorModule>();
        behaviour->isPierce = pierce;
        data.behaviorModule = behaviour;
        data.behaviorSpeed = 10;
        data.behaviorDuration = 0.5f;
        auto targeting = std::make_shared<FixedTargeting>();
        targeting->result = TargetingResult(std::move(aims));
        data.targetingModule = targeting;
        return data;
    }
};

TEST_F(ModuleExecutorTest, ProjectileFliesItsSpeedTimesDurationThenRunsEndEffectsOnce) {
    Fighter caster = MakeFighter("caster", 1, 1);
    // The aim lies 8 units from the caster, beyond the 5 unit reach, so it sets the direction and
    // not the stopping point.
    AttackData& bolt = Projectile("Bolt", {{9, 1, 0}});
    std::vector<EffectCall> calls;
    // The entries differ in trigger type and in chance, 0 and 50, yet both must run and in list
    // order: the end of a flight consults neither value.
    bolt.onEndEffects = {
        Entry(std::make_shared<RecordingEffect>("first", calls), EffectTriggerType::OnHit, 0),
        Entry(std::make_shared<RecordingEffect>("second", calls), EffectTriggerType::OnKill, 50),
    };
    caster.attacks->RegisterAttack(AttackType::Action, bolt);
    std::vector<std::pair<AttackInstance*, ModuleExecutor*>> spawned;
    caster.attacks->OnModuleSpawned.Add([&](AttackInstance* instance, ModuleExecutor& executor) {
        spawned.emplace_back(instance, &executor);
    });

    // The scripted source is declared before the scope that installs it, so it outlives that
    // scope. Its Draws count later proves that nothing rolled a chance.
    auto source = engine::ScriptedRandomSource::FromValues({0.99f});
    engine::ScopedRandomSource scoped(source);
    caster.attacks->GenerateAttack(bolt, caster.body);
    ASSERT_EQ(spawned.size(), 1u);
    ModuleExecutor& executor = *spawned[0].second;
    EXPECT_EQ(spawned[0].first, caster.attacks->GetAttackInstance(bolt).get());
    EXPECT_EQ(executor.transform().position(), Vec3(1, 1, 0));
    EXPECT_EQ(executor.direction, Vec3(1, 0, 0));
    EXPECT_EQ(executor.Context.OriginalGridEntity.get(), caster.body);

    // One frame short of the end: 31 x 10 / 64 = 4.84375 units from x = 1, so the shot is still in
    // flight at 5.84375.
    RunFrames(31);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Triggers().empty());  // it started on the caster and never triggered there
    EXPECT_FLOAT_EQ(executor.transform().position().x, 1 + 31 * 10.0f / 64);
    RunFrames(1);  // 32 x 10 / 64 = 5 units; the object is gone at the frame's end
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tag, "first");
    EXPECT_EQ(calls[1].tag, "second");
    EXPECT_EQ(calls[0].context.CasterObject, caster.object);
    EXPECT_EQ(calls[0].context.TargetObject, nullptr);
    // The effect position is the end point, 1 + 5 = 6, not the aim at x = 9.
    EXPECT_FLOAT_EQ(calls[0].context.effectPosition.x, 6);
    EXPECT_EQ(calls[0].context.inComingDirection, Vec3(1, 0, 0));
    EXPECT_EQ(source.Draws(), 0u);  // no chance roll
    EXPECT_TRUE(Executors().empty());
    // The executor has been destroyed, so the reference to it must not be used from here on. The
    // extra frames show that the end effects do not run again.
    RunFrames(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ModuleExecutorTest, ProjectileSpendsItselfOnItsFirstHitUnlessItPierces) {
    Fighter caster = MakeFighter("caster", 1, 1);
    Fighter near = MakeFighter("near", 3, 1, Faction::Enemy);
    Fighter far = MakeFighter("far", 5, 1, Faction::Enemy);
    AttackData& bolt = Projectile("Bolt", {{9, 1, 0}});
    std::vector<EffectCall> calls;
    bolt.onEndEffects = {
        Entry(std::make_shared<RecordingEffect>("end", calls), EffectTriggerType::OnHit, 100)};
    caster.attacks->RegisterAttack(AttackType::Action, bolt);

    caster.attacks->GenerateAttack(bolt, caster.body);
    // At 10 units a second the shot covers the 2 units to the near fighter in 0.2 seconds. The hit
    // costs 10 hit points and removes the executor before it reaches x = 5, and a flight ended by
    // a hit runs no end effects.
    RunUntil(0.2);
    EXPECT_TRUE(Executors().empty());
    EXPECT_EQ(near.health->CurrentHp(), 90);
    EXPECT_EQ(far.health->CurrentHp(), 100);
    EXPECT_TRUE(calls.empty());

    // Piercing: a trigger at each damageable thing it passes, then the end by duration.
    AttackData& lance = Projectile("Lance", {{9, 1, 0}}, true);
    lance.onEndEffects = bolt.onEndEffects;
    caster.attacks->RegisterAttack(AttackType::Action, lance);
    caster.attacks->GenerateAttack(lance, caster.body);
    // RunUntil takes a time on the clock, not a span: the lance starts at about 0.2 and its 0.5
    // seconds end before 0.8. Flying from x = 1 to x = 6 it passes both fighters, so near drops
    // from 90 to 80 and far from 100 to 90.
    RunUntil(0.8);
    EXPECT_EQ(near.health->CurrentHp(), 80);
    EXPECT_EQ(far.health->CurrentHp(), 90);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ModuleExecutorTest, DirectionIsFixedAtStartAndFallsBackToTheRightAxis) {
    Fighter caster = MakeFighter("caster", 1, 1);
    Fighter target = MakeFighter("target", 1, 4, Faction::Enemy);
    AttackData& bolt = Projectile("Bolt", {});
    bolt.behaviorSpeed = 1;
    bolt.behaviorDuration = 10;
    TargetingResult aimed(std::vector<GridEntity*>{target.body});
    // The attack's own targeting holds no positions, so the direction comes from the result passed
    // in here: from (1, 1) to (1, 4) is straight up.
    caster.attacks->GenerateAttack(bolt, caster.body, nullptr, &aimed);
    ASSERT_EQ(Executors().size(), 1u);
    ModuleExecutor& executor = *Executors()[0];
    EXPECT_EQ(executor.direction, Vec3(0, 1, 0));
    EXPECT_EQ(executor.targetTransform(), &target.object->transform());
    EXPECT_EQ(executor.targetPosition, Vec3(1, 4, 0));

    // The target moves away: the projectile keeps its first direction.
    target.object->transform().SetPosition({8, 1, 0});
    RunFrames(8);
    EXPECT_EQ(executor.direction, Vec3(0, 1, 0));
    // Eight frames at speed 1 add 8 / 64 = 0.125 to the starting y of 1.
    EXPECT_FLOAT_EQ(executor.transform().position().y, 1.125f);

    // Neither a target nor a position: along the object's own right axis.
    auto& loose = runtime.CreateGameObject("loose").AddComponent<ModuleExecutor>();
    loose.transform().SetPosition({3, 3, 0});
    loose.transform().SetRotation(90);
    AttackExecutionContext context(caster.attacks, bolt, nullptr, caster.body, {3, 3, 0}, nullptr,
                                   std::nullopt, std::nullopt);
    loose.Initialize(context);
    // A quarter turn takes the right axis from (1, 0) to (0, 1). The rotation leaves a tiny
    // rounding error, hence the tolerance.
    EXPECT_NEAR(loose.direction.x, 0, 1e-6f);
    EXPECT_NEAR(loose.direction.y, 1, 1e-6f);
    EXPECT_EQ(loose.targetPosition, Vec3(3, 3, 0));
}

}  // namespace
