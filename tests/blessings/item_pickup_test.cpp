/*
 * Tests what happens when a character picks an item up, from two sides. Some tests call OnPickup
 * directly and read the result from the run inventory, the player's health or the log. Others drop
 * an ItemEntity on the map and let time and trigger contacts do the collecting. The fixture joins
 * the two: the save holds the inventory and the player's record, Place spawns a player from that
 * record, and Drop builds the entity. A drop cannot be collected until its hop ends, so those
 * tests run time forward before they check the outcome.
 */
#include <gtest/gtest.h>

#include <string>

#include "blessings/item_manager.h"
#include "blessings/items/consumable_item.h"
#include "blessings/items/currency_item.h"
#include "blessings/items/inventory_item.h"
#include "blessings/items/star_dust_item.h"
#include "combat/character/item_character_hooks.h"
#include "combat/health/health_system.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/object_template.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/combat/player/player_fixture.h"
#include "world/items/item_entity.h"

namespace {

// Counts who picked it up: any character may take it.
class CountingItem : public Item {
  public:
    CountingItem() {
        itemID = 77;
        pickupTarget = PickupTargetType::AllCharacters;
    }
    // Mutable because both pickup hooks are const. Tests that don't care who won the item add the
    // two counts.
    mutable int playerPickups = 0;
    mutable int otherPickups = 0;
    void OnPickup(Character&, engine::Vec3) const override { ++playerPickups; }
    void OnGenericPickup(Character&) const override { ++otherPickups; }
};

// Notes every icon it is asked to show.
class FakeIcons : public engine::Component, public IItemPickupIconManager {
  public:
    std::vector<std::string> shown;
    void ShowItemIcon(const std::string& icon, engine::Vec3) override { shown.push_back(icon); }
};

// A player on an open 12 x 12 map with an opened save (its run inventory) and the item
// manager; dropped items are built as the common item template builds them.
class ItemPickupTest : public player_testing::PlayerTest {
  protected:
    // The save must be initialized before inventory() is touched. Keys and pickaxes start above
    // zero, so a pickup that changes the wrong counter, or overwrites instead of adding, shows up.
    ItemPickupTest() {
        InstallItemCharacterHooks();
        save.InitializeFromLocal();
        save.Meta()->runInProgress = true;
        inventory().gold = 0;
        inventory().keys = 3;
        inventory().pickaxes = 100;
    }

    SaveLoadDataManager::InventoryRuntime& inventory() { return save.Runtime().inventory; }
    SaveLoadDataManager::PlayerRuntime& record() {
        return save.GetPlayerRuntime(PlayerIndex::Player1);
    }
    // Initializing from the runtime record is what hands a new character the values kept in the
    // save, such as maxHpBonus. The check is an EXPECT because gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    Player& Place(int x = 1, int y = 1) {
        Player& p = SpawnPlayer(std::vector<std::string>(12, std::string(12, '.')), x, y);
        EXPECT_TRUE(p.PlayerInitializeFromRuntime(At(x, y)));
        return p;
    }

    // CountingItem's counts are read back from the caller's own object after the pickup, so keep
    // the item alive for as long as the entity may be collected.
    ItemEntity& Drop(const Item& item, engine::Vec3 at) {
        engine::ObjectTemplate recipe("Item_Common", [this](engine::GameObject& root) {
            // 0.6 wide means 0.3 to either side of the centre: a drop at x = 4.5 spans 4.2 to 4.8.
            root.AddComponent<engine::BoxCollider2D>().size = {0.6f, 0.6f};
            root.AddComponent<ItemEntity>();
            runtime.CreateGameObject("Sprite", &root).AddComponent<engine::SpriteRenderer>();
            runtime.CreateGameObject("Shadow", &root);
        });
        ItemEntity& entity = *runtime.Instantiate(recipe, {}).GetComponent<ItemEntity>();
        entity.SetItemData(item, nullptr, at);
        return entity;
    }
    // Past the hop, so the item has landed and the trigger pass has seen the contacts.
    void RunPastTheHop() { RunUntil(Now() + double(ItemEntity::kHopSeconds) + 0.1); }

    // Member initializers run after the base fixture has built the runtime and before the
    // constructor body, which already uses the save.
    SaveLoadDataManager& save =
        runtime.CreateGameObject("save").AddComponent<SaveLoadDataManager>();
    ItemManager& items = runtime.CreateGameObject("ItemManager").AddComponent<ItemManager>();
};

