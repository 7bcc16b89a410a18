/*
 * Exercises the string tables through a real Runtime: lookup with fallback, labels bound to an
 * entry, the errors for malformed tables and argument formatting. The fixture loads a small
 * English and a smaller Korean table from memory, leaving one key out of the Korean one so that
 * fallback is needed. The last test stands apart from the fixture: it loads the shipped folder and
 * compares the two languages key by key.
 */
#include "engine/localization/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/localization/localized_text.h"
#include "engine/platform/null/null_platform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/json_record.h"
#include "engine/util/log.h"

namespace engine {
namespace {

class LocalizationTest : public ::testing::Test {
  protected:
    LocalizationTest() {
        ContentReport report;
        strings.LoadTable("en", "UI", R"({"Hello": "Hello", "Bye": "Bye"})", "en/UI.json", report);
        strings.LoadTable("ko", "UI", R"({"Hello": "안녕"})", "ko/UI.json", report);
        EXPECT_FALSE(report.HasErrors());
    }
    // Members are built in this order and the constructor body runs after them: runtime takes
    // platform, and strings comes out of runtime.
    LogCapture log{LogCapture::Silent};
    NullPlatform platform;
    Runtime runtime{platform};
    Localization& strings = runtime.Service<Localization>();
};

TEST_F(LocalizationTest, TheSelectedLocaleFallsBackToEnglishThenToTheKey) {
    struct Case {
        const char* locale;
        const char* entry;
        const char* text;
    };
    for (Case c :
         {Case{"ko", "Hello", "안녕"}, Case{"ko", "Bye", "Bye"}, Case{"en", "Hello", "Hello"},
          Case{"fr", "Hello", "Hello"}, Case{"ko", "Nope", "Nope"}}) {
        // "fr" has no table at all and can still be selected; its lookup goes on to English.
        // "Nope" is in neither table, so the key itself comes back and the warning checked below
        // is logged.
        strings.SetLocale(c.locale);
        EXPECT_EQ(strings.Get("UI", c.entry), c.text) << c.locale << " " << c.entry;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Localization] no text for 'Nope' in table 'UI'"));
}

TEST_F(LocalizationTest, BindingsRefreshWhenPointedElsewhereAndWhenTheLocaleChanges) {
    GameObject& object = runtime.CreateGameObject("Label");
    object.AddComponent<ui::RectTransform>();
    auto& text = object.AddComponent<ui::Text>();
    auto& binding = object.AddComponent<LocalizedText>();
    std::vector<std::string> notices;
    strings.onLocaleChanged.Add([&](const std::string& l) { notices.push_back(l); });
    binding.SetEntry("UI", "Hello");
    // No locale has been selected in this test, so the Korean text also shows which locale the
    // service starts with.
    EXPECT_EQ(text.text(), "안녕");
    strings.SetLocale("en");
    strings.SetLocale("en");  // no change, no notice
    EXPECT_EQ(text.text(), "Hello");
    EXPECT_EQ(notices, std::vector<std::string>{"en"});
    binding.SetEntry("UI", "Bye");
    EXPECT_EQ(text.text(), "Bye");
}

TEST_F(LocalizationTest, BadTablesAreReportedNamingFileAndEntry) {
    ContentReport report;
    strings.LoadTable("en", "Bad", R"({"Good": "yes", "Number": 3})", "en/Bad.json", report);
    strings.LoadTable("en", "Worse", R"([1, 2])", "en/Worse.json", report);
    // One error for each table, in load order. A bad value costs only its own entry: "Good" from
    // the same table can still be read below.
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_EQ(report.errors[0], "en/Bad.json: \"Number\": expected a string, got 3");
    EXPECT_EQ(report.errors[1], "en/Worse.json: expected an object of entry keys to strings");
    EXPECT_EQ(strings.Get("Bad", "Good"), "yes");
}

TEST_F(LocalizationTest, ValueLinesTakeTheirArguments) {
    EXPECT_EQ(FormatLocalized("{0}% and {1}", {"15", "2"}), "15% and 2");
    // With one argument, index 2 is out of range, {x} is no index and the last brace is never
    // closed; all three stay as written.
    EXPECT_EQ(FormatLocalized("{2} {x} {", {"a"}), "{2} {x} {");
}

TEST(ShippedLocalization, KoreanAndEnglishHoldTheSameEntries) {
    LogCapture log{LogCapture::Silent};
    NullPlatform platform;
    Runtime runtime{platform};
    auto& strings = runtime.Service<Localization>();
    ContentReport report;
    const std::filesystem::path folder = std::filesystem::path(TESSERA_DATA_DIR) / "localization";
    strings.LoadFolder(folder, report);
    EXPECT_FALSE(report.HasErrors());
    // Both directions are needed, since one pass finds only the keys missing from its target. Has
    // is asked about a named locale because Get would cover a Korean gap with the English text.
    for (auto [from, to] : {std::pair{"ko", "en"}, std::pair{"en", "ko"}})
        for (const auto& file : std::filesystem::directory_iterator(folder / from)) {
            // The file name without its extension is the table name: ko/UI.json holds table "UI".
            std::string table = file.path().stem().string();
            auto json = Json::parse(std::ifstream(file.path()));
            for (const auto& [key, value] : json.items())
                EXPECT_TRUE(strings.Has(to, table, key)) << to << " lacks " << table << "/" << key;
        }
}

}  // namespace
}  // namespace engine
