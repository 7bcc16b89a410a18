/*
 * Checks the manager that adds, spends and resets the run's gold, keys, pickaxes and item stacks.
 * The counts live in the save manager's runtime inventory, so tests set and read them there while
 * making changes through the item manager. A change that takes effect raises an event with the new
 * count and, with automatic saving on, asks for a deferred checkpoint; a refused or empty one does
 * neither. Since the checkpoint is written some frames later, tests compare events first and then
 * call Saved, which runs the clock on.
 */
#include "blessings/item_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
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
        // Written straight into the inventory, past the manager, so the starting counts raise no
        // event and ask for no checkpoint.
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
        // The answer covers all writes since writeFrames was last cleared, so a test that has
        // already saved must clear it before asking again.
        RunFrames(40);
        return !writeFrames.empty();
    }

    // The runtime owns the component. This initializer runs before the constructor body, so the
    // listeners can be added there.
    ItemManager& items = runtime.CreateGameObject("ItemManager").AddComponent<ItemManager>();
    std::vector<std::string> events;
};

// Spending is all or nothing: asking for three keys with two held takes none of them. An amount of
// 0 or less counts as a success but changes nothing, so it raises no event, and a negative amount
// cannot be used to gain keys.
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
        // Both counts and both records start fresh, so that no case sees what the one before it
        // left behind.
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

// The flag governs only the checkpoint; listeners are still told, so the display stays right.
TEST_F(ItemManagerTest, WithoutAutomaticSavingAChangeStillTellsButAsksForNoCheckpoint) {
    items.autoSaveOnChange = false;
    EXPECT_TRUE(items.UseKey(1));
    EXPECT_EQ(events, std::vector<std::string>{"keys 1"});
    EXPECT_FALSE(Saved());
}

// The events carry the present counts although nothing has changed, which lets a listener that
// joined late catch up.
TEST_F(ItemManagerTest, FireAllChangedEventsTellsGoldKeysAndPickaxesInThatOrder) {
    items.FireAllChangedEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"gold 7", "keys 2", "pickaxes 1"}));
    EXPECT_EQ(items.Pickaxes(), 1);
}

// Other code finds the manager through its interface, and a change made that way reaches the same
// inventory. Destroying the object ends the registration at once, with no frame in between, so
// later lookups give null and not a dead object.
TEST_F(ItemManagerTest, IsWhatTheCoreAndTheWorldReachAsTheirItemManager) {
    IItemManager* provided = Neighbour<IItemManager>();
    ASSERT_EQ(provided, &items);
    EXPECT_TRUE(provided->UsePickaxe(1));
    EXPECT_EQ(provided->Pickaxes(), 0);
    engine::Destroy(&items.gameObject());
    EXPECT_EQ(Neighbour<IItemManager>(), nullptr);
}

TEST_F(ItemManagerTest, AddingFloorsAtZeroAndSpendingMoreThanIsHeldIsRefused) {
    inventory().gold = 4;
    EXPECT_FALSE(items.SpendGold(6));
    EXPECT_EQ(inventory().gold, 4);
    EXPECT_TRUE(events.empty()) << "a refused spend tells nothing";
    EXPECT_FALSE(Saved());

    // 4 - 9 would be -5, so the count stops at 0. The log names the 4 actually taken, and the
    // event carries the resulting 0.
    items.AddGold(-9);
    EXPECT_EQ(inventory().gold, 0) << "a negative amount takes at most what there is";
    EXPECT_TRUE(log.Contains("[ItemManager] gold -4 -> 0"));
    EXPECT_EQ(events, std::vector<std::string>{"gold 0"});
    EXPECT_TRUE(Saved());
    EXPECT_EQ(writeFrames.size(), 1u) << "one checkpoint";

    events.clear();
    items.AddGold(0);
    EXPECT_TRUE(events.empty()) << "adding nothing changes nothing";
}

// Counts near the top of an int stay there instead of wrapping to a negative count.
TEST_F(ItemManagerTest, AdditionsSaturateAtTheLargestCount) {
    // The gold would pass the limit by 4 and is held at it. The pickaxes stay below it, INT_MAX -
    // 3 + 2 = INT_MAX - 1, which shows that a sum that fits is left exact.
    inventory().gold = INT_MAX - 1;
    inventory().keys = INT_MAX;
    inventory().pickaxes = INT_MAX - 3;
    items.AddGold(5);
    items.AddKeys(INT_MAX);
    items.AddPickaxes(2);
    EXPECT_EQ(inventory().gold, INT_MAX);
    EXPECT_EQ(inventory().keys, INT_MAX);
    EXPECT_EQ(inventory().pickaxes, INT_MAX - 1);
    // Item stacks keep to the same limit: the second call finds the stack full and leaves it
    // there.
    items.AddItem(2002, INT_MAX);
    items.AddItem(2002, 9);
    EXPECT_EQ(items.GetItemCount(2002), INT_MAX);
}

