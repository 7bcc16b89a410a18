#include "world/features/chest.h"

#include <gtest/gtest.h>

#include "tests/world/features/feature_test_fixture.h"

namespace {

// A chest at (5, 5) and the player below it at (5, 4), facing the chest, so the cell
// behind the player is (5, 3).
class ChestTest : public world_testing::FeatureTest {
  protected:
    ChestTest() { CoinTable(LootTableID::Chest_Wooden_Normal, 2); }

    void PlaceChestAndPlayer() {
        chest = &Feature<Chest>(5, 5, "Chest", [](Chest& c) {
            c.breakType = BreakType::Interact;
            c.gameObject().AddComponent<ChestController>().lootTableID =
                LootTableID::Chest_Wooden_Normal;
        });
        player = &Place<world_testing::TestCharacter>(5, 4);
        player->SetDirection(Direction::Up);
    }
    void Open() { chest->controller()->Interact(nullptr, player); }
    // Blocks a cell with a feature of its own.
    void Block(int x, int y) { Feature<GridFeature>(x, y, "block"); }

    Chest* chest = nullptr;
    world_testing::TestCharacter* player = nullptr;
};

TEST_F(ChestTest, AKeylessTrySpendsNothingAndTheChestOpensLaterOnlyOnce) {
    PlaceChestAndPlayer();
    Open();
    EXPECT_FALSE(chest->controller()->IsOpened());
    EXPECT_EQ(messages.shown, std::vector<std::string>{"UI_No_Key"});
    EXPECT_TRUE(log.Contains("열쇠가 부족합니다."));
    EXPECT_EQ(controller.spawnedItemCount(), 0u);

    items.keys = 2;
    Open();
    EXPECT_TRUE(chest->controller()->IsOpened());
    EXPECT_TRUE(log.Contains("열쇠를 사용하여 상자를 엽니다!"));
    EXPECT_EQ(items.keys, 1);
    EXPECT_EQ(controller.spawnedItemCount(), 2u);

    log.Clear();
    Open();
    EXPECT_TRUE(log.Contains("이미 열린 상자입니다."));
    EXPECT_EQ(items.keys, 1);
    EXPECT_EQ(controller.spawnedItemCount(), 2u);
    // The keyless try sounded the chest's hit, the opening its death; the third try nothing.
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"Chest hit, else ChestHit",
                                                       "Chest death, else ChestOpen"}));
}

TEST_F(ChestTest, DropsLandOnFreeNeighboursAroundTheChest) {
    items.keys = 1;
    PlaceChestAndPlayer();
    Open();
    size_t around = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            around += ItemsAt(5 + dx, 5 + dy);
    EXPECT_EQ(around, 2u);
    EXPECT_EQ(ItemsAt(5, 4), 0u) << "not under the player";
}

// With the chest's neighbours all taken, the first drop goes behind the player and the rest
// to the next ring (its first free cell in reading order: the top row left to right).
TEST_F(ChestTest, AChestWithBlockedNeighboursDropsBehindThePlayerThenOnTheNextRing) {
    struct Case {
        const char* name;
        bool blockBehind;
        std::vector<engine::Int2> expected;
    };
    const Case cases[] = {
        {"behind the player free", false, {{5, 3}, {3, 7}}},
        {"behind the player blocked", true, {{3, 7}, {4, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildOpen(12, 12);
        items.keys = 1;
        PlaceChestAndPlayer();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && !(dx == 0 && dy == -1)) Block(5 + dx, 5 + dy);
        if (c.blockBehind) Block(5, 3);
        Open();
        EXPECT_EQ(items.keys, 0);
        for (engine::Int2 p : c.expected)
            EXPECT_EQ(ItemsAt(p.x, p.y), 1u) << p.x << "," << p.y;
        EXPECT_EQ(controller.spawnedItemCount(), 2u) << "no drop is lost";
        controller.DeactivateRoom();
        controller.CleanupGridRefs();
        for (GridFeature* feature :
             controller.gameObject().GetComponentsInChildren<GridFeature>(true))
            engine::Destroy(&feature->gameObject());
        engine::Destroy(&player->gameObject());
    }
}

TEST_F(ChestTest, WithNowhereToDropTheKeyIsKeptAndTheChestStaysClosed) {
    // Only the chest's and the player's cells have ground.
    BuildMap({"            ", "            ", "            ", "            ", "            ",
              "            ", "     .      ", "     .      ", "            ", "            ",
              "            ", "            "});
    items.keys = 1;
    PlaceChestAndPlayer();
    Open();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "아이템을 드랍할 공간이 전혀 없습니다!"));
    EXPECT_EQ(items.keys, 1);
    EXPECT_FALSE(chest->controller()->IsOpened());
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
