/*
 * Follows a dropped item from the cell it joins, through its hop, to the point where it can be
 * collected. SetItemData starts each drop with the item, the room that lists it and a world
 * position, and may be called again on the same entity. What follows is driven by game time, so
 * the tests step the runtime with RunFor and then read the sprite, the collider and the shadow.
 * Other cases cover the outline, the pop jump and the choice of drop sound.
 */
#include "world/items/item_entity.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/data/item.h"
#include "engine/core/object_template.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/random.h"
#include "tests/support/frame_stepping.h"
#include "tests/world/tiles/tile_test_fixture.h"

namespace {

class ItemEntityTest : public world_testing::TileTest {
  protected:
    ItemEntityTest() {
        BuildOpen(12, 12);
        coin.itemID = 1;
        coin.itemIcon = "Item_Coin";
    }
    // Puts the sprite on the item's own object, with no collider or shadow. That is enough for the
    // tests that check an item right after the drop and never advance time.
    ItemEntity& MakeEntity() {
        engine::GameObject& object = runtime.CreateGameObject("Item");
        object.AddComponent<engine::SpriteRenderer>();
        return object.AddComponent<ItemEntity>();
    }
    // As the common item template builds it: a trigger on the root, the sprite child and
    // the shadow.
    ItemEntity& MakeDroppable() {
        // The lambda captures the fixture because the children are created through its runtime;
        // the recipe is used up before this method returns.
        engine::ObjectTemplate recipe("Item_Common", [this](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider2D>();
            root.AddComponent<ItemEntity>();
            runtime.CreateGameObject("Sprite", &root).AddComponent<engine::SpriteRenderer>();
            runtime.CreateGameObject("Shadow", &root);
        });
        return *runtime.Instantiate(recipe, {}).GetComponent<ItemEntity>();
    }
    static bool ColliderOn(const ItemEntity& entity) {
        return entity.GetComponent<engine::BoxCollider2D>()->enabled();
    }
    // Counts from the present game time, so calls add up: 0.25 and then 0.3 ends 0.55 seconds
    // after the drop.
    void RunFor(double seconds) {
        engine::testing::RunUntilGameTime(runtime, engine::Time::time() + seconds);
    }
    Item coin;
};

// Stands for a currency of the given kind (or for a plain item).
class KindOfItem : public Item {
  public:
    std::optional<CurrencyType> kind;
    std::optional<CurrencyType> CurrencyKind() const override { return kind; }
};

TEST_F(ItemEntityTest, ADropJoinsTheRoundedCellAndSortsByItsRow) {
    ItemEntity& entity = MakeEntity();
    // The drop rounds to the nearest cell, unlike GetGridAt with a world position, which cuts 3.5
    // down to row 3.
    entity.SetItemData(coin, &controller, {10.5f, 3.5f, 0});
    EXPECT_EQ(entity.thisGrid(), At(10, 4)) << "10.5 rounds to the even 10, 3.5 to 4";
    // The row is the rounded one: 10000 less 8 for the layer and 40 for row 4 is 9952.
    EXPECT_EQ(entity.thisRenderer()->sortingOrder(), 10000 - 8 - 40);
    EXPECT_EQ(entity.thisRenderer()->sprite(), "Item_Coin");
    EXPECT_EQ(controller.gridCovers().size(), 1u);

    // Dropped again elsewhere: it leaves the old cell.
    entity.SetItemData(coin, &controller, {2, 2, 0});
    EXPECT_TRUE(At(10, 4)->gridCovers().empty());
    EXPECT_EQ(entity.thisGrid(), At(2, 2));
    // Still one entry: dropping the same item twice in a room must not list it twice.
    EXPECT_EQ(controller.gridCovers().size(), 1u);
}

TEST_F(ItemEntityTest, OffTheMapItStillShowsAndSortsOnNoCell) {
    ItemEntity& entity = MakeEntity();
    // Column 40 is far outside the map of 12, but the row still sets the drawing order: 10000 less
    // 8 and 70 is 9922.
    entity.SetItemData(coin, &controller, {40, 7, 0});
    EXPECT_EQ(entity.thisGrid(), nullptr);
    EXPECT_EQ(entity.thisRenderer()->sortingOrder(), 10000 - 8 - 70);
    EXPECT_TRUE(controller.gridCovers().empty()) << "the room lists only covers on a cell";
    EXPECT_EQ(entity.parentRoom(), &controller);
}

TEST_F(ItemEntityTest, ItHopsWithTwoTurnsThenLandsCollectableAndFloats) {
    ItemEntity& entity = MakeDroppable();
    entity.SetItemData(coin, &controller, {2, 2, 0});
    engine::Transform& sprite = entity.spriteTransform();
    EXPECT_NE(&sprite, &entity.transform()) << "the sprite child moves, not the item";
    EXPECT_FALSE(entity.isCollectable());
    EXPECT_FALSE(ColliderOn(entity));
    EXPECT_FALSE(entity.shadowObject()->activeSelf()) << "no shadow in the air";

    RunFor(0.25);
    EXPECT_GT(sprite.localPosition().y, 1.2f) << "near the top of the hop";
    EXPECT_FALSE(entity.isCollectable());

    // The hop is over by 0.55 seconds. Collecting, the collider and the shadow all stay off until
    // then, so nothing can pick the item up in the air.
    RunFor(0.3);
    EXPECT_TRUE(entity.isCollectable());
    EXPECT_TRUE(ColliderOn(entity));
    EXPECT_TRUE(entity.shadowObject()->activeSelf());
    EXPECT_FLOAT_EQ(sprite.localRotation(), -720) << "two full turns";
    const float landed = sprite.localPosition().y;
    EXPECT_LT(landed, 0.1f);
    // The float is slow: still rising or near its top 1.95 seconds after the drop, and low again
    // at 3.45. The small tolerance on 0.2 allows for float rounding.
    RunFor(1.4);
    EXPECT_GT(sprite.localPosition().y, landed + 0.1f) << "floating up toward 0.2";
    EXPECT_LE(sprite.localPosition().y, 0.2f + 1e-4f);
    RunFor(1.5);
    EXPECT_LT(sprite.localPosition().y, 0.1f) << "and back down";
}

// A pooled item dropped again mid-float hops anew from where its sprite stands.
TEST_F(ItemEntityTest, DroppedAgainMidFloatItHopsAnewFromTheSpritesPlace) {
    ItemEntity& entity = MakeDroppable();
    entity.SetItemData(coin, &controller, {2, 2, 0});
    // 0.55 seconds cover the landing and 0.75 let the sprite rise. With y near 0 the test could
    // not tell a hop from the sprite's place from one that starts at the ground.
    RunFor(0.55 + 0.75);
    const float y = entity.spriteTransform().localPosition().y;
    ASSERT_GT(y, 0.05f);
    entity.SetItemData(coin, &controller, {5, 5, 0});
    // The item had landed and was collectable, so the second drop has to take both back at once.
    EXPECT_FALSE(entity.isCollectable());
    EXPECT_FALSE(ColliderOn(entity));
    // Just long enough to land. A longer run would let the new float carry the sprite out of the
    // 0.02 allowed around y.
    RunFor(0.51);
    EXPECT_TRUE(entity.isCollectable());
    EXPECT_NEAR(entity.spriteTransform().localPosition().y, y, 0.02f);
    EXPECT_EQ(entity.thisGrid(), At(5, 5));
}

TEST_F(ItemEntityTest, TheOutlineLightsTheSpriteAndItsAbsenceDimsIt) {
    ItemEntity& entity = MakeDroppable();
    engine::SpriteRenderer& sprite = *entity.thisRenderer();
    entity.ActiveOutLine();
    EXPECT_EQ(sprite.GetFloat("_OutLine"), 1);
    EXPECT_EQ(sprite.GetColorProperty("_OutlineColor"),
              (engine::Color{1, 235 / 255.0f, 4 / 255.0f, 1}));
    EXPECT_EQ(sprite.color(), engine::Color::White());
    entity.DeActiveOutLine();
    EXPECT_EQ(sprite.GetFloat("_OutLine"), 0);
    // The two greys differ slightly: the outline uses 0.5, the sprite 128 / 255, which is about
    // 0.502.
    EXPECT_EQ(sprite.GetColorProperty("_OutlineColor"), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(sprite.color(), (engine::Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    entity.SetIconColor(engine::Color::Red());
    EXPECT_EQ(sprite.color(), engine::Color::Red());
}

// The little jump lands 0.1 to 0.3 away at a random angle, after one second.
TEST_F(ItemEntityTest, APopMoveJumpsAShortWayInOneSecond) {
    ItemEntity& entity = MakeDroppable();
    entity.SetItemData(coin, &controller, {5, 5, 0});
    // The first value is the share of a full turn, so 0.25 points straight up. The second picks
    // the distance between 0.1 and 0.3, so 1 gives 0.3 and the item ends at 5, 5.3.
    engine::ScriptedRandomSource script =
        engine::ScriptedRandomSource::FromValues({0.25f, 1, 0.5f});
    // Installed only after the drop, so the script's values are kept for the jump and not used up
    // earlier.
    engine::ScopedRandomSource scoped(script);
    entity.PopMoveEvent();
    EXPECT_FLOAT_EQ(entity.startTime(), static_cast<float>(engine::Time::time()));
    RunFor(1.05);
    const engine::Vec3 at = entity.transform().position();
    EXPECT_NEAR(at.x, 5, 1e-3f) << "a quarter turn: straight up";
    EXPECT_NEAR(at.y, 5.3f, 1e-3f) << "the longest distance";
    EXPECT_EQ(at.z, 0);
}

TEST_F(ItemEntityTest, TheDropSoundKeyFollowsTheItemsKind) {
    struct Case {
        const char* what;
        std::optional<CurrencyType> kind;
        const char* coinKey;
        const char* key;
    };
    // Only coins use the entity's own coin key, and an empty one falls back to ItemDrop. Keys and
    // pickaxes ignore it, as does a plain item, although it is set in those rows.
    const Case cases[] = {
        {"a plain item", std::nullopt, "CoinDrop", "ItemDrop"},
        {"a gold coin", CurrencyType::GoldCoin, "CoinDrop", "CoinDrop"},
        {"a silver coin", CurrencyType::SilverCoin, "CoinDrop", "CoinDrop"},
        {"a silver coin without a coin key", CurrencyType::SilverCoin, "", "ItemDrop"},
        {"a key", CurrencyType::Key, "CoinDrop", "KeyDrop"},
        {"a pickaxe", CurrencyType::Pickaxe, "CoinDrop", "PickaxeDrop"},
    };
    ItemEntity& entity = MakeEntity();
    // Asked before the first drop, the key is an empty string and not an error.
    EXPECT_EQ(entity.GetDropSoundKey(), "") << "no item data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KindOfItem item;
        item.kind = c.kind;
        entity.coinDropKey = c.coinKey;
        // One entity serves all rows, so each call must replace the kind left by the row before.
        entity.SetItemData(item, &controller, {2, 2, 0});
        EXPECT_EQ(entity.GetDropSoundKey(), c.key);
        entity.PlayDropSound();  // no sound layer: silent, and no fault
    }
}

}  // namespace
