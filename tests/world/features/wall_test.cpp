/*
 * Checks the breakable wall, which has two points of durability, heals after a while and needs a
 * pickaxe for the final blow. Walls come from a JSON template, as the pips that show their
 * durability are child objects. Each test deals hits with chosen flags, steps the runtime where
 * healing matters, and reads durability, pips, sounds and messages. Time passes only when a test
 * steps it, so hits dealt back to back fall at the same moment.
 */
#include "world/features/wall.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/frame_stepping.h"
#include "tests/world/features/feature_test_fixture.h"

namespace {

class WallTest : public world_testing::FeatureTest {
  protected:
    // A wall with its two pips, as the shipped template builds it.
    Wall& PlaceWall(int x, int y) {
        // Parsed on first use and kept for the rest of the test, so further walls are instances of
        // the same template.
        if (!prefab)
            prefab = Template(R"({"name": "BreakableWall",
            "components": [ { "type": "Wall", "dropTableID": "Destructible_Wall_Common" } ],
            "children": [ { "name": "HP",
                "components": [ { "type": "WallHP", "fullHPSprite": "Full", "emptyHPSprite": "Empty" } ],
                "children": [
                  { "name": "HP1", "components": [ { "type": "SpriteRenderer", "sprite": "Full" } ] },
                  { "name": "HP2", "components": [ { "type": "SpriteRenderer", "sprite": "Full" } ] } ] } ] })");
        engine::GameObject& object =
            engine::Instantiate(*prefab, At(x, y)->vector3Pos(), &controller.gameObject());
        auto* wall = object.GetComponent<Wall>();
        // The instance is already active and parented to the room; it still has to be tied to its
        // cell and registered, as any feature is.
        wall->Initialize(At(x, y));
        controller.RegisterGridFeature(wall);
        return *wall;
    }
    const engine::ObjectTemplate* prefab = nullptr;

    // Both flags matter: DestroyWall lets a hit cost durability, and IsPlayerNormalAttack marks it
    // as the player's own swing.
    static DamageInfo WallBreaking() {
        DamageInfo info = Hit();
        info.DestroyWall = true;
        info.IsPlayerNormalAttack = true;
        return info;
    }
    bool PipsShown(Wall& wall) { return wall.hpUI->gameObject().activeSelf(); }
    // Index 1 reads the first pip and any other index the second. A missing renderer reads as an
    // empty name, so a comparison fails cleanly instead of dereferencing null.
    std::string Pip(Wall& wall, int index) {
        auto* pip = index == 1 ? wall.hpUI->hp1_Renderer : wall.hpUI->hp2_Renderer;
        return pip ? pip->sprite() : "";
    }
};

// One hit takes durability from 2 to 1, shows the pips as Full and Empty, and starts the healing,
// which hides them again when it ends.
TEST_F(WallTest, AWallHitOnceShowsOnePipAndIsWholeAgainAfterItsRegenerationTime) {
    Wall& wall = PlaceWall(3, 3);
    ASSERT_NE(wall.hpUI, nullptr);
    EXPECT_EQ(wall.currentDurability, 2);
    EXPECT_FALSE(PipsShown(wall));

    wall.TakeDamage(WallBreaking());
    EXPECT_EQ(wall.currentDurability, 1);
    EXPECT_TRUE(PipsShown(wall));
    EXPECT_EQ(Pip(wall, 1), "Full");
    EXPECT_EQ(Pip(wall, 2), "Empty");
    EXPECT_EQ(sounds.played, std::vector<std::string>{"wall hit"});

    // Read straight after the hit, so both limits count from it: still damaged at 4.9 s, whole by
    // 5.05 s. The gap leaves room for the length of a frame.
    const double hitAt = engine::Time::time();
    engine::testing::RunUntilGameTime(runtime, hitAt + 4.9);
    EXPECT_EQ(wall.currentDurability, 1) << "still healing";
    engine::testing::RunUntilGameTime(runtime, hitAt + 5.05);
    EXPECT_EQ(wall.currentDurability, 2);
    EXPECT_FALSE(PipsShown(wall));
    EXPECT_EQ(items.pickaxes, 0) << "nothing spent";
}

