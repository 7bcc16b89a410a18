/*
 * Loads the data folder the way a program would and checks that the prison can be furnished from
 * it. Component types are registered first, then the templates are loaded, and then the themes and
 * feature lists, which resolve names against those templates. One report collects the problems of
 * all three loads, and the databases are initialized before they are queried.
 */
#include <gtest/gtest.h>

#include "core/data/prefab_library.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/audio_stand_ins.h"
#include "world/features/feature_database_loader.h"
#include "world/themes/tile_theme_database.h"
#include "world/themes/tile_theme_loader.h"
#include "world/tiles/plain_ground.h"
#include "world/tiles/tile_components.h"
#include "world/world_components.h"

namespace {

// The shipped themes and feature lists load cleanly, dress every slot of the prison and
// keep its ground cheap.
TEST(ShippedThemesTest, ThePrisonsThemesAndFeaturesLoadCleanly) {
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    PrefabLibrary& prefabs = PrefabLibrary::Current();
    RegisterWorldComponents(prefabs.factory());
    engine::testing::RegisterStandInAudioComponents(prefabs.factory());
    RegisterTileComponents(prefabs.factory());
    DataLoadReport report = prefabs.LoadFolder(TESSERA_DATA_DIR, "world/templates");
    auto themes = LoadTileThemeDatabase(TESSERA_DATA_DIR, prefabs, report);
    auto features = LoadFeatureDatabases(TESSERA_DATA_DIR, prefabs, report);
    // The message is evaluated only on failure, when at least one of the two lists has an entry,
    // so taking element 0 is valid.
    ASSERT_TRUE(report.Clean()) << (report.errors.empty() ? report.warnings : report.errors)[0];

    ASSERT_NE(themes, nullptr);
    themes->Initialize();
    // A lobby lookup may be served by a room theme or by the chapter theme, so this checks the
    // combined result for each slot.
    for (int slot = 0; slot < kThemedObjectTypeCount; ++slot)
        EXPECT_NE(themes->GetUniquePrefab(ChapterTypeWithFlag::Prison, RoomType::Lobby,
                                          static_cast<ThemedObjectType>(slot)),
                  nullptr)
            << EnumName(static_cast<ThemedObjectType>(slot));
    const engine::ObjectTemplate* floor = themes->GetUniquePrefab(
        ChapterTypeWithFlag::Prison, RoomType::Lobby, ThemedObjectType::Floor);
    EXPECT_NE(PlainGroundCatalog::Current().Find(floor), nullptr) << floor->name();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // Without this check an empty list would let the loop below pass without testing anything.
    EXPECT_FALSE(features.empty());
    for (const FeatureDatabaseMapping& mapping : features) {
        mapping.database->Initialize();
        EXPECT_FALSE(mapping.database->GetFeaturesForChapter(ChapterType::Prison).empty())
            << EnumName(mapping.type);
    }
}

}  // namespace
