/*
 * Checks how the karma content file is read into a shop catalog and a grade table. Problems do not
 * stop the reading: each is added to the caller's report with file, entry and field, and the
 * broken entry is left out of the catalog. The shipped file has to load without any error, while
 * small inline documents bring in one problem at a time.
 */
#include "meta/karma/karma_content.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/log.h"

namespace {

// Parses inline text under the name of the real file, so the expected messages carry that path.
// Log lines are turned off because the tests read the report itself.
KarmaContent Read(const std::string& text, DataLoadReport& report) {
    report.logLines = false;
    return ReadKarmaContent(engine::Json::parse(text), "meta/karma.json", report);
}

TEST(KarmaContentTest, TheShippedContentLoadsCleanWithEveryGrantAndAFlatAndPercentEntry) {
    DataLoadReport report;
    report.logLines = false;
    KarmaContent content = LoadKarmaContent(TESSERA_DATA_DIR, kKarmaContentFile, report);
    EXPECT_TRUE(report.Clean()) << (report.errors.empty() ? "" : report.errors[0]);
    ASSERT_TRUE(content.catalog);
    EXPECT_TRUE(content.gradeTable.IsValid());
    std::vector<std::string> grants;
    for (const auto& grant : content.catalog->grants)
        grants.push_back(grant->id);
    // The order is compared too, so reordering the grants in the data file fails here.
    EXPECT_EQ(grants, (std::vector<std::string>{"Shield", "Key", "Pickaxe", "Gold"}));
    bool both = false;
    for (const auto& entry : content.catalog->permanents) {
        EXPECT_TRUE(entry->parsed) << entry->id;
        // One entry with both a flat and a percent value is enough.
        both |= entry->perLevelFlat != 0 && entry->perLevelPercent != 0;
    }
    EXPECT_TRUE(both);
}

TEST(KarmaContentTest, BrokenEntriesAreErrorsNamingFileAndFieldAndAreLeftOut) {
    struct Case {
        const char* name;
        std::string entry;
        std::string error;
    };
    // Each entry breaks a single field. The "12" case shows that a number in a string does not
    // pass as a stat either.
    const Case cases[] = {
        {"negative base cost", R"({"id": "A", "statId": "Hp", "baseCost": -1})",
         "meta/karma.json: permanents[0] 'A': baseCost: is -1, expected at least 0"},
        {"no growth", R"({"id": "A", "statId": "Hp", "costGrowth": 0})",
         "meta/karma.json: permanents[0] 'A': costGrowth: is 0.000000, expected more than 0"},
        {"shrinking growth", R"({"id": "A", "statId": "Hp", "costGrowth": -1.5})",
         "meta/karma.json: permanents[0] 'A': costGrowth: is -1.500000, expected more than 0"},
        {"array without costs", R"({"id": "A", "statId": "Hp", "pricing": "Array"})",
         "meta/karma.json: permanents[0] 'A': levelCosts: Array pricing needs at least one cost"},
        {"unknown stat", R"({"id": "A", "statId": "Luck"})",
         "meta/karma.json: permanents[0] 'A': statId: unknown StatType 'Luck'"},
        {"stat out of range", R"({"id": "A", "statId": "12"})",
         "meta/karma.json: permanents[0] 'A': statId: unknown StatType '12'"},
        {"unknown pricing", R"({"id": "A", "statId": "Hp", "pricing": "Free"})",
         "meta/karma.json: permanents[0] 'A': pricing: unknown PricingMode 'Free'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataLoadReport report;
        KarmaContent content = Read(
            R"({"gradeTable": {"requirements": [1]}, "permanents": [)" + c.entry + "]}", report);
        // Exactly one error also means that the fields left out of the entry fall back to defaults
        // that raise none.
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_EQ(report.errors[0], c.error);
        ASSERT_TRUE(content.catalog);
        EXPECT_TRUE(content.catalog->permanents.empty()) << "never offered";
    }
}

TEST(KarmaContentTest, AMissingOrEmptyLadderIsAnErrorAndLeavesTheTableEmpty) {
    // The first text has no gradeTable at all, the second has one with an empty list; both must be
    // reported.
    for (const char* text : {R"({"permanents": []})", R"({"gradeTable": {"requirements": []}})"}) {
        SCOPED_TRACE(text);
        DataLoadReport report;
        KarmaContent content = Read(text, report);
        ASSERT_EQ(report.errors.size(), 1u);
        // Only the start of the message is compared, up to the field both cases share.
        EXPECT_NE(report.errors[0].find("meta/karma.json: gradeTable"), std::string::npos)
            << report.errors[0];
        EXPECT_FALSE(content.gradeTable.IsValid());
    }
}

}  // namespace