TEST_F(WallTest, TheSecondWallBreakingHitSpendsAPickaxeOrTheWallHolds) {
    for (int pickaxes : {1, 0}) {
        SCOPED_TRACE(pickaxes);
        items.pickaxes = pickaxes;
        messages.shown.clear();
        sounds.played.clear();
        // The two rounds use different cells, x = 5 with a pickaxe and x = 2 without, so the
        // second wall doesn't depend on the first having gone.
        Wall& wall = PlaceWall(2 + 3 * pickaxes, 5);
        engine::Ref<Wall> alive(&wall);
        wall.TakeDamage(WallBreaking());
        engine::testing::RunFrames(runtime, 64);  // 1 s: well inside the regeneration time
        wall.TakeDamage(WallBreaking());
        // Holds in both rounds: one pickaxe was spent, or there was none to spend.
        EXPECT_EQ(items.pickaxes, 0);
        if (pickaxes == 1) {
            EXPECT_FALSE(alive);
            // The breaking hit sounds as a hit first and then as a break, which makes three sounds
            // for two hits.
            EXPECT_EQ(sounds.played,
                      (std::vector<std::string>{"wall hit", "wall hit", "wall break"}));
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_TRUE(alive);
        // Without a pickaxe the wall refuses the last point: it stays at 1, asks for a pickaxe and
        // goes on healing.
        EXPECT_EQ(wall.currentDurability, 1);
        EXPECT_EQ(messages.shown, std::vector<std::string>{"UI_No_Pickaxe"});
        EXPECT_TRUE(wall.IsRegenerating());
        // 321 frames at 64 a second is just over 5 s, enough for a full regeneration even if
        // counted from the second hit.
        engine::testing::RunFrames(runtime, 5 * 64 + 1);
        EXPECT_EQ(wall.currentDurability, 2);
    }
}

TEST_F(WallTest, AHitWithoutTheWallBreakingFlagOnlySoundsAndMayAskForAPickaxe) {
    struct Case {
        const char* name;
        bool playerNormalAttack;
        int pickaxes;
        bool message;
    };
    // The message needs both a player's normal attack and an empty pickaxe count; changing either
    // one silences it.
    const Case cases[] = {
        {"an enemy's hit", false, 0, false},
        {"the player's swing without pickaxes", true, 0, true},
        {"the player's swing with a pickaxe", true, 1, false},
    };
    // One wall serves all three cases, which works because none of these hits may change its
    // durability, not even with a damage of 99.
    Wall& wall = PlaceWall(6, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        items.pickaxes = c.pickaxes;
        messages.shown.clear();
        sounds.played.clear();
        DamageInfo info = Hit(99);
        info.IsPlayerNormalAttack = c.playerNormalAttack;
        wall.TakeDamage(info);
        EXPECT_EQ(wall.currentDurability, 2);
        EXPECT_FALSE(wall.IsRegenerating());
        EXPECT_EQ(sounds.played, std::vector<std::string>{"wall hit"});
        EXPECT_EQ(messages.shown.size(), c.message ? 1u : 0u);
    }
}

TEST_F(WallTest, ABrokenWallDropsFromItsTable) {
    CoinTable(LootTableID::Destructible_Wall_Common, 1);
    // The pickaxe lets the second hit through. No frames run between the hits, so the wall can't
    // heal in between.
    items.pickaxes = 1;
    Wall& wall = PlaceWall(4, 7);
    wall.TakeDamage(WallBreaking());
    wall.TakeDamage(WallBreaking());
    EXPECT_EQ(ItemsAt(4, 7), 1u);
    EXPECT_EQ(controller.spawnedItemCount(), 1u);
}

}  // namespace
