/*
 * Feeds small JSON texts to ReadFeatureDatabases and checks both what it returns and what it
 * writes to the report. The prefab library holds just two names, so any other prefab name in a
 * text is unknown. One test covers a valid text, the other a table of faulty ones, each with a
 * single expected line and the number of features kept.
 */
#include "world/features/feature_database_loader.h"

#include <gtest/gtest.h>

#include "core/data/prefab_library.h"
#include "engine/util/log.h"

namespace {

class FeatureDatabaseLoaderTest : public ::testing::Test {
  protected:
    FeatureDatabaseLoaderTest() {
        for (const char* name : {"Prison_Pot", "Prison_Box"})
            prefabs.Add(engine::ObjectTemplate(name, nullptr));
    }

    // Passes the real file name along with the inline text, since messages begin with it; no file
    // is read here.
    std::vector<FeatureDatabaseMapping> Read(const char* text, DataLoadReport& report) {
        return ReadFeatureDatabases(engine::Json::parse(text), kFeatureDatabasesFile, prefabs,
                                    report);
    }

    engine::LogCapture log{engine::LogCapture::Silent};
    PrefabLibrary prefabs;
};

TEST_F(FeatureDatabaseLoaderTest, EachKindGetsItsFeaturesWithTheirChapters) {
    DataLoadReport report;
    auto mappings = Read(R"({"databases": [
        {"type": "Pot", "features": [
            {"featurePrefab": "Prison_Pot", "spawnableChapters": ["Prison", "Library"]},
            {"featurePrefab": "Prison_Box", "spawnableChapters": ["All"]}]},
        {"type": "Box", "features": []}]})",
                         report);
    EXPECT_TRUE(report.Clean());
    ASSERT_EQ(mappings.size(), 2u);
    EXPECT_EQ(mappings[0].type, GridFeatureType::Pot);
    ASSERT_EQ(mappings[0].database->features.size(), 2u);
    // Compares with the library's own lookup: the entry must refer to the registered template, not
    // merely carry its name.
    EXPECT_EQ(mappings[0].database->features[0].featurePrefab, prefabs.Find("Prison_Pot"));
    EXPECT_EQ(mappings[0].database->features[0].spawnableChapters,
              ChapterTypeWithFlag::Prison | ChapterTypeWithFlag::Library);
    EXPECT_EQ(mappings[0].database->features[1].spawnableChapters, ChapterTypeWithFlag::All);
    EXPECT_EQ(mappings[1].type, GridFeatureType::Box);
    EXPECT_TRUE(mappings[0].database->featuresByChapter.empty());  // the registry initializes
}

// An unknown prefab drops the feature (0 kept), while missing or mistyped chapters are reported
// but leave it in place (1 kept). A repeated type is only a warning, because the first database
// still serves.
TEST_F(FeatureDatabaseLoaderTest, EveryProblemNamesTheFileAndThePath) {
    struct Case {
        const char* text;
        const char* line;
        bool isError;
        size_t features;  // what the first database keeps
    };
    const Case cases[] = {
        {R"({"databases": [{"type": "Pot", "features": [
             {"featurePrefab": "Prison_Pott", "spawnableChapters": ["Prison"]}]}]})",
         "world/features.json: databases[0].features[0] 'Prison_Pott': featurePrefab: unknown "
         "template 'Prison_Pott'",
         true, 0},
        {R"({"databases": [{"type": "Pot", "features": [{"featurePrefab": "Prison_Pot"}]}]})",
         "world/features.json: databases[0].features[0] 'Prison_Pot': spawnableChapters: "
         "missing (required)",
         true, 1},
        {R"({"databases": [{"type": "Pot", "features": [
             {"featurePrefab": "Prison_Pot", "spawnableChapters": [11]}]}]})",
         "world/features.json: databases[0].features[0] 'Prison_Pot': spawnableChapters[0]: "
         "expected a name of ChapterTypeWithFlag, got integer",
         true, 1},
        {R"({"databases": [{"type": "Vase", "features": []}]})",
         "world/features.json: databases[0] 'Vase': type: unknown GridFeatureType 'Vase'", true, 0},
        {R"({"databases": [{"type": "Pot", "features": []}, {"type": "Pot", "features": []}]})",
         "world/features.json: databases[1] 'Pot': type: duplicate type Pot (first at "
         "databases[0]); the first database is used",
         false, 0},
        {R"({"databases": {}})", "world/features.json: databases: expected array, got object", true,
         0},
    };
    for (const Case& c : cases) {
        // A fresh report for each case, so lines from an earlier one can't add to the count.
        DataLoadReport report;
        auto mappings = Read(c.text, report);
        const auto& lines = c.isError ? report.errors : report.warnings;
        // Exactly one line is required: more would mean that one mistake is reported twice, and
        // with none front() would be invalid.
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines.front(), c.line);
        // The other list must stay empty, so a problem can't show up as both error and warning.
        EXPECT_TRUE((c.isError ? report.warnings : report.errors).empty()) << c.text;
        // No mapping may come back at all, for instance when "databases" is not an array, so the
        // first one is read only if it exists.
        size_t kept = mappings.empty() ? 0 : mappings[0].database->features.size();
        EXPECT_EQ(kept, c.features) << c.text;
    }
}

}  // namespace