TEST_F(ItemPickupTest, CurrenciesAddToTheRunInventory) {
    Player& p = Place();
    struct Case {
        CurrencyType type;
        int amount;
        const char* name;
        int gold, keys, pickaxes;
    };
    // Counters start at 0, 3 and 100. Two keys give 3 + 2 = 5 and one pickaxe 100 + 1 = 101, while
    // the gold row adds 5 although its amount is 2.
    const Case cases[] = {
        {CurrencyType::GoldCoin, 2, "GoldCoin", 5, 3, 100},  // a gold coin is worth 5
        {CurrencyType::SilverCoin, 4, "SilverCoin", 4, 3, 100},
        {CurrencyType::Key, 2, "Key", 0, 5, 100},
        {CurrencyType::Pickaxe, 1, "Pickaxe", 0, 3, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inventory().gold = 0;
        inventory().keys = 3;
        inventory().pickaxes = 100;
        log.Clear();
        CurrencyItem coin;
        coin.name = c.name;
        coin.currencyType = c.type;
        coin.amount = c.amount;
        coin.OnPickup(p, {1, 1, 0});
        EXPECT_EQ(inventory().gold, c.gold);
        EXPECT_EQ(inventory().keys, c.keys);
        EXPECT_EQ(inventory().pickaxes, c.pickaxes);
        // For the gold coin this is 2, not the 5 that was added to the inventory.
        EXPECT_TRUE(log.Contains("재화 [" + std::string(c.name) + "] " + std::to_string(c.amount) +
                                 "개 획득!"))
            << "the log tells the record's amount";
    }
}

TEST_F(ItemPickupTest, ConsumablesHealOrShieldAndShowTheirIcon) {
    Player& p = Place();
    auto& icons = runtime.CreateGameObject("icons").AddComponent<FakeIcons>();
    GameServices::Current().Provide<IItemPickupIconManager>(icons, icons);
    struct Case {
        const char* what;
        ConsumableEffectType effect;
        int amount;
        int hp, shield;
    };
    // From 5 health of 10 and no shield: 5 + 3 = 8, while 5 + 9 = 14 stops at 10. A shield of 2
    // leaves the health at 5.
    const Case cases[] = {
        {"a heal", ConsumableEffectType::Heal, 3, 8, 0},
        {"a heal past the maximum", ConsumableEffectType::Heal, 9, 10, 0},
        {"a shield", ConsumableEffectType::RestoreShield, 2, 5, 2},
        {"nothing: only the effect and the icon", ConsumableEffectType::Heal, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One player serves all the rows, so health, shield and the icon list go back to their
        // start values before the next pickup.
        p.healthSystem()->SetCurrentHealth(5, 0);
        icons.shown.clear();
        ConsumableItem potion;
        potion.itemIcon = "Item_HealthPotion";
        potion.effectType = c.effect;
        potion.amount = c.amount;
        potion.OnPickup(p, {1, 1, 0});
        EXPECT_EQ(p.currentHp(), c.hp);
        EXPECT_EQ(p.currentShield(), c.shield);
        // Comparing the whole list also proves that the icon is shown exactly once, even when the
        // amount is 0.
        EXPECT_EQ(icons.shown, std::vector<std::string>{"Item_HealthPotion"});
    }
}

TEST_F(ItemPickupTest, FeedbackOverTheHeadUsesTheDamageNumberAnchor) {
    Player& p = Place();
    EXPECT_EQ(Item::GetHeadAnchor(nullptr), nullptr);
    EXPECT_EQ(Item::GetHeadAnchor(&p), &p.healthSystem()->DamageNumberAnchor());
    EXPECT_FLOAT_EQ(Item::GetHeadOffset(&p), 1.1f);

    // Every field set here differs from what a fresh Item holds, so a field that was not copied
    // can be told from one that was.
    CurrencyItem original;
    original.itemID = 4;
    original.itemCategory = ItemCategory::Currency;
    original.itemIcon = "Item_Pickaxe";
    original.basePrice = 9;
    original.name = "Pickaxe";
    Item copy;
    copy.CopyFrom(original);
    EXPECT_EQ(copy.itemID, 4);
    EXPECT_EQ(copy.itemCategory, ItemCategory::Currency);
    EXPECT_EQ(copy.itemIcon, "Item_Pickaxe");
    EXPECT_EQ(copy.basePrice, 0) << "only the id, category, icon and template are copied";
    EXPECT_EQ(copy.name, "");
}

TEST_F(ItemPickupTest, AnInventoryItemGoesIntoAStack) {
    Player& p = Place();
    InventoryItem armor;
    armor.itemID = 3001;
    armor.name = "IronArmor";
    armor.OnPickup(p, {1, 1, 0});
    // The same id a second time raises the count to 2 instead of replacing the first.
    armor.OnPickup(p, {1, 1, 0});
    EXPECT_EQ(items.GetItemCount(3001), 2);
    EXPECT_TRUE(log.Contains("아이템 [IronArmor] 획득! 인벤토리에 보관합니다."));
}

// The raise belongs to the run: a new character (stage reset, swap) and a continued run
// both start with it.
TEST_F(ItemPickupTest, AMaxHealthRaiseSurvivesARespawnAndASaveReload) {
    Player& first = Place();
    // The later totals build on this base: 10 + 2 + 2 = 14, of which 4 is the recorded bonus.
    ASSERT_EQ(first.healthSystem()->MaxHp(), 10);
    ConsumableItem heart;
    heart.effectType = ConsumableEffectType::IncreaseMaxHealth;
    heart.amount = 2;
    heart.OnPickup(first, {1, 1, 0});
    heart.OnPickup(first, {1, 1, 0});
    EXPECT_EQ(first.healthSystem()->MaxHp(), 14);
    EXPECT_EQ(record().maxHpBonus, 4);

    // A frame passes between the destruction and the next spawn. The second character never picked
    // up a heart, so its 14 can come only from the record.
    runtime.Destroy(first.gameObject());
    RunFrames(1);
    Player& second = Place();
    EXPECT_EQ(second.healthSystem()->MaxHp(), 14) << "a respawned character keeps the raise";

    save.SaveCheckpoint(SaveMode::RuntimeAlways, true);
    // Clearing the live record after the checkpoint makes sure that the 4 read below was loaded
    // from the save and not simply left over.
    record().maxHpBonus = 0;
    save.LoadSaveIntoRuntime();
    EXPECT_EQ(record().maxHpBonus, 4) << "the saved run holds the raise";
    runtime.Destroy(second.gameObject());
    RunFrames(1);
    Player& third = Place();
    EXPECT_EQ(third.healthSystem()->MaxHp(), 14);
}

TEST_F(ItemPickupTest, ADropJoinsItsRoundedCellAndCannotBeTakenDuringTheHop) {
    // The player stands on the very cell the drop rounds to, so it is the hop, not distance, that
    // delays the pickup.
    Player& p = Place(4, 6);
    CountingItem item;
    ItemEntity& entity = Drop(item, {3.5f, 6.5f, 0});
    EXPECT_EQ(entity.thisGrid(), At(4, 6)) << "3.5 rounds to 4, 6.5 to the even 6";
    EXPECT_EQ(entity.thisRenderer()->sortingOrder(), 10000 - 8 - 60);
    EXPECT_EQ(entity.thisRenderer()->sortingOrder(), 9932);
    EXPECT_FALSE(entity.isCollectable());
    RunUntil(Now() + double(ItemEntity::kHopSeconds) * 0.8);
    EXPECT_EQ(item.playerPickups, 0) << "the player stands on it, but it is still hopping";
    EXPECT_FALSE(entity.isCollectable());
    RunPastTheHop();
    EXPECT_EQ(item.playerPickups, 1) << "landed, the touch collects it";
    EXPECT_FALSE(entity.gameObject().activeSelf());
    // Collecting also takes the drop off its cell's cover list; otherwise the cell would still
    // hold an inactive object.
    EXPECT_TRUE(At(4, 6)->gridCovers().empty());
    (void)p;
}

TEST_F(ItemPickupTest, AnEnemyTakesAStarButNotACoin) {
    // The player stays far away at (1, 1), which leaves the enemy at (6, 6) as the one that can
    // touch either drop.
    Place(1, 1);
    Character& enemy = Spawn(6, 6);
    StarDustItem star;
    star.itemID = 3007;
    CurrencyItem coin;
    coin.itemID = 1;
    ItemEntity& starEntity = Drop(star, {6, 6, 0});
    RunPastTheHop();
    EXPECT_FALSE(starEntity.gameObject().activeSelf()) << "the star is gone";
    EXPECT_TRUE(enemy.healthSystem()->IsImmortal());

    ItemEntity& coinEntity = Drop(coin, {6, 6, 0});
    RunPastTheHop();
    EXPECT_TRUE(coinEntity.gameObject().activeSelf()) << "a coin is the player's alone";
    // The enemy's touch must not use the coin up: it stays collectable for the player.
    EXPECT_TRUE(coinEntity.isCollectable());
    EXPECT_EQ(inventory().gold, 0);
}

// The player and an enemy touch it in the same trigger pass: the first takes it, the
// second finds nothing.
TEST_F(ItemPickupTest, TwoTouchesInOneFrameCollectOnce) {
    Place(4, 4);
    Spawn(5, 4);
    CountingItem item;
    // Halfway between the player's column 4 and the enemy's column 5, so both reach it.
    ItemEntity& entity = Drop(item, {4.5f, 4, 0});
    RunPastTheHop();
    // The sum is checked because either of the two may come first.
    EXPECT_EQ(item.playerPickups + item.otherPickups, 1);
    EXPECT_FALSE(entity.gameObject().activeSelf());
    // Calls the collection directly on the already inactive entity, without a trigger contact, to
    // show that the entity itself refuses a second taker.
    entity.BeCollected(*player);
    EXPECT_EQ(item.playerPickups + item.otherPickups, 1) << "a second collection does nothing";
}

}  // namespace
