/*
 * Fills a DataManager by hand and checks what DataCachingStart makes of it. Before that call the
 * lookup by category finds nothing; the call takes the first set entry of each kind, initializes
 * that database and leaves later ones alone. Within a database the first record of an id wins as
 * well. The tests tell the outcomes apart by call counters, by pointers and by the number of
 * warnings in the captured log.
 */
#include "core/data/data_manager.h"

#include <gtest/gtest.h>

#include "core/data/item_database.h"
#include "core/data/loot_table_database.h"
#include "engine/platform/null/null_platform.h"

// The world layer's tile-theme database, as far as the registry sees it.
class TileThemeDatabase {
  public:
    // Raised by the initializer that a test registers. The class has to sit outside the unnamed
    // namespace to be the same type that TileThemeDB points to.
    int initializeCalls = 0;
};

namespace {

using engine::LogLevel;

// Counts the calls and still runs the base version, so the database is set up as an ordinary one
// would be.
struct CountingEffects : BaseEffectDatabase {
    int initializeCalls = 0;
    void Initialize() override {
        ++initializeCalls;
        BaseEffectDatabase::Initialize();
    }
};

std::shared_ptr<Effect> EffectWithId(int id, std::string name) {
    auto effect = std::make_shared<Effect>();
    effect->effectID = id;
    effect->name = std::move(name);
    return effect;
}

class DataManagerTest : public ::testing::Test {
  protected:
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    DataManager& data = runtime.CreateGameObject("DataManager").AddComponent<DataManager>();
};

TEST_F(DataManagerTest, LookupsByKindKeepTheFirstEntryOfEachKind) {
    auto firstPlayer = std::make_shared<CountingEffects>();
    auto laterPlayer = std::make_shared<CountingEffects>();
    auto enemy = std::make_shared<CountingEffects>();
    data.effectDatabases = {{EffectCategory::Player, nullptr},  // unset entries do not claim
                            {EffectCategory::Player, firstPlayer},
                            {EffectCategory::Enemy, enemy},
                            {EffectCategory::Player, laterPlayer}};
    // A database shows it was initialized by its chapter lists.
    engine::ObjectTemplate pot("Pot", nullptr);
    auto pots = std::make_shared<GridFeatureDatabase>();
    pots->features = {{&pot, ChapterTypeWithFlag::All}};
    // Copied before anything is initialized, so its chapter lists are empty and stay so unless the
    // manager touches it.
    auto laterPots = std::make_shared<GridFeatureDatabase>(*pots);
    data.featureDatabases = {{GridFeatureType::Pot, pots}, {GridFeatureType::Pot, laterPots}};

    EXPECT_EQ(data.GetEffectDB(EffectCategory::Player), nullptr);  // empty until started
    data.DataCachingStart();

    EXPECT_TRUE(log.Contains(LogLevel::Info, "DataManager 초기화 시작."));
    EXPECT_EQ(data.GetEffectDB(EffectCategory::Player), firstPlayer.get());
    EXPECT_EQ(data.GetEffectDB(EffectCategory::Enemy), enemy.get());
    EXPECT_EQ(data.GetEffectDB(EffectCategory::UI), nullptr);
    EXPECT_EQ(data.GetFeatureDB(GridFeatureType::Pot), pots.get());
    EXPECT_EQ(data.GetFeatureDB(GridFeatureType::Chest), nullptr);
    // Ignored entries are not initialized either.
    EXPECT_EQ(firstPlayer->initializeCalls, 1);
    EXPECT_EQ(laterPlayer->initializeCalls, 0);
    // The pot was listed under All and not under Prison by name, so the flag has to be spread over
    // the chapters.
    EXPECT_EQ(pots->featuresByChapter.at(ChapterType::Prison),
              std::vector<const engine::ObjectTemplate*>{&pot});
    EXPECT_TRUE(laterPots->featuresByChapter.empty());
}

TEST_F(DataManagerTest, DatabaseMapsKeepTheFirstRecordOfAnId) {
    auto effects = std::make_shared<BaseEffectDatabase>();
    effects->effects = {EffectWithId(7, "first"), nullptr, EffectWithId(7, "second")};
    data.effectDatabases = {{EffectCategory::UI, effects}};
    data.ItemDB = std::make_shared<ItemDatabase>();
    auto gold = std::make_shared<Item>();
    gold->itemID = 1;
    gold->name = "Gold";
    auto fake = std::make_shared<Item>();
    fake->itemID = 1;
    fake->name = "FakeGold";
    // The repeated id sits in another category, so the first record has to win across groups and
    // not just within one.
    data.ItemDB->categorizedItems = {
        std::make_shared<ItemCategoryGroup>(ItemCategoryGroup{ItemCategory::Currency, {gold}}),
        std::make_shared<ItemCategoryGroup>(
            ItemCategoryGroup{ItemCategory::Consumable, {nullptr, fake}})};
    data.LootDB = std::make_shared<LootTableDatabase>();
    auto common = std::make_shared<LootTable>();
    common->tableID = LootTableID::Monster_Common;
    auto shadow = std::make_shared<LootTable>();
    shadow->tableID = LootTableID::Monster_Common;
    data.LootDB->lootTables = {common, shadow};

    data.DataCachingStart();

    EXPECT_EQ(data.GetEffectDB(EffectCategory::UI)->GetEffectByID(7)->name, "first");
    EXPECT_EQ(data.ItemDB->GetItemByID(1), gold.get());
    EXPECT_EQ(data.ItemDB->GetItemByID(0), nullptr);
    EXPECT_EQ(data.LootDB->GetLootTable(LootTableID::Monster_Common), common.get());
    // The one warning is the null item's; a repeated id is skipped silently.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ItemDatabase] null 아이템 발견. 건너뜁니다."));
    // Nulls are not treated alike: the null effect above adds no warning, only the null item does.
    // Asking for item 0 is silent too.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    // None is answered quietly with null, while an id that names a table the database lacks is
    // logged.
    EXPECT_EQ(data.LootDB->GetLootTable(LootTableID::None), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(data.LootDB->GetLootTable(LootTableID::Chest_Golden_Rare), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "LootTableDatabase에서 ID 'Chest_Golden_Rare'를 찾을 수 없습니다."));
}

TEST_F(DataManagerTest, TheWorldLayerSaysHowItsTileThemesAreInitialized) {
    data.TileThemeDB = std::make_shared<TileThemeDatabase>();
    data.DataCachingStart();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[DataManager] TileThemeDB is set but no initializer is registered; "
                             "its tables are not built."));

    // The initializer is static and outlives the manager, so it is cleared again below; otherwise
    // it would stay registered for later tests.
    DataManager::SetTileThemeInitializer(
        [](TileThemeDatabase& database) { ++database.initializeCalls; });
    // The first start had no initializer to run, so this second one accounts for the single call.
    data.DataCachingStart();
    DataManager::SetTileThemeInitializer(nullptr);
    EXPECT_EQ(data.TileThemeDB->initializeCalls, 1);
}

}  // namespace
