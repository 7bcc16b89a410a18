/*
 * Tests the triggers an attack places on the map: whom they hit and how often, how long they live,
 * which shape and direction they take, and when a hit shakes the camera. Five tests fire through
 * GenerateAttackTrigger, while the shape test drives SetShape directly. Time advances in frames of
 * 1/64 s, and contacts are found while frames run, so damage is read after stepping and not
 * straight after firing. A trigger whose life is over drops out of the runtime's lookup, which is
 * how the tests see it end.
 */
#include "combat/execution/attack_collider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/execution/delayed_activation.h"
#include "core/pool/object_pool_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/object_template.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "tests/combat/attacks/attack_test_support.h"

using namespace attack_testing;
using engine::Vec3;

namespace {

// It is a component so that it can sit on a runtime object, and an ICameraShake so that the same
// object can be provided as that service. Calls are logged in order as (duration, magnitude).
struct CameraShakeStandIn : engine::Component, ICameraShake {
    std::vector<std::pair<float, float>> shakes;
    void ShakeCamera(float duration, float magnitude) override {
        shakes.emplace_back(duration, magnitude);
    }
};

struct WarningMarker : engine::Component {};

class AttackColliderTest : public AttackTest {
  protected:
    void SetUp() override { BuildOpen(8, 8); }

