/*
 * Checks how long a damage zone lives, which fighters it counts as targets, and how an attack
 * builder finds its child objects. A zone is a trigger box on an object of its own, set up on
 * behalf of the caster that SetUp creates. Its time starts with Setup, and the tests then run
 * frames and look at what the zone holds or whether it still exists.
 */
#include "combat/attacks/area_damage_controller.h"

#include <gtest/gtest.h>

#include "combat/attacks/attack_builder.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "tests/combat/attacks/attack_test_support.h"

using namespace attack_testing;

namespace {

class AreaDamageControllerTest : public AttackTest {
  protected:
    void SetUp() override {
        BuildOpen(12, 6);
        caster = MakeFighter("caster", 1, 1);
    }

    // The 3 by 3 box placed at (6, 3) also reaches fighters on the cells beside it, at x 5 and 7.
    // The reference is valid only while the zone lives, so a test that outlasts it keeps an
    // engine::Ref.
    AreaDamageController& Zone(engine::Vec3 at, float duration, float tick) {
        engine::GameObject& object = runtime.CreateGameObject("zone");
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider2D>(engine::Vec2{3, 3}).isTrigger = true;
        auto& zone = object.AddComponent<AreaDamageController>();
        zone.Setup(caster.attacks, AttackRecipe{}, nullptr, duration, tick);
        return zone;
    }

    Fighter caster;
};

TEST_F(AreaDamageControllerTest, AZoneEndsAfterItsDurationWhateverItsTick) {
    // No tick, one shorter than the 2 s duration and one longer: with 3 s not a single tick
    // completes, yet the zone must end on time.
    for (float tick : {0.0f, 0.5f, 3.0f}) {
        SCOPED_TRACE(tick);
        const double start = engine::Time::time();
        engine::Ref<AreaDamageController> zone = &Zone({6, 3, 0}, 2, tick);
        // Stops two frames (2/64 s) before the end; the later check is two frames after it.
        RunUntil(start + 2 - 2.0 / 64);
        ASSERT_TRUE(zone);
        // The tick counter must stay below the interval; with a tick of 0 it must not grow at all.
        EXPECT_LT(zone->currentTickTime, tick > 0 ? tick : 1e-9f);
        RunUntil(start + 2 + 2.0 / 64);
        EXPECT_FALSE(zone);
    }
    // Before its Setup a zone waits rather than vanishing on its first frame.
    engine::Ref<AreaDamageController> idle =
        &runtime.CreateGameObject("idle").AddComponent<AreaDamageController>();
    RunFrames(10);
    EXPECT_TRUE(idle);
}

// All three fighters stand inside the box, so only its side can keep the ally out.
TEST_F(AreaDamageControllerTest, AZoneTracksHittableFoesStandingInIt) {
    Fighter foe = MakeFighter("foe", 6, 3, Faction::Enemy);
    Fighter ally = MakeFighter("ally", 7, 3, Faction::Player);
    Fighter gone = MakeFighter("gone", 5, 3, Faction::Enemy);
    AreaDamageController& zone = Zone({6, 3, 0}, 10, 1);
    RunFrames(2);
    EXPECT_TRUE(zone.Contains(*foe.health));
    EXPECT_TRUE(zone.Contains(*gone.health));
    EXPECT_FALSE(zone.Contains(*ally.health)) << "its own side";
    EXPECT_EQ(zone.targetsInArea().size(), 2u);

    foe.object->transform().SetPosition({11, 5, 0});
    engine::Destroy(gone.object);
    RunFrames(3);
    EXPECT_FALSE(zone.Contains(*foe.health));
    // The destroyed fighter's health can no longer be passed to Contains, so the whole set is
    // checked instead.
    EXPECT_TRUE(zone.targetsInArea().empty()) << "left or destroyed";
}

TEST_F(AreaDamageControllerTest, AnAttackBuilderFindsItsVisualAndShadowChildren) {
    engine::GameObject& root = runtime.CreateGameObject("attack");
    engine::GameObject& visual = runtime.CreateGameObject("Visual", &root);
    auto& sprite = visual.AddComponent<engine::SpriteRenderer>("Slash");
    engine::GameObject& shadow = runtime.CreateGameObject("Shadow", &root);
    // Added after the children, because its fields are read straight away with no frame in
    // between.
    auto& builder = root.AddComponent<AttackBuilder>();
    EXPECT_EQ(builder.spriteRenderer.get(), &sprite);
    // Visual has a sprite but no animator, so this field stays null.
    EXPECT_EQ(builder.animator.get(), nullptr);
    EXPECT_EQ(builder.shadow.get(), &shadow);

    auto& bare = runtime.CreateGameObject("bare").AddComponent<AttackBuilder>();
    EXPECT_EQ(bare.spriteRenderer.get(), nullptr);
    EXPECT_EQ(bare.shadow.get(), nullptr);
}

}  // namespace
