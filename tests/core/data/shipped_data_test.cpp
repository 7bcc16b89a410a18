/*
 * Loads the real data folder through the same calls the game uses and fails on any reported
 * problem. Templates go into the PrefabLibrary first, then DataManager loads the databases that
 * refer to them by name, then DataCachingStart() makes them ready for lookup by id. The first test
 * inspects the databases entry by entry; the second takes objects out of the pools, draws one
 * frame and reads the whole log.
 */
#include <gtest/gtest.h>

#include "core/data/data_manager.h"
#include "core/data/enemy_database.h"
#include "core/data/item_database.h"
#include "core/data/loot_table_database.h"
#include "core/data/player_database.h"
#include "core/data/player_effect_type.h"
#include "core/data/prefab_library.h"
#include "core/data/tag_color_mapping.h"
#include "core/pool/object_pool_manager.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_draw_system.h"
#include "tests/support/item_kind_stand_ins.h"

namespace {

using engine::LogLevel;

// The content shipped under data/core/ loads without a single error or warning, and every
// pooled kind the game asks for by id is there with its template.
class ShippedCoreDataTest : public ::testing::Test {
  protected:
    // The players' and enemies' templates belong to the combat layer (combat/templates,
    // checked by its own tests), a dropped item's component to the world, its collider's to
    // combat, its sound player's to audio and the item kinds to blessings; plain ones of the same
    // names let the lists resolve here.
    ShippedCoreDataTest() {
        // These do nothing when built; only their names matter. They are added before the
        // databases load, since the player and enemy lists look their prefabs up by name.
        for (const char* name :
             {"Player_Warrior", "Player_Mage", "Player_Archer", "Enemy_Ghoul", "Enemy_Bat",
              "Enemy_Frog", "Enemy_Slime", "Enemy_MiniSlime", "Enemy_Wizard", "Enemy_KingSlime"})
            prefabs.Add(engine::ObjectTemplate(name, [](engine::GameObject&) {}));
        // A template that names an unregistered component type is a load error, so these types
        // must be known before LoadFolder() runs. The registered functions ignore the JSON they
        // are given.
        for (const char* component : {"ItemEntity", "BoxCollider2D", "SoundProfilePlayer"})
            prefabs.factory().Register(component, [](engine::GameObject&, const engine::Json&,
                                                     engine::JsonReadReport&) {});
        engine::testing::RegisterStandInItemKinds();
        engine::testing::AddStandInBlessingTemplates(prefabs);
    }

