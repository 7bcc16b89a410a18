#include "world/items/item_entity.h"

#include <gtest/gtest.h>

#include "core/data/item.h"
#include "engine/render/sprite_renderer.h"
#include "tests/world/tiles/tile_test_fixture.h"

namespace {

class ItemEntityTest : public world_testing::TileTest {
  protected:
    ItemEntityTest() {
        BuildOpen(12, 12);
        coin.itemID = 1;
        coin.itemIcon = "Item_Coin";
    }
    ItemEntity& MakeEntity() {
        engine::GameObject& object = runtime.CreateGameObject("Item");
        object.AddComponent<engine::SpriteRenderer>();
        return object.AddComponent<ItemEntity>();
    }
    Item coin;
};

TEST_F(ItemEntityTest, ADropJoinsTheRoundedCellAndSortsByItsRow) {
    ItemEntity& entity = MakeEntity();
    entity.SetItemData(coin, &controller, {10.5f, 3.5f, 0});
    EXPECT_EQ(entity.thisGrid(), At(10, 4)) << "10.5 rounds to the even 10, 3.5 to 4";
    EXPECT_EQ(entity.thisRenderer()->sortingOrder(), 10000 - 8 - 40);
    EXPECT_EQ(entity.thisRenderer()->sprite(), "Item_Coin");
    EXPECT_EQ(controller.gridCovers().size(), 1u);

    // Dropped again elsewhere: it leaves the old cell.
    entity.SetItemData(coin, &controller, {2, 2, 0});
    EXPECT_TRUE(At(10, 4)->gridCovers().empty());
    EXPECT_EQ(entity.thisGrid(), At(2, 2));
    EXPECT_EQ(controller.gridCovers().size(), 1u);
}

TEST_F(ItemEntityTest, OffTheMapItStillShowsAndSortsOnNoCell) {
    ItemEntity& entity = MakeEntity();
    entity.SetItemData(coin, &controller, {40, 7, 0});
    EXPECT_EQ(entity.thisGrid(), nullptr);
    EXPECT_EQ(entity.thisRenderer()->sortingOrder(), 10000 - 8 - 70);
    EXPECT_TRUE(controller.gridCovers().empty()) << "the room lists only covers on a cell";
    EXPECT_EQ(entity.parentRoom(), &controller);
}

}  // namespace