// Taking 5 from a stack of 3 removes the whole entry, so the inventory holds no empty stacks.
// Listeners hear a count of 0 for the removed stack, and also for 2001, which never had one.
TEST_F(ItemManagerTest, AStackIsMadeByAPositiveAmountAndGoneAtZero) {
    std::vector<std::pair<int, int>> counts;
    items.OnItemCountChanged.Add(
        [&counts](ItemIDType id, int count) { counts.emplace_back(static_cast<int>(id), count); });
    items.AddItem(2002, 3);
    ASSERT_EQ(inventory().items.size(), 1u);
    EXPECT_EQ(inventory().items[0]->quantity, 3);
    items.AddItem(2002, -5);
    EXPECT_TRUE(inventory().items.empty()) << "a stack never holds 0 or less";
    items.AddItem(2001, -1);
    EXPECT_TRUE(inventory().items.empty()) << "a negative amount makes no stack";
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{2002, 3}, {2002, 0}, {2001, 0}}));
    EXPECT_TRUE(log.Contains("[ItemManager] item 2002 +3 -> 3"));
    EXPECT_TRUE(log.Contains("[ItemManager] item 2002 -3 -> 0")) << "the change made, not asked";
    EXPECT_TRUE(Saved());
}

TEST_F(ItemManagerTest, TryConsumeSpendsByTypeAndResetTakesTheDefaults) {
    EXPECT_TRUE(items.TryConsume(ItemType::Gold, 7));
    EXPECT_TRUE(items.TryConsume(ItemType::Key, 1));
    EXPECT_FALSE(items.TryConsume(ItemType::Pickaxe, 2));
    // A value outside the known currencies is refused like an unaffordable price, so the caller
    // need not check it first.
    EXPECT_FALSE(items.TryConsume(static_cast<ItemType>(3), 1)) << "no such currency";
    items.AddItem(3001, 1);
    // Lets the checkpoint asked for by the spending above be written now; otherwise it would fall
    // due after the reset and look like the reset's own.
    EXPECT_TRUE(Saved()) << "the changes before the reset are written";
    int resets = 0;
    items.OnInventoryReset.Add([&resets] { ++resets; });
    events.clear();
    writeFrames.clear();
    // Without arguments the run starts with 0 gold, 2 keys, 3 pickaxes and no items. The reset
    // event comes once, next to the usual three count events.
    items.ResetRunInventory();
    EXPECT_EQ(inventory().gold, 0);
    EXPECT_EQ(inventory().keys, 2);
    EXPECT_EQ(inventory().pickaxes, 3);
    EXPECT_TRUE(inventory().items.empty());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"gold 0", "keys 2", "pickaxes 3"}));
    EXPECT_FALSE(Saved()) << "a reset asks for no checkpoint";
    // An empty optional keeps the default for that count alone, here 2 keys, while the given
    // numbers replace the others.
    items.ResetRunInventory(10, std::nullopt, 100, false);
    EXPECT_EQ(inventory().gold, 10);
    EXPECT_EQ(inventory().keys, 2);
    EXPECT_EQ(inventory().pickaxes, 100);
}

// Without a save manager there is no inventory: reads give 0, additions do nothing, and
// spending a positive amount fails (nothing is held, so a chest stays shut without a key).
TEST(ItemManagerWithoutSave, ReadsZeroAddsNothingAndCannotSpend) {
    // A bare runtime is built here in place of the fixture, which would bring a save manager
    // along.
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    auto& items = runtime.CreateGameObject("ItemManager").AddComponent<ItemManager>();
    std::vector<int> told;
    items.OnKeysChanged.Add([&told](int n) { told.push_back(n); });
    EXPECT_EQ(items.Pickaxes(), 0);
    EXPECT_FALSE(items.UseKey(5));
    EXPECT_FALSE(items.UsePickaxe(1));
    EXPECT_TRUE(items.UseKey(0)) << "spending nothing still succeeds";
    items.AddKeys(3);
    EXPECT_EQ(items.Keys(), 0);
    EXPECT_TRUE(told.empty());
    // The additions above told nobody, so the single 0 comes from this call: it announces the
    // count as read, even with no inventory behind it.
    items.FireAllChangedEvents();
    EXPECT_EQ(told, std::vector<int>{0});
}

}  // namespace