    // The order of these members matters: runtime needs platform, and prefabs and data are both
    // references obtained through runtime. log comes before those two so that it also records what
    // their creation logs.
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    PrefabLibrary& prefabs = PrefabLibrary::Current();
    DataManager& data = runtime.CreateGameObject("DataManager").AddComponent<DataManager>();
};

TEST_F(ShippedCoreDataTest, LoadsCleanAndCoversEveryKindTakenById) {
    DataLoadReport templates = prefabs.LoadFolder(TESSERA_DATA_DIR, "core/templates");
    DataLoadReport databases = data.LoadCoreDatabases(TESSERA_DATA_DIR, prefabs);
    // ADD_FAILURE does not end the test, so one run lists every bad line in the data instead of
    // only the first.
    for (const auto& line : templates.errors)
        ADD_FAILURE() << line;
    for (const auto& line : templates.warnings)
        ADD_FAILURE() << line;
    for (const auto& line : databases.errors)
        ADD_FAILURE() << line;
    for (const auto& line : databases.warnings)
        ADD_FAILURE() << line;
    data.DataCachingStart();

    ASSERT_NE(data.ItemDB, nullptr);
    EXPECT_NE(data.ItemDB->commonItemObjectPrefab, nullptr);
    BaseEffectDatabase* playerEffects = data.GetEffectDB(EffectCategory::Player);
    ASSERT_NE(playerEffects, nullptr);
    // The ids run from PlayerJump up to, but not including, Total, with no gaps allowed: a value
    // added to the enum before Total fails here until the data has an effect with a prefab for it.
    for (int id = static_cast<int>(PlayerEffectType::PlayerJump);
         id < static_cast<int>(PlayerEffectType::Total); ++id) {
        Effect* effect = playerEffects->GetEffectByID(id);
        ASSERT_NE(effect, nullptr) << id;
        EXPECT_NE(effect->effectPrefab, nullptr) << id;
    }
    ASSERT_NE(data.LootDB, nullptr);
    for (const auto& [id, name] : EnumNames<LootTableID>::entries) {
        // None stands for no table, so it is the one enum entry that needs no data.
        if (id == LootTableID::None) continue;
        EXPECT_NE(data.LootDB->GetLootTable(id), nullptr) << name;
    }
    ASSERT_NE(data.PlayerDB, nullptr);
    data.PlayerDB->Initialize();
    for (const auto& [type, name] : EnumNames<PlayerType>::entries) {
        const PlayerData* player = data.PlayerDB->GetPlayerByType(type);
        ASSERT_NE(player, nullptr) << name;
        EXPECT_NE(player->prefab, nullptr) << name;
    }
    ASSERT_NE(data.TagColors, nullptr);
    // An alpha of 0 would draw nothing, so each tag needs a colour with some opacity.
    for (const auto& [tag, name] : EnumNames<BlessTag>::entries)
        EXPECT_GT(data.TagColors->GetColorByTag(tag).a, 0) << name;
    ASSERT_NE(data.EnemyDB, nullptr);
    // Without this check an empty enemy list would pass, because the loop below would have nothing
    // to test.
    EXPECT_FALSE(data.EnemyDB->enemies.empty());
    for (const EnemyData& enemy : data.EnemyDB->enemies)
        EXPECT_NE(enemy.prefab, nullptr) << EnumName(enemy.enemyType);
}

TEST_F(ShippedCoreDataTest, EveryKnownTemplateIsHandedOutWithoutComplaint) {
    (void)prefabs.LoadFolder(TESSERA_DATA_DIR, "core/templates");
    (void)data.LoadCoreDatabases(TESSERA_DATA_DIR, prefabs);
    // The results of both loads are dropped above because the first test already checks them.
    // Caching still has to come before the pools are asked for anything by id.
    data.DataCachingStart();
    auto& pools = runtime.CreateGameObject("Pools").AddComponent<ObjectPoolManager>();

    EXPECT_NE(pools.Get<Item>(1, engine::Vec3{}, 0), nullptr);
    // Effects are fetched with a parent transform and their category, as an effect id is only
    // looked up within its category's database.
    for (int id = static_cast<int>(PlayerEffectType::PlayerJump);
         id < static_cast<int>(PlayerEffectType::Total); ++id)
        EXPECT_NE(pools.Get<Effect>(id, &pools.transform(), EffectCategory::Player), nullptr);
    for (const EnemyData& enemy : data.EnemyDB->enemies)
        EXPECT_NE(pools.Get<EnemyData>(enemy.PoolID(), engine::Vec3{}, 0), nullptr);
    for (const PlayerData& player : data.PlayerDB->players)
        EXPECT_NE(pools.Get<PlayerData>(player.PoolID(), engine::Vec3{}, 0), nullptr);
    // Drawn once with the shipped looks, so every sprite the templates name has a look.
    ASSERT_TRUE(runtime.Service<engine::SpriteDrawSystem>().LoadLooks(
        std::filesystem::path(TESSERA_DATA_DIR) / engine::SpriteDrawSystem::kLooksFile));
    // The frame is run last, once the pooled objects exist and there is a main camera to draw them
    // with, so that a sprite without a look gets the chance to complain.
    runtime.CreateGameObject("Camera").AddComponent<engine::Camera>().SetMain(true);
    runtime.RunFrame();

    // The log was opened in the fixture, so this covers loading, caching, pooling and drawing
    // alike. Levels are ordered, and anything from Warning upwards fails with its own message.
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_LT(entry.level, LogLevel::Warning) << entry.message;
}

}  // namespace