    // Looks the triggers up afresh on each call. A pointer kept from an earlier call must not be
    // used once that trigger's life has ended.
    std::vector<AttackCollider*> Triggers() { return runtime.FindObjectsByType<AttackCollider>(); }
    // Lost hp, counted from a start of 100. It equals the number of hits only where the test sets
    // the attacker's attack to 1, so that one hit costs one hp.
    int HitsTaken(const Fighter& f) { return 100 - f.health->CurrentHp(); }
};

TEST_F(AttackColliderTest, InstantTriggerHitsEachTargetOnceInItsShortLife) {
    Fighter attacker = MakeFighter("attacker", 1, 3);
    Fighter a = MakeFighter("a", 2, 3, Faction::Enemy);
    Fighter b = MakeFighter("b", 4, 3, Faction::Enemy);
    Fighter ally = MakeFighter("ally", 3, 4, Faction::Player);
    AttackData& sweep = MakeAttack("Sweep");
    sweep.colliderData.colliderRange = 3;  // covers the cells around (3, 3)
    attacker.body->attack = 1;

    attacker.attacks->GenerateAttackTrigger(sweep, {3, 3, 0}, {});
    RunFrames(6);  // 0.09375 s: still there, touching all three the whole time
    ASSERT_EQ(Triggers().size(), 1u);
    // This reference is good only while the trigger lives, so the hit records are read before the
    // next frame ends it.
    AttackCollider& trigger = *Triggers()[0];
    EXPECT_EQ(HitsTaken(a), 1);
    EXPECT_EQ(HitsTaken(b), 1);
    EXPECT_EQ(HitsTaken(ally), 0);
    EXPECT_EQ(trigger.hitCount(), 2u);  // the ally is not even recorded
    EXPECT_FALSE(trigger.HasHit(*ally.health));
    RunFrames(1);  // 0.109 s
    EXPECT_TRUE(Triggers().empty());

    // A second trigger of the same attack is a new life: the same target is hit again.
    attacker.attacks->GenerateAttackTrigger(sweep, {2, 3, 0}, {});
    attacker.attacks->GenerateAttackTrigger(sweep, {2, 3, 0}, {});
    RunFrames(2);
    // One hit from the first trigger plus one from each of the two fired together: triggers of the
    // same attack do not share their record of who was hit.
    EXPECT_EQ(HitsTaken(a), 3);
}

TEST_F(AttackColliderTest, SanctuaryZoneHitsWhoeverWalksInOnce) {
    Fighter attacker = MakeFighter("attacker", 0, 0);
    Fighter walker = MakeFighter("walker", 6, 6, Faction::Enemy);
    AttackData& zone = MakeAttack("Zone");
    zone.colliderData.colliderType = AttackColliderType::Sanctuary;
    zone.colliderData.colliderDuration = 3;
    zone.colliderData.colliderShape = ColliderShapeType::Circle;
    zone.colliderData.colliderRange = 2;
    attacker.body->attack = 1;

    // For a circle the range is the diameter, so 2 gives a radius of 1 around (3, 3). The walker
    // at (6, 6) starts about 4.2 cells away, well outside.
    attacker.attacks->GenerateAttackTrigger(zone, {3, 3, 0}, {});
    RunUntil(2.0);
    EXPECT_EQ(HitsTaken(walker), 0);
    walker.object->transform().SetPosition({3, 3, 0});
    RunFrames(2);
    EXPECT_EQ(HitsTaken(walker), 1);
    // Out and back in: still once in the zone's life.
    walker.object->transform().SetPosition({6, 6, 0});
    RunFrames(2);
    walker.object->transform().SetPosition({3, 3, 0});
    // Stops just short of the zone's 3 s, so the single hit is checked while the zone still
    // exists.
    RunUntil(2.9);
    EXPECT_EQ(HitsTaken(walker), 1);
    ASSERT_EQ(Triggers().size(), 1u);
    RunUntil(3.0);
    EXPECT_TRUE(Triggers().empty());
}

TEST_F(AttackColliderTest, DelayedTriggerShowsItsWarningThenHits) {
    runtime.CreateGameObject("pools").AddComponent<ObjectPoolManager>();
    engine::ObjectTemplate warning(
        "Warning", [](engine::GameObject& object) { object.AddComponent<WarningMarker>(); });
    Fighter attacker = MakeFighter("attacker", 1, 1);
    Fighter target = MakeFighter("target", 2, 1, Faction::Enemy);
    AttackData& slam = MakeAttack("Slam");
    slam.colliderData.isColliderHasDelay = true;
    slam.colliderData.colliderDelayTime = 0.5f;
    slam.visualData.preparingEffectPrefab = &warning;
    attacker.body->attack = 1;

    attacker.attacks->GenerateAttackTrigger(slam, {2, 1, 0}, {});
    EXPECT_EQ(runtime.FindObjectsByType<WarningMarker>().size(), 1u);
    ASSERT_EQ(Triggers().size(), 1u);
    AttackCollider* trigger = Triggers()[0];
    // The trigger object exists from the moment of firing, but its collider stays off until the
    // delay is over. The target stands on the spot all along and must not be hit before then.
    EXPECT_FALSE(trigger->boxCollider()->enabled());
    EXPECT_NE(trigger->GetComponent<DelayedActivation>(), nullptr);

    RunUntil(0.5);  // the activation ran in this frame; its first contact pass is the next
    EXPECT_EQ(HitsTaken(target), 0);
    EXPECT_TRUE(trigger->boxCollider()->enabled());
    EXPECT_EQ(trigger->GetComponent<DelayedActivation>(), nullptr);
    RunFrames(1);
    EXPECT_EQ(HitsTaken(target), 1);
    // The 0.1 s life counts from the activation, not from the firing. At 0.5 + 6/64 = 0.594 s the
    // trigger is still there; one frame later, at 0.609 s, it has passed 0.6 s.
    RunUntil(0.5 + 6.0 / 64);
    EXPECT_EQ(Triggers().size(), 1u);
    RunFrames(1);  // 0.1 s after the activation
    EXPECT_TRUE(Triggers().empty());
}

TEST_F(AttackColliderTest, ShapesEnableOneColliderSizedFromTheAttack) {
    auto& object = runtime.CreateGameObject("trigger");
    auto& trigger = object.AddComponent<AttackCollider>();
    ASSERT_TRUE(trigger.boxCollider() && trigger.circleCollider());
    EXPECT_TRUE(trigger.boxCollider()->isTrigger);
    EXPECT_FALSE(trigger.boxCollider()->enabled());
    EXPECT_FALSE(trigger.circleCollider()->enabled());

    AttackData& data = MakeAttack("Shape");
    data.colliderData.colliderRange = 3;
    data.colliderData.customShapeSize = {2, 5};
    // boxSize and radius are compared only when the matching flag is set, so the zeros in the
    // other rows are fillers.
    struct Case {
        ColliderShapeType shape;
        bool box, circle;
        engine::Vec2 boxSize;
        float radius;
    };
    const std::vector<Case> cases = {
        {ColliderShapeType::Box, true, false, {3, 3}, 0},
        {ColliderShapeType::Circle, false, true, {}, 1.5f},
        {ColliderShapeType::Custom, true, false, {2, 5}, 0},
        {static_cast<ColliderShapeType>(9), false, false, {}, 0},
    };
    // One trigger runs through all the cases in turn, so each row also proves that the collider
    // enabled by the row before is switched off. With a range of 3 the box is 3 by 3 and the
    // circle has a radius of 1.5; Custom takes its own size, and an unknown shape value leaves
    // both off.
    for (const Case& test : cases) {
        trigger.SetShape(test.shape, data);
        EXPECT_EQ(trigger.boxCollider()->enabled(), test.box) << static_cast<int>(test.shape);
        EXPECT_EQ(trigger.circleCollider()->enabled(), test.circle) << static_cast<int>(test.shape);
        if (test.box) {
            EXPECT_EQ(trigger.boxCollider()->size, test.boxSize);
        }
        if (test.circle) {
            EXPECT_FLOAT_EQ(trigger.circleCollider()->radius, test.radius);
        }
    }
}

TEST_F(AttackColliderTest, DirectionsFallBackToPlusX) {
    Fighter attacker = MakeFighter("attacker", 2, 2);
    AttackData& data = MakeAttack("Here");
    // A target on the attacker's own position gives no direction.
    attacker.attacks->GenerateAttackTrigger(data, {2, 2, 0}, {});
    // Without a given direction it runs from attacker to target position: (2, 5) - (2, 2) = (0,
    // 3), normalised to (0, 1). The next call passes (3, 0, 0), which wins over the position and
    // is normalised to (1, 0, 0).
    attacker.attacks->GenerateAttackTrigger(data, {2, 5, 0}, {});
    attacker.attacks->GenerateAttackTrigger(data, {2, 5, 0}, {3, 0, 0});
    auto triggers = Triggers();
    ASSERT_EQ(triggers.size(), 3u);
    EXPECT_EQ(triggers[0]->incomingDirection, Vec3(1, 0, 0));
    EXPECT_EQ(triggers[1]->incomingDirection, Vec3(0, 1, 0));
    EXPECT_EQ(triggers[2]->incomingDirection, Vec3(1, 0, 0));

    Fighter target = MakeFighter("target", 4, 2, Faction::Enemy);
    // A target transform wins over the position: the target at (4, 2) gives +x although the
    // position lies below the attacker. With no transform the position decides, (2, 0) - (2, 2),
    // hence -y.
    EXPECT_EQ(attacker.attacks->ResolveIncomingDirection({2, 0, 0}, &target.object->transform()),
              Vec3(1, 0, 0));
    EXPECT_EQ(attacker.attacks->ResolveIncomingDirection({2, 0, 0}, nullptr), Vec3(0, -1, 0));
    EXPECT_EQ(attacker.attacks->ResolveIncomingDirection({2, 2, 0}, &attacker.object->transform()),
              Vec3(1, 0, 0));
}

TEST_F(AttackColliderTest, PlayerHitsShakeTheCamera) {
    auto& camera = runtime.CreateGameObject("camera").AddComponent<CameraShakeStandIn>();
    GameServices::Current().Provide<ICameraShake>(camera, camera);
    Fighter player = MakeFighter("player", 1, 1);
    Fighter enemy = MakeFighter("enemy", 3, 1, Faction::Enemy);
    Fighter target = MakeFighter("target", 2, 1, Faction::Enemy);
    AttackData& data = MakeAttack("Strike");

    enemy.attacks->GenerateAttackTrigger(data, {1, 1, 0}, {});  // an enemy hitting the player
    RunFrames(2);
    EXPECT_TRUE(camera.shakes.empty());
    player.body->player = true;
    player.attacks->GenerateAttackTrigger(data, {2, 1, 0}, {});
    RunFrames(2);
    EXPECT_EQ(camera.shakes, (std::vector<std::pair<float, float>>{{0.1f, 0.1f}}));
    // The attack value is left as the fixture sets it here, so 10 is the damage of a single hit,
    // not ten hits.
    EXPECT_EQ(HitsTaken(target), 10);
}

}  // namespace
