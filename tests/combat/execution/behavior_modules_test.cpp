/*
 * Tests how attack objects move, strike and end under each behaviour module. A test configures an
 * attack with Moving, launches it with Fire, then steps frames of 1/64 s and checks the executor's
 * position, the victims' hp and the recorded end effects. The end effect writes to the shared list
 * of ends, so its size tells how many times an attack has ended. Fire expects a single executor in
 * the runtime, so a test that fires again must first see the previous object gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "combat/execution/boomerang_behavior_module.h"
#include "combat/execution/chase_behavior_module.h"
#include "combat/execution/chase_tick_damage_behavior_module.h"
#include "combat/execution/follow_behavior_module.h"
#include "combat/execution/follow_owner_module.h"
#include "combat/execution/module_executor.h"
#include "combat/execution/parabolic_behavior_module.h"
#include "combat/execution/static_behavior_module.h"
#include "engine/core/object_template.h"
#include "engine/core/runtime.h"
#include "tests/combat/attacks/attack_test_support.h"

using namespace attack_testing;
using engine::Vec3;

namespace {

// Attack objects of every behaviour, fired by a caster at (1, 1) from an object template
// with a "Visual" child, so their look can be followed too.
class BehaviorModulesTest : public AttackTest {
  protected:
    // The caster keeps a plain pointer to the fixture's template, and firing builds the attack
    // object from it.
    void SetUp() override {
        BuildOpen(12, 8);
        caster = MakeFighter("caster", 1, 1);
        caster.attacks->attackModuler = &moduler;
    }

    // Speed and duration belong to the attack, apart from any speed the module itself has. The
    // attached end effect has a chance of 100, so an attack that ends is sure to leave an entry in
    // the list.
    AttackData& Moving(const std::string& name, std::shared_ptr<BaseBehaviorModule> behaviour,
                       float speed, float duration) {
        AttackData& data = MakeAttack(name);
        data.behaviorModule = std::move(behaviour);
        data.behaviorSpeed = speed;
        data.behaviorDuration = duration;
        data.onEndEffects = {
            Entry(std::make_shared<RecordingEffect>("end", ends), EffectTriggerType::OnCast, 100)};
        return data;
    }

    // The one attack object the attack made, fired at `aim`.
    ModuleExecutor& Fire(const AttackData& data, const TargetingResult& aim) {
        caster.attacks->GenerateAttack(data, caster.body, nullptr, &aim);
        auto executors = runtime.FindObjectsByType<ModuleExecutor>();
        EXPECT_EQ(executors.size(), 1u);
        return *executors.back();
    }
    static TargetingResult AtPosition(Vec3 position) {
        return TargetingResult(std::vector<Vec3>{position});
    }
    static TargetingResult AtEntity(GridEntity* entity) {
        return TargetingResult(std::vector<GridEntity*>{entity});
    }
    bool Alive() { return !runtime.FindObjectsByType<ModuleExecutor>().empty(); }

    Fighter caster;
    std::vector<EffectCall> ends;
    // The child is created before the executor is added, so it is already in place when the
    // executor arrives on the root.
    engine::ObjectTemplate moduler{"Attack_Moduler", [this](engine::GameObject& root) {
                                       runtime.CreateGameObject("Visual", &root);
                                       root.AddComponent<ModuleExecutor>();
                                   }};
};

TEST_F(BehaviorModulesTest, AStaticZoneStrikesEachIntervalAndEndsByItsDuration) {
    Fighter victim = MakeFighter("victim", 6, 1, Faction::Enemy);
    auto zone = std::make_shared<StaticBehaviorModule>();
    zone->tickInterval = 1;
    ModuleExecutor& executor = Fire(Moving("Zone", zone, 0, 3.5f), AtPosition({6, 1, 0}));
    // Objects start at the caster's cell, (1, 1), so the zone is put over the victim by hand.
    executor.transform().SetPosition({6, 1, 0});

    std::vector<double> hitTimes;
    int hp = victim.health->CurrentHp();
    double endedAt = -1;
    // Runs well past the 3.5 s duration, so a hit or a second end after the zone is over would
    // show up in the counts. Hp is compared after each frame to date the hits to within a frame.
    while (engine::Time::time() < 5) {
        runtime.RunFrame();
        if (victim.health->CurrentHp() != hp) {
            hp = victim.health->CurrentHp();
            hitTimes.push_back(engine::Time::time());
        }
        if (endedAt < 0 && !ends.empty()) endedAt = engine::Time::time();
    }
    // The first strike comes after one full interval and not at the start: 1, 2 and 3 s fit into
    // 3.5 s, while a fourth at 4 s does not.
    ASSERT_EQ(hitTimes.size(), 3u);
    for (size_t i = 0; i < hitTimes.size(); ++i)
        EXPECT_NEAR(hitTimes[i], double(i + 1), 3.0 / 64) << "hit " << i;
    EXPECT_NEAR(endedAt, 3.5, 2.0 / 64);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(Alive());
}

TEST_F(BehaviorModulesTest, AParabolicAttackArcsOverItsPathAndLandsExactlyOnItsTarget) {
    Fighter midway = MakeFighter("midway", 5, 1, Faction::Enemy);
    Fighter landing = MakeFighter("landing", 9, 1, Faction::Enemy);
    auto lob = std::make_shared<ParabolicBehaviorModule>();
    lob->height = 5;
    ModuleExecutor& executor = Fire(Moving("Lob", lob, 1, 1), AtPosition({9, 1, 0}));
    engine::Transform* visual = executor.visualTransform();
    ASSERT_NE(visual, nullptr);

    RunFrames(33);  // the 33rd step is taken at lifetime 32/64: half-way
    // The root travels in a straight line and only the visual child rises. Half-way from x = 1 to
    // x = 9 is 5, and the full height of 5 is added to the base y of 1.
    EXPECT_FLOAT_EQ(executor.transform().position().x, 5);
    EXPECT_FLOAT_EQ(visual->position().x, 5);
    EXPECT_FLOAT_EQ(visual->position().y, 1 + 5);

    // Now 64 steps are done, the last one taken at lifetime 63/64, just short of landing.
    RunFrames(31);
    EXPECT_TRUE(ends.empty());
    RunFrames(1);  // t reaches 1: it lands
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].context.effectPosition, Vec3(9, 1, 0));
    // The strike needs a few more frames after the end effect before its damage can be read.
    RunFrames(4);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(landing.health->CurrentHp(), 90) << "one strike where it landed";
    EXPECT_EQ(midway.health->CurrentHp(), 100) << "nothing is struck on the way";
}

TEST_F(BehaviorModulesTest, AFollowAttackWalksToItsTargetAndStrikesThereWhenItsTimeIsUp) {
    Fighter target = MakeFighter("target", 4, 1, Faction::Enemy);
    auto follow = std::make_shared<FollowBehaviorModule>();
    // The module's speed of 6 drives the movement. At the attack's own speed of 1 the object would
    // cover just 40/64 of a cell in the 40 frames below.
    follow->speed = 6;
    ModuleExecutor& executor = Fire(Moving("Follow", follow, 1, 1), AtEntity(target.body));
    RunFrames(40);  // 40 x 6 / 64 > 3 cells: arrived, exactly
    EXPECT_EQ(executor.transform().position(), Vec3(4, 1, 0));
    // Arriving does not strike. The object waits on the target until its duration of 1 s is over
    // and hits then.
    EXPECT_EQ(target.health->CurrentHp(), 100);
    RunUntil(1.2);
    EXPECT_EQ(target.health->CurrentHp(), 90);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(Alive());
}

TEST_F(BehaviorModulesTest, AFollowAttackAimedAtAPlaceEndsOnItsFirstFrameWithoutAHit) {
    Fighter bystander = MakeFighter("bystander", 1, 2, Faction::Enemy);
    auto follow = std::make_shared<FollowBehaviorModule>();
    follow->speed = 6;
    Fire(Moving("Follow", follow, 1, 2), AtPosition({1, 2, 0}));
    // Following needs an entity. With a bare position the attack ends at once instead of waiting
    // out its 2 s, and the bystander on that very cell is left unhurt.
    RunFrames(1);
    EXPECT_EQ(ends.size(), 1u);
    RunFrames(10);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(bystander.health->CurrentHp(), 100);
    EXPECT_EQ(caster.health->CurrentHp(), 100);
}

TEST_F(BehaviorModulesTest, AChaserTurnsAfterItsTargetAndFliesOnStraightOnceItIsGone) {
    Fighter target = MakeFighter("target", 1, 6, Faction::Enemy);
    auto chase = std::make_shared<ChaseBehaviorModule>();
    chase->speed = 4;
    ModuleExecutor& executor = Fire(Moving("Chase", chase, 1, 2), AtEntity(target.body));
    // 8 frames x 4/64 = 0.5 cells, from y = 1 to 1.5.
    RunFrames(8);
    EXPECT_EQ(executor.direction, Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(executor.transform().position().y, 1.5f);

    // Sidestepping turns it; it never strikes by itself, even on top of the target.
    target.object->transform().SetPosition({5, 1.5f, 0});
    // The target is now level with the chaser, and a single frame is enough to turn it fully from
    // +y to +x.
    RunFrames(1);
    EXPECT_NEAR(executor.direction.x, 1, 1e-6f);
    EXPECT_NEAR(executor.direction.y, 0, 1e-6f);

    engine::Destroy(target.object);
    const Vec3 before = executor.transform().position();
    // With the target gone the last direction is kept: 16 x 4/64 = 1 more cell along x and none
    // along y, until the 2 s duration ends it.
    RunFrames(16);
    EXPECT_NEAR(executor.transform().position().x, before.x + 16 * 4.0f / 64, 1e-4f);
    EXPECT_NEAR(executor.transform().position().y, before.y, 1e-5f);
    EXPECT_TRUE(ends.empty());
    RunUntil(2.05);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(Alive());
}

TEST_F(BehaviorModulesTest, FollowOwnerStaysBesideItsOwnerAndNeverEndsByItself) {
    auto orbit = std::make_shared<FollowOwnerModule>();
    orbit->speed = 8;
    orbit->offset = {0, 1, 0};
    // The attack's own speed, when set, takes the executor's speed; the step uses the
    // module's.
    ModuleExecutor& executor = Fire(Moving("Orbit", orbit, 2, 0.5f), AtEntity(caster.body));
    EXPECT_EQ(executor.speed, 2);
    EXPECT_EQ(executor.targetTransform(), &caster.object->transform());
    executor.transform().SetPosition({5, 1, 0});
    RunFrames(1);
    // Each frame closes a fixed share of the gap to owner plus offset, here (1, 2). With 8/64 =
    // 0.125 the first step goes from (5, 1) to (4.5, 1.125). The gap shrinks without quite
    // closing, hence the tolerances further down.
    const float fraction = 8.0f / 64;
    EXPECT_FLOAT_EQ(executor.transform().position().x, 5 + (1 - 5) * fraction);
    EXPECT_FLOAT_EQ(executor.transform().position().y, 1 + (2 - 1) * fraction);
    // Six times the duration of 0.5 s, yet it must still be alive.
    RunUntil(3);
    EXPECT_NEAR(executor.transform().position().x, 1, 1e-3f);
    EXPECT_NEAR(executor.transform().position().y, 2, 1e-3f);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(Alive());

    // Without one, the module's own.
    engine::Destroy(&executor.gameObject());
    // The destroyed object needs a frame to leave the runtime, or Fire would find two executors.
    RunFrames(1);
    EXPECT_EQ(Fire(Moving("Still", orbit, 0, 0.5f), AtEntity(caster.body)).speed, 8);
}

TEST_F(BehaviorModulesTest, ChaseTickObjectsStayWhereTheyWereMade) {
    const std::shared_ptr<BaseBehaviorModule> inert[] = {
        std::make_shared<ChaseTickDamageBehaviorModule>(),
    };
    Fighter target = MakeFighter("target", 5, 1, Faction::Enemy);
    for (const auto& behaviour : inert) {
        ModuleExecutor& executor = Fire(Moving("Inert", behaviour, 5, 0.5f), AtEntity(target.body));
        // 200 frames are 3.125 s, far beyond the 0.5 s duration. These objects neither move nor
        // end, so the loop has to destroy them itself.
        RunFrames(200);
        EXPECT_EQ(executor.transform().position(), Vec3(1, 1, 0));
        EXPECT_TRUE(ends.empty());
        EXPECT_EQ(target.health->CurrentHp(), 100);
        engine::Destroy(&executor.gameObject());
        RunFrames(1);
    }
}

TEST_F(BehaviorModulesTest, ABoomerangFliesOutTurnsAndEndsBackAtItsOwner) {
    struct Case {
        const char* what;
        BoomerangReturnType returnType;
        float returnDelay;
        bool pierce;
        int nearHits;  // the victim on its path, out and back
        int farHits;   // the one further out
        float farthest;
    };
    // In the last row the near victim is met after about 2.3 cells, or 0.4 s at speed 6, long
    // before the 1 s return time, so it is the hit that turns the flight. In the piercing row 1 s
    // at speed 6 carries it to about x = 7, past both victims, and it strikes them again on the
    // way back.
    for (const Case& c : {
             Case{"turns at its first hit", BoomerangReturnType::Hit, 0, false, 1, 0, 3.3f},
             Case{"turns after its time, piercing both ways", BoomerangReturnType::Time, 1, true, 2,
                  2, 6.9f},
             Case{"a non-piercing one turns at its first hit anyway", BoomerangReturnType::Time, 1,
                  false, 1, 0, 3.3f},
         }) {
        Fighter nearVictim = MakeFighter("near", 4, 1, Faction::Enemy);
        Fighter farVictim = MakeFighter("far", 6, 1, Faction::Enemy);
        auto flight = std::make_shared<BoomerangBehaviorModule>();
        flight->boomerangReturnType = c.returnType;
        flight->returnDelayTime = c.returnDelay;
        flight->isPierce = c.pierce;
        flight->speed = 6;
        // The aim at (2, 1) gives just the direction, as the flight goes on beyond it. The
        // attack's zero speed leaves the module's 6 in force, and its zero duration does not cut
        // the flight short.
        ModuleExecutor& executor = Fire(Moving("Boomerang", flight, 0, 0), AtPosition({2, 1, 0}));
        float farthest = 0;
        // The cap of 400 frames turns a boomerang that never returns into a failed check instead
        // of an endless loop. Alive is asked again after the step because the executor may have
        // gone in that frame.
        for (int frame = 0; frame < 400 && Alive(); ++frame) {
            RunFrames(1);
            if (Alive()) farthest = std::max(farthest, executor.transform().position().x);
        }
        EXPECT_FALSE(Alive()) << c.what << ": caught";
        ASSERT_EQ(ends.size(), 1u) << c.what;
        EXPECT_EQ(ends[0].context.effectPosition, Vec3(1, 1, 0)) << c.what << ": at the owner";
        EXPECT_EQ((100 - nearVictim.health->CurrentHp()) / 10, c.nearHits) << c.what;
        EXPECT_EQ((100 - farVictim.health->CurrentHp()) / 10, c.farHits) << c.what;
        EXPECT_NEAR(farthest, c.farthest, 0.25f) << c.what;
        ends.clear();
        for (Fighter* f : {&nearVictim, &farVictim}) {
            // The next row places new fighters on the same two cells, so the old ones give up
            // their cells before they are destroyed.
            f->body->GridClear();
            engine::Destroy(f->object);
        }
        RunFrames(1);
    }
}

}  // namespace
