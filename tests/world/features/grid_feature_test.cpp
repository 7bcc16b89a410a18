/*
 * Checks the life of a grid feature from placement through hits to its break, and what a break
 * must undo: the cell's occupant, the room's list and anything attached to the feature. Weak
 * references taken before the hits tell whether an object was destroyed, since a plain reference
 * can't be asked that. The last test follows the pooled path, where a break hands the object back
 * for reuse instead of destroying it, so state left over from the first life would show in the
 * second.
 */
#include "world/features/grid_feature.h"

#include <gtest/gtest.h>

#include "core/pool/object_pool_manager.h"
#include "tests/world/features/feature_test_fixture.h"

namespace {

using world_testing::FeatureTest;

TEST_F(FeatureTest, TheBreakTypeDecidesBlockingAndHowManyHitsBreakAFeature) {
    struct Case {
        BreakType type;
        int maxDurability;
        bool blocks;
        int hitsToBreak;  // 0: never breaks
    };
    // A durability of 0 still takes one hit to break. Soft features let ground movement through
    // and the other kinds block it. UnBreakable and Interact features have durability 1 yet
    // outlast every hit dealt here.
    const Case cases[] = {
        {BreakType::SoftBreakable, 2, false, 2},  {BreakType::AttackBreakable, 3, true, 3},
        {BreakType::AttackBreakable, 0, true, 1}, {BreakType::UnBreakable, 1, true, 0},
        {BreakType::Interact, 1, true, 0},
    };
    // Each case gets its own column, because the features that don't break stay on their cells.
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type) + " durability " + std::to_string(c.maxDurability));
        auto& feature = Feature<GridFeature>(x, 0, "feature", [&c](GridFeature& f) {
            f.breakType = c.type;
            f.maxDurability = c.maxDurability;
        });
        engine::Ref<GridFeature> alive(&feature);
        EXPECT_EQ(feature.BlocksMovement(MovementType::Ground), c.blocks);
        // Features that must not break get 5 hits, well over their durability of 1.
        const int hits = c.hitsToBreak ? c.hitsToBreak : 5;
        for (int i = 1; i <= hits; ++i) {
            // Tested before each hit, so a feature that breaks too soon ends the test instead of
            // being hit after its destruction. For durability 3 it must be alive ahead of hits 1,
            // 2 and 3 and gone after the loop.
            ASSERT_TRUE(alive) << "broke early, at hit " << i;
            feature.TakeDamage(Hit());
        }
        EXPECT_EQ(!alive, c.hitsToBreak != 0);
        EXPECT_EQ(At(x, 0)->gridEntity() == nullptr, c.hitsToBreak != 0);
        ++x;
    }
}

// A critical hit of 500 takes durability from 2 to 1, and a hit of 1 takes it from 1 to 0. The
// listener must hear both values, including the 0 of the breaking hit.
TEST_F(FeatureTest, EveryHitCountsOneWhateverItsDamage) {
    auto& pot = Feature<Pot>(2, 2, "pot", [](Pot& p) { p.maxDurability = 2; });
    std::vector<int> told;
    pot.OnDurabilityChanged.Add([&told](int current, int) { told.push_back(current); });
    DamageInfo critical = Hit(500);
    critical.IsCritical = true;
    pot.TakeDamage(critical);
    EXPECT_EQ(pot.currentDurability, 1);
    engine::Ref<Pot> alive(&pot);
    pot.TakeDamage(Hit(1));
    EXPECT_FALSE(alive);
    EXPECT_EQ(told, (std::vector<int>{1, 0}));
}

TEST_F(FeatureTest, ABreakTakesTheAttachmentsAndLeavesTheRoomsList) {
    auto& pot = Feature<Pot>(4, 4);
    // The torch is initialised after the pot stands on the cell, since it looks for its host
    // there. It isn't registered with the room, so the list holds one feature.
    auto& torch = runtime.CreateGameObject("torch").AddComponent<Torch>();
    ASSERT_TRUE(torch.Initialize(At(4, 4)));
    engine::Ref<Torch> torchAlive(&torch);
    EXPECT_EQ(torch.Host(), &pot);
    ASSERT_EQ(controller.gridFeatures().size(), 1u);

    pot.TakeDamage(Hit());
    EXPECT_FALSE(torchAlive);
    EXPECT_TRUE(controller.gridFeatures().empty());
    EXPECT_EQ(At(4, 4)->gridEntity(), nullptr);
    controller.CleanupGridRefs();  // nothing left to reach
}

// Initialize reports failure and destroys its own object, so a caller must check the result before
// touching the attachment again.
TEST_F(FeatureTest, AnAttachmentWithoutAHostFeatureDestroysItself) {
    auto& torch = runtime.CreateGameObject("Torch").AddComponent<Torch>();
    engine::Ref<Torch> alive(&torch);
    EXPECT_FALSE(torch.Initialize(At(3, 1)));
    EXPECT_FALSE(alive);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Attachment Torch at (3, 1) could not find a GridFeature host. "
                             "Destroying self."));
}

// A feature placed from the pools goes back to them when it breaks and comes out whole.
TEST_F(FeatureTest, APooledFeatureReturnsToItsPoolOnABreakAndIsWholeWhenReused) {
    const auto* prefab = WithComponents("Prison_Pot", R"({"type": "Pot", "maxDurability": 2})");
    // Does by hand what the fixture's Feature helper does, but takes the object from the pool, so
    // it may already have lived and been broken once.
    auto place = [&](int x, int y) -> Pot& {
        engine::GameObject* object = pools.Get(prefab, At(x, y)->vector3Pos(), 0);
        object->transform().SetParent(&controller.transform(), true);
        auto* pot = object->GetComponent<Pot>();
        pot->Initialize(At(x, y));
        controller.RegisterGridFeature(pot);
        return *pot;
    };
    Pot& first = place(1, 1);
    // Follows the game object rather than the pot: after the break it must still exist, inactive
    // and idle in the pool.
    engine::Ref<engine::GameObject> object(&first.gameObject());
    first.TakeDamage(Hit());
    first.TakeDamage(Hit());
    ASSERT_TRUE(object) << "a pooled feature is not destroyed";
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(pools.IdleCount(prefab), 1u);
    EXPECT_TRUE(controller.gridFeatures().empty());

    Pot& again = place(6, 6);
    // The same address proves that the idle object was reused. Its durability must be back at 2
    // and its hit and destruction flags reset, or the second life could not be broken like the
    // first.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.currentDurability, 2);
    EXPECT_TRUE(again.isHittable);
    EXPECT_FALSE(again.isBeingDestroyed);
    EXPECT_EQ(At(6, 6)->gridEntity(), &again);
    again.TakeDamage(Hit());
    again.TakeDamage(Hit());
    EXPECT_EQ(At(6, 6)->gridEntity(), nullptr) << "the reused feature breaks again";
}

}  // namespace
