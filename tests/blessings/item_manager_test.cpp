#include "blessings/item_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/game_services.h"
#include "tests/core/save/save_test_support.h"

namespace {

// The manager over an opened save in a temporary folder, every event it raises noted as
// "keys 2" and the like, in order.
class ItemManagerTest : public save_test::SaveManagerTest {
  protected:
    ItemManagerTest() {
        save.InitializeFromLocal();
        inventory().keys = 2;
        inventory().pickaxes = 1;
        inventory().gold = 7;
        items.OnGoldChanged.Add([this](int n) { events.push_back("gold " + std::to_string(n)); });
        items.OnKeysChanged.Add([this](int n) { events.push_back("keys " + std::to_string(n)); });
        items.OnPickaxesChanged.Add(
            [this](int n) { events.push_back("pickaxes " + std::to_string(n)); });
    }

    SaveLoadDataManager::InventoryRuntime& inventory() { return save.Runtime().inventory; }
    // Whether the change asked for a checkpoint: a deferred one writes within the window.
    bool Saved() {
        RunFrames(40);
        return !writeFrames.empty();
    }

    ItemManager& items = runtime.CreateGameObject("ItemManager").AddComponent<ItemManager>();
    std::vector<std::string> events;
};

TEST_F(ItemManagerTest, SpendingTakesWhatIsHeldOrRefusesAndChangesNothing) {
    struct Case {
        const char* name;
        bool pickaxe;
        int amount;
        bool result;
        int left;
        std::vector<std::string> events;
        bool saved;
    };
    const Case cases[] = {
        {"one key of two", false, 1, true, 1, {"keys 1"}, true},
        {"both keys", false, 2, true, 0, {"keys 0"}, true},
        {"three keys of two", false, 3, false, 2, {}, false},
        {"no key at all", false, 0, true, 2, {}, false},
        {"a negative count", false, -1, true, 2, {}, false},
        {"the one pickaxe", true, 1, true, 0, {"pickaxes 0"}, true},
        {"two pickaxes of one", true, 2, false, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inventory().keys = 2;
        inventory().pickaxes = 1;
        events.clear();
        writeFrames.clear();

        const bool spent = c.pickaxe ? items.UsePickaxe(c.amount) : items.UseKey(c.amount);
        EXPECT_EQ(spent, c.result);
        EXPECT_EQ(c.pickaxe ? inventory().pickaxes : inventory().keys, c.left);
        EXPECT_EQ(c.pickaxe ? inventory().keys : inventory().pickaxes, c.pickaxe ? 2 : 1)
            << "the other count is untouched";
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Saved(), c.saved);
    }
}

TEST_F(ItemManagerTest, WithoutAutomaticSavingAChangeStillTellsButAsksForNoCheckpoint) {
    items.autoSaveOnChange = false;
    EXPECT_TRUE(items.UseKey(1));
    EXPECT_EQ(events, std::vector<std::string>{"keys 1"});
    EXPECT_FALSE(Saved());
}

TEST_F(ItemManagerTest, FireAllChangedEventsTellsGoldKeysAndPickaxesInThatOrder) {
    items.FireAllChangedEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"gold 7", "keys 2", "pickaxes 1"}));
    EXPECT_EQ(items.Pickaxes(), 1);
}

TEST_F(ItemManagerTest, IsWhatTheCoreAndTheWorldReachAsTheirItemManager) {
    IItemManager* provided = Neighbour<IItemManager>();
    ASSERT_EQ(provided, &items);
    EXPECT_TRUE(provided->UsePickaxe(1));
    EXPECT_EQ(provided->Pickaxes(), 0);
    engine::Destroy(&items.gameObject());
    EXPECT_EQ(Neighbour<IItemManager>(), nullptr);
}

// Without a save manager there is no inventory: reads give 0 and spending succeeds.
TEST(ItemManagerWithoutSave, ReadsZeroAndSpendsNothing) {
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    auto& items = runtime.CreateGameObject("ItemManager").AddComponent<ItemManager>();
    std::vector<int> told;
    items.OnKeysChanged.Add([&told](int n) { told.push_back(n); });
    EXPECT_EQ(items.Pickaxes(), 0);
    EXPECT_TRUE(items.UseKey(5));
    EXPECT_TRUE(items.UsePickaxe(1));
    EXPECT_TRUE(told.empty());
    items.FireAllChangedEvents();
    EXPECT_EQ(told, std::vector<int>{0});
}

}  // namespace
