/*
 * Checks how themes choose a prefab for a chapter, a room type and a slot. A prefab set draws one
 * of its entries, Initialize brings each theme to one set per slot and builds the lookup maps, and
 * GetUniquePrefab asks the room's theme first and then the chapter's. Lookups therefore depend on
 * Initialize having run. The last test reaches it through the data manager instead of calling it
 * directly.
 */
#include "world/themes/tile_theme_database.h"

#include <gtest/gtest.h>

#include "core/data/data_manager.h"
#include "engine/core/object_template.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "world/themes/world_data_hooks.h"

namespace {

using engine::LogLevel;
using T = ThemedObjectType;

class TileThemeTest : public ::testing::Test {
  protected:
    static ThemePrefabSet Set(std::vector<const engine::ObjectTemplate*> prefabs) {
        return {"", std::move(prefabs)};
    }

    engine::LogCapture log{engine::LogCapture::Silent};
    // The tests compare these templates by address and do not instantiate them, so they need no
    // build function.
    engine::ObjectTemplate stone{"Stone", nullptr}, moss{"Moss", nullptr},
        column{"Column", nullptr}, plank{"Plank", nullptr}, brick{"Brick", nullptr};
};

TEST_F(TileThemeTest, APrefabSetPicksUniformlyAndNeedsNoDrawForOneEntry) {
    // Scaled to three entries, 0.6 gives 1.8 and so index 1. A roll of 1.0 gives 3, one past the
    // end, and must still pick the last entry. The empty set and the single entry use up no roll,
    // which leaves all three values for the set of three.
    auto rolls = engine::ScriptedRandomSource::FromValues({0.0f, 0.6f, 1.0f});
    engine::ScopedRandomSource scoped(rolls);
    EXPECT_EQ(Set({}).GetPrefab(), nullptr);
    EXPECT_EQ(Set({&stone}).GetPrefab(), &stone);
    EXPECT_EQ(rolls.Draws(), 0u);
    ThemePrefabSet three = Set({&stone, &moss, &brick});
    EXPECT_EQ(three.GetPrefab(), &stone);
    EXPECT_EQ(three.GetPrefab(), &moss);
    EXPECT_EQ(three.GetPrefab(), &brick);
}

TEST_F(TileThemeTest, InitializeGivesEveryThemeOneSlotPerType) {
    ChapterTheme shortTheme;
    // The position in the list decides the slot: 0 is Floor, 1 is Pillar and 2 is WallHorA.
    // Initialize pads the three sets to eleven, and the added ones are empty, so WallVirA gives
    // null.
    shortTheme.prefabSets = {Set({&stone}), Set({&column}), Set({&brick})};
    shortTheme.Initialize();
    ASSERT_EQ(shortTheme.prefabSets.size(), 11u);
    EXPECT_EQ(shortTheme.GetPrefab(T::Floor), &stone);
    EXPECT_EQ(shortTheme.GetPrefab(T::WallHorA), &brick);
    EXPECT_EQ(shortTheme.GetPrefab(T::WallVirA), nullptr);
    EXPECT_EQ(shortTheme.GetPrefab(static_cast<T>(-1)), nullptr);

    RoomTheme longTheme;
    // Two sets more than there are slots; the surplus is cut off, and slot 11 then gives null like
    // any index out of range.
    longTheme.prefabSets.resize(13, Set({&moss}));
    longTheme.Initialize();
    EXPECT_EQ(longTheme.prefabSets.size(), 11u);
    EXPECT_EQ(longTheme.GetPrefab(T::PillarPoint), &moss);
    EXPECT_EQ(longTheme.GetPrefab(static_cast<T>(11)), nullptr);
}

TEST_F(TileThemeTest, RoomThemesOverrideTheChapterThemeSlotBySlot) {
    TileThemeDatabase database;
    database.chapterThemes.resize(2);
    database.chapterThemes[0].chapters = ChapterTypeWithFlag::Prison | ChapterTypeWithFlag::Sewer;
    database.chapterThemes[0].prefabSets = {Set({&stone}), Set({&column})};
    // Also names the prison: the first theme listed keeps it, without a word.
    database.chapterThemes[1].chapters = ChapterTypeWithFlag::All;
    database.chapterThemes[1].prefabSets = {Set({&moss}), Set({&brick})};
    database.roomThemes.resize(3);
    database.roomThemes[0].roomType = RoomType::Shop;
    database.roomThemes[0].prefabSets = {Set({&plank})};
    database.roomThemes[1].roomType = RoomType::Shop;  // a second Shop theme is ignored
    database.roomThemes[1].prefabSets = {Set({&brick}), Set({&brick})};
    database.roomThemes[2].roomType = RoomType::Empty;  // never mapped
    database.Initialize();

    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "RoomType 'Shop'에 여러 테마가 중복 할당되었습니다."));
    // The exact count shows that the shared prison and the Empty room theme raise no warning of
    // their own.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(database.roomSpecificThemes.size(), 1u);
    EXPECT_EQ(database.chapterDefaultThemes.size(), 13u);  // every single chapter, not None/All

    using F = ChapterTypeWithFlag;
    EXPECT_EQ(database.GetUniquePrefab(F::Prison, RoomType::Shop, T::Floor), &plank);
    // The first Shop theme has no Pillar set, so the lookup falls back to the prison's column.
    // Getting brick here would mean that the ignored second Shop theme had been used.
    EXPECT_EQ(database.GetUniquePrefab(F::Prison, RoomType::Shop, T::Pillar), &column);
    EXPECT_EQ(database.GetUniquePrefab(F::Sewer, RoomType::Lobby, T::Floor), &stone);
    // The library is not in the first theme's flags, so it gets its default from the theme marked
    // All.
    EXPECT_EQ(database.GetUniquePrefab(F::Library, RoomType::Lobby, T::Pillar), &brick);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    // Neither the room nor the chapter supplies a prefab in these two lookups, so each gives null
    // and logs a warning, unlike the successful ones above.
    EXPECT_EQ(database.GetUniquePrefab(F::Prison, RoomType::Boss, T::FenceVir), nullptr);
    EXPECT_EQ(database.GetUniquePrefab(F::None, RoomType::Empty, T::Floor), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[TileThemeDatabase] Chapter:Prison/Room:Boss에서 FenceVir 프리팹을 "
                             "찾을 수 없습니다."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[TileThemeDatabase] Chapter:None/Room:Empty에서 Floor 프리팹을 찾을 "
                             "수 없습니다."));
}

TEST_F(TileThemeTest, TheRegistryInitializesTheThemesThroughTheWorldsHook) {
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    auto& data = runtime.CreateGameObject("DataManager").AddComponent<DataManager>();
    data.TileThemeDB = std::make_shared<TileThemeDatabase>();
    data.TileThemeDB->chapterThemes.resize(1);
    data.TileThemeDB->chapterThemes[0].chapters = ChapterTypeWithFlag::Prison;
    // The hook has to be installed before caching starts, since it is what makes DataCachingStart
    // initialize the themes. The proof is that a theme without any sets ends up with eleven, and
    // that its one chapter is mapped.
    InstallWorldDataHooks();
    data.DataCachingStart();
    EXPECT_EQ(data.TileThemeDB->chapterThemes[0].prefabSets.size(), 11u);
    EXPECT_EQ(data.TileThemeDB->chapterDefaultThemes.size(), 1u);
}

}  // namespace
