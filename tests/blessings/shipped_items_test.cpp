/*
 * Loads the item, loot, template and localization data that ships with the game and checks that it
 * fits the code that reads it. The fixture registers the component types and loads the templates,
 * then a test loads the core databases and runs DataCachingStart before it looks anything up. The
 * checks cover the class and main values of the items, the loot tables, the pooled drop object, a
 * second load over the first, and the blessing texts against the tags their buffs can roll. They
 * pin ids and counts, so a change to the data may need a change here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "blessings/bless/bless.h"
#include "blessings/bless/bless_buff.h"
#include "blessings/blessings_components.h"
#include "blessings/items/consumable_item.h"
#include "blessings/items/currency_item.h"
#include "blessings/items/inventory_item.h"
#include "blessings/items/star_dust_item.h"
#include "combat/combat_components.h"
#include "combat/conditions/condition_data.h"
#include "core/data/base_effect_database.h"
#include "core/data/data_manager.h"
#include "core/data/effect.h"
#include "core/data/item_database.h"
#include "core/data/loot_table_database.h"
#include "core/data/prefab_library.h"
#include "core/pool/object_pool_manager.h"
#include "engine/localization/localization.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/audio_stand_ins.h"
#include "world/items/item_entity.h"
#include "world/world_components.h"

namespace {

// The shipped item and loot files as the game loads them, with this layer's item kinds.
class ShippedItemsTest : public ::testing::Test {
  protected:
    // Component types are registered before the template folders are loaded, since the templates
    // are built from them. The characters are added as empty objects under their names, so a
    // lookup by name finds a template without building a real character.
    ShippedItemsTest() {
        RegisterWorldComponents(prefabs.factory());
        RegisterCombatComponents(prefabs.factory());
        engine::testing::RegisterStandInAudioComponents(prefabs.factory());
        RegisterBlessingsComponents(prefabs.factory());
        for (const char* name :
             {"Player_Warrior", "Player_Mage", "Player_Archer", "Enemy_Ghoul", "Enemy_Bat",
              "Enemy_Frog", "Enemy_Slime", "Enemy_MiniSlime", "Enemy_Wizard", "Enemy_KingSlime"})
            prefabs.Add(engine::ObjectTemplate(name, [](engine::GameObject&) {}));
        DataLoadReport templates = prefabs.LoadFolder(TESSERA_DATA_DIR, "core/templates");
        templates.Append(prefabs.LoadFolder(TESSERA_DATA_DIR, "blessings/templates"));
        // Reported with ADD_FAILURE because gtest's ASSERT macros cannot be used in a constructor.
        // Each load error becomes its own failure line.
        for (const auto& line : templates.errors)
            ADD_FAILURE() << line;
    }

    // Declaration order matters: the runtime is built on the platform, and the DataManager is
    // created inside the runtime.
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    PrefabLibrary& prefabs = PrefabLibrary::Current();
    DataManager& data = runtime.CreateGameObject("DataManager").AddComponent<DataManager>();
};

TEST_F(ShippedItemsTest, EveryItemLoadsAsItsKindWithoutComplaint) {
    DataLoadReport report = data.LoadCoreDatabases(TESSERA_DATA_DIR, prefabs);
    for (const auto& line : report.errors)
        ADD_FAILURE() << line;
    // Warnings fail the test as well, so shipped data has to load without either kind of message.
    for (const auto& line : report.warnings)
        ADD_FAILURE() << line;
    data.DataCachingStart();
    ItemDatabase& items = *data.ItemDB;

    struct Currency {
        int id;
        CurrencyType type;
        int amount;
    };
    for (const Currency& c : {Currency{1, CurrencyType::GoldCoin, 5},
                              {2, CurrencyType::Key, 1},
                              {4, CurrencyType::Pickaxe, 1}}) {
        // The cast gives null both for a missing id and for an item of another class, so the one
        // assert covers both.
        auto* item = dynamic_cast<CurrencyItem*>(items.GetItemByID(c.id));
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->currencyType, c.type) << c.id;
        EXPECT_EQ(item->amount, c.amount) << c.id;
    }
    // Silver is checked apart because its amount is left open here; the three above have theirs
    // pinned.
    auto* silver = dynamic_cast<CurrencyItem*>(items.GetItemByID(3));
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ(silver->currencyType, CurrencyType::SilverCoin);

    struct Consumable {
        int id;
        ConsumableEffectType effect;
    };
    for (const Consumable& c : {Consumable{2001, ConsumableEffectType::Heal},
                                {2002, ConsumableEffectType::Heal},
                                {2004, ConsumableEffectType::RestoreShield},
                                {2005, ConsumableEffectType::IncreaseMaxHealth}}) {
        auto* item = dynamic_cast<ConsumableItem*>(items.GetItemByID(c.id));
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->effectType, c.effect) << c.id;
        // Only the sign is pinned, so the strength of a consumable can be tuned without touching
        // this test.
        EXPECT_GT(item->amount, 0) << c.id;
    }
    EXPECT_NE(dynamic_cast<InventoryItem*>(items.GetItemByID(3001)), nullptr);
    auto* star = dynamic_cast<StarDustItem*>(items.GetItemByID(3007));
    ASSERT_NE(star, nullptr);
    // This setting lets enemies take the star as well as the player.
    EXPECT_EQ(star->pickupTarget, PickupTargetType::AllCharacters);
    EXPECT_EQ(items.GetItemByID(0), nullptr);
    // The four are the ids 1 to 4 checked above. A new currency has to raise this number.
    EXPECT_EQ(items.GetItemsByCategory(ItemCategory::Currency).size(), 4u);
    // The 39 blessings, each with its buff.
    const auto& blessings = items.GetItemsByCategory(ItemCategory::Blessing);
    EXPECT_EQ(blessings.size(), 39u);
    for (const auto& item : blessings) {
        auto* bless = dynamic_cast<Bless*>(item.get());
        ASSERT_NE(bless, nullptr) << item->itemID;
        // The text test below reads buffEffect without a null check and relies on this holding.
        EXPECT_NE(bless->buffEffect, nullptr) << item->itemID;
    }

    // Every table can drop something; the altar's draws only blessings.
    for (const auto& [id, name] : EnumNames<LootTableID>::entries) {
        // None is an enum entry without a table to look up, so it is passed over.
        if (id == LootTableID::None) continue;
        LootTable* table = data.LootDB->GetLootTable(id);
        ASSERT_NE(table, nullptr) << name;
        EXPECT_FALSE(table->dropList.empty()) << name;
    }
    EXPECT_FALSE(
        data.LootDB->GetLootTable(LootTableID::Chest_Wooden_Normal)->dropCountTable.empty());
    // The cast is null for any other kind of item, and also for an entry whose item is missing, so
    // both fail.
    for (const auto& entry : data.LootDB->GetLootTable(LootTableID::Altar_Blessing_Pool)->dropList)
        EXPECT_NE(dynamic_cast<Bless*>(entry.item.get()), nullptr);
}

// The common template carries what a dropped item needs: the trigger it is touched by, the
// sprite child that hops and the shadow.
TEST_F(ShippedItemsTest, TheCommonItemTemplateBuildsACollectableDrop) {
    (void)data.LoadCoreDatabases(TESSERA_DATA_DIR, prefabs);
    data.DataCachingStart();
    auto& pools = runtime.CreateGameObject("Pools").AddComponent<ObjectPoolManager>();
    // Asks the pool for item id 1. The object comes with its components in place, but the test
    // gives it the item's data itself further down.
    engine::GameObject* object = pools.Get<Item>(1, engine::Vec3{}, 0);
    ASSERT_NE(object, nullptr);
    auto* entity = object->GetComponent<ItemEntity>();
    ASSERT_NE(entity, nullptr);
    auto* trigger = object->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // The sprite needs a transform of its own: if it shared the root's, the hop would move the
    // trigger along with the picture.
    EXPECT_NE(&entity->spriteTransform(), &object->transform());
    EXPECT_NE(entity->shadowObject(), nullptr);
    ASSERT_NE(entity->thisRenderer(), nullptr);
    entity->SetItemData(*data.ItemDB->GetItemByID(1), nullptr, {0, 0, 0});
    // Id 1 is the gold coin, and SetItemData has put its icon on the child's renderer.
    EXPECT_EQ(entity->thisRenderer()->sprite(), "Item_GoldCoin");
}

// The game flow loads the core databases again at every boot of the game scene: the kinds
// registered by the layers and the effect databases other layers appended stay.
TEST_F(ShippedItemsTest, AReloadKeepsTheRegisteredKindsAndTheAppendedEffectDatabases) {
    (void)data.LoadCoreDatabases(TESSERA_DATA_DIR, prefabs);
    // Kept as a shared pointer so that the very same object, not just one of the same category,
    // can be looked for after the reload.
    auto own = std::make_shared<BaseEffectDatabase>();
    data.effectDatabases.push_back({EffectCategory::Bless, own});
    // Counted after the push, so the number includes the appended database: losing it or doubling
    // the core's own entries would both change the size.
    const size_t count = data.effectDatabases.size();

    DataLoadReport again = data.LoadCoreDatabases(TESSERA_DATA_DIR, prefabs);
    EXPECT_TRUE(again.errors.empty());
    EXPECT_EQ(data.effectDatabases.size(), count) << "the core's replaced, not added twice";
    bool kept = false;
    for (const EffectDatabaseMapping& mapping : data.effectDatabases)
        kept = kept || mapping.database == own;
    EXPECT_TRUE(kept);
    // Caching runs again after the reload, and the lookup by category must then lead to the
    // appended database.
    data.DataCachingStart();
    EXPECT_EQ(data.GetEffectDB(EffectCategory::Bless), own.get());
    // Had the reload dropped the registered kinds, id 1 would no longer come back as a
    // CurrencyItem.
    EXPECT_NE(dynamic_cast<CurrencyItem*>(data.ItemDB->GetItemByID(1)), nullptr);
}

}  // namespace

namespace {

// Every blessing's name and description read in both locales, its description marks only
// tags it can roll, and the curse break the placement plays is a shipped UI effect.
TEST_F(ShippedItemsTest, EveryBlessingHasItsTextsAndTheCurseBreakIsAUIEffect) {
    DataLoadReport report = data.LoadCoreDatabases(TESSERA_DATA_DIR, prefabs);
    ASSERT_TRUE(report.errors.empty());
    data.DataCachingStart();
    auto& strings = runtime.Service<engine::Localization>();
    engine::ContentReport loaded;
    strings.LoadFolder(std::filesystem::path(TESSERA_DATA_DIR) / "localization", loaded);
    ASSERT_FALSE(loaded.HasErrors());
    int blessings = 0;
    // Goes through all the categories and picks blessings by class, so one filed under another
    // category is still checked.
    for (const auto& group : data.ItemDB->categorizedItems)
        for (const auto& item : group->items) {
            auto* bless = dynamic_cast<const Bless*>(item.get());
            if (!bless) continue;
            ++blessings;
            for (const char* locale : {"ko", "en"})
                for (const std::string& key : {bless->localizedName, bless->localizedDescription})
                    EXPECT_TRUE(strings.Has(locale, "Bless", key)) << locale << " " << key;
            // Unlike the check above, this call names no locale, so the marks are examined in the
            // current locale's text only.
            std::string description = strings.Get("Bless", bless->localizedDescription);
            for (const auto& [tag, name] : EnumNames<BlessTag>::entries) {
                bool rolls = false;
                for (const auto& condition : bless->buffEffect->possibleConditions)
                    rolls = rolls || condition->possibleTag == tag;
                // A mark is a style tag whose name is the blessing tag's name followed by Style.
                bool marked =
                    description.find("<style=" + std::string(name) + "Style>") != std::string::npos;
                // Works one way: a marked tag must be among the possible conditions, but a tag
                // that can be rolled need not be marked.
                EXPECT_TRUE(!marked || rolls) << bless->name << " marks " << name;
            }
        }
    // Guards against the loops passing because they found nothing to check. The exact count is
    // tested elsewhere.
    EXPECT_GT(blessings, 30);
    auto* ui = data.GetEffectDB(EffectCategory::UI);
    ASSERT_NE(ui, nullptr);
    const Effect* curseBreak = ui->GetEffectByID(1001);
    ASSERT_NE(curseBreak, nullptr);
    EXPECT_EQ(curseBreak->name, "CurseBreak");
}

}  // namespace
