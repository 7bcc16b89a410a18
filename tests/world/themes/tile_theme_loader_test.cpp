/*
 * Checks that theme JSON becomes a theme database and that mistakes in it are reported with their
 * exact place. The fixture fills a prefab library with four named templates, and Read parses a
 * text and resolves its names against that library. Problems do not throw but are collected as
 * errors or warnings in the report passed in, so each reading gets a fresh one. The last test goes
 * through a real folder instead of a text.
 */
#include "world/themes/tile_theme_loader.h"

#include <gtest/gtest.h>

#include "core/data/prefab_library.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"
#include "world/themes/tile_theme_database.h"

namespace {

class TileThemeLoaderTest : public ::testing::Test {
  protected:
    TileThemeLoaderTest() {
        for (const char* name : {"Prison_Floor_A", "Prison_Floor_B", "Prison_Pillar", "Shop_Floor"})
            prefabs.Add(engine::ObjectTemplate(name, nullptr));
    }

    std::shared_ptr<TileThemeDatabase> Read(const char* text, DataLoadReport& report) {
        // The file name passed here serves as the prefix of the reported lines, although the text
        // comes from memory.
        return ReadTileThemeDatabase(engine::Json::parse(text), kTileThemesFile, prefabs, report);
    }

    engine::LogCapture log{engine::LogCapture::Silent};
    PrefabLibrary prefabs;
};

TEST_F(TileThemeLoaderTest, ThemesKeepTheirSlotsAndResolveTheirTemplates) {
    DataLoadReport report;
    // The null entry holds slot 1 open: it becomes an empty set, so WallHorA stays at index 2.
    // Leaving it out would move the walls into the Pillar slot.
    auto database = Read(R"({
        "chapterThemes": [{"themeName": "Prison", "chapters": ["Prison", "Sewer"], "prefabSets": [
            {"name": "Floor", "prefabs": ["Prison_Floor_A", "Prison_Floor_B"]},
            null,
            {"name": "WallHorA", "prefabs": []}]}],
        "roomThemes": [{"themeName": "PrisonShop", "roomType": "Shop",
                        "prefabSets": [{"name": "Floor", "prefabs": ["Shop_Floor"]}]}]})",
                         report);
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(report.Clean()) << (report.errors.empty() ? "" : report.errors[0]);
    ASSERT_EQ(database->chapterThemes.size(), 1u);
    const ChapterTheme& prison = database->chapterThemes[0];
    EXPECT_EQ(prison.themeName, "Prison");
    EXPECT_EQ(prison.chapters, ChapterTypeWithFlag::Prison | ChapterTypeWithFlag::Sewer);
    // Reading keeps the three sets as listed; bringing them to one per slot is left to Initialize.
    ASSERT_EQ(prison.prefabSets.size(), 3u);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(prison.prefabSets[0].prefabs,
              (std::vector{prefabs.Find("Prison_Floor_A"), prefabs.Find("Prison_Floor_B")}));
    EXPECT_TRUE(prison.prefabSets[1].prefabs.empty());
    ASSERT_EQ(database->roomThemes.size(), 1u);
    EXPECT_EQ(database->roomThemes[0].roomType, RoomType::Shop);
    EXPECT_EQ(database->roomThemes[0].prefabSets[0].prefabs[0], prefabs.Find("Shop_Floor"));
}

TEST_F(TileThemeLoaderTest, EveryProblemNamesTheFileAndThePath) {
    struct Case {
        const char* text;
        const char* line;
        bool isError;
    };
    // Each text holds a single mistake. A reported path gives indexes from the outside in and
    // quotes the name of the innermost element if it has one, so the first case shows 'Floor' but
    // not 'Prison'. A value that cannot be resolved or has the wrong type is an error, as is a
    // missing required field. A misnamed slot, surplus sets or an unknown field can be passed over
    // and give a warning.
    const Case cases[] = {
        {R"({"chapterThemes": [{"themeName": "Prison", "chapters": ["Prison"],
             "prefabSets": [{"name": "Floor", "prefabs": ["Prison_Flor"]}]}]})",
         "world/themes.json: chapterThemes[0].prefabSets[0] 'Floor': prefabs[0]: unknown "
         "template 'Prison_Flor'",
         true},
        {R"({"chapterThemes": [{"chapters": ["Prison"], "prefabSets": [{"prefabs": [3]}]}]})",
         "world/themes.json: chapterThemes[0].prefabSets[0]: prefabs[0]: expected a template "
         "name, got integer",
         true},
        {R"({"chapterThemes": [{"themeName": "Prison", "chapters": ["Jail"]}]})",
         "world/themes.json: chapterThemes[0] 'Prison': chapters[0]: unknown "
         "ChapterTypeWithFlag 'Jail'",
         true},
        {R"({"chapterThemes": [{"themeName": "Prison", "chapters": "Prison"}]})",
         "world/themes.json: chapterThemes[0] 'Prison': chapters: expected array, got string",
         true},
        {R"({"chapterThemes": [{"themeName": "Prison"}]})",
         "world/themes.json: chapterThemes[0] 'Prison': chapters: missing (required)", true},
        {R"({"chapterThemes": [], "roomThemes": [{"themeName": "Shop", "roomType": "Store"}]})",
         "world/themes.json: roomThemes[0] 'Shop': roomType: unknown RoomType 'Store'", true},
        {R"({"chapterThemes": [{"chapters": ["All"],
             "prefabSets": [{"name": "Floor"}, {"name": "Pilar"}]}]})",
         "world/themes.json: chapterThemes[0].prefabSets[1] 'Pilar': name: slot 1 holds Pillar, "
         "not 'Pilar'; the slot decides",
         false},
        {R"({"chapterThemes": [{"chapters": ["All"], "prefabSets": [{}, {}, {}, {}, {}, {}, {}, {},
             {}, {}, {}, {}]}]})",
         "world/themes.json: chapterThemes[0]: prefabSets: has 12 sets for the 11 "
         "ThemedObjectType slots; the extra sets are ignored",
         false},
        {R"({"chapterThemes": [{"chapters": ["All"], "prefabSet": []}]})",
         "world/themes.json: chapterThemes[0]: prefabSet: unknown field (ignored)", false},
        {R"({"roomThemes": []})", "world/themes.json: chapterThemes: missing (required)", true},
    };
    for (const Case& c : cases) {
        DataLoadReport report;
        Read(c.text, report);
        // The expected list must hold exactly one line and the other list none, so a mistake that
        // is reported twice or under the wrong severity fails the case.
        const auto& lines = c.isError ? report.errors : report.warnings;
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines.front(), c.line);
        EXPECT_TRUE((c.isError ? report.warnings : report.errors).empty()) << c.text;
    }
}

TEST_F(TileThemeLoaderTest, AnUnreadableFileGivesNoDatabase) {
    engine::testing::TempFolder root;
    ASSERT_TRUE(root.Made());
    DataLoadReport report;
    // The folder is still empty, so the load returns null and adds one error in place of a
    // database with no themes.
    EXPECT_EQ(LoadTileThemeDatabase(root.Path(), prefabs, report), nullptr);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0], "world/themes.json: file not found");

    // The folder must exist before the file can be written into it.
    std::filesystem::create_directories(root / "world");
    // The smallest accepted content: chapterThemes is required but may be empty, and roomThemes
    // may be left out.
    engine::testing::WriteFileBytes(root / "world/themes.json", R"({"chapterThemes": []})");
    // A second report, because the first still holds the error from the missing file.
    DataLoadReport clean;
    auto database = LoadTileThemeDatabase(root.Path(), prefabs, clean);
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(clean.Clean());
}

}  // namespace
