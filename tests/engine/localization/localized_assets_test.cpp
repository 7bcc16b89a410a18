/*
 * Checks how locales are found by code and how a table entry leads to a font or a look for a given
 * locale. The fixture lists three locales, registers two fonts and two looks, and names them in
 * "Assets" tables for English and Japanese only, which leaves Korean to fall back. Loads are
 * asynchronous, so the tests start one, run frames by hand and then read the handle.
 */
#include "engine/localization/localized_assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/localization/localization.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

class LocalizedAssetsTest : public ::testing::Test {
  protected:
    LocalizedAssetsTest() {
        // Loading "Present" succeeds although this is plain text, so for these tests the file only
        // has to exist. The temporary stream closes at the end of the statement, which puts the
        // content on disk before any load.
        std::ofstream(fonts.Path() / "Present.ttf") << "not really a font";
        ContentReport report;
        strings.LoadLocaleList(
            R"({"locales": [{"id": "ko", "code": "ko-KR", "name": "한국어"},
                            {"id": "en", "code": "en-US", "name": "English"},
                            {"id": "ja", "code": "ja-JP", "name": "日本語"}]})",
            "localization/locales.json", report);
        strings.LoadTable("en", "Assets", R"({"Font": "Present", "Look": "Plain"})", "en", report);
        // "Absent" is registered below, but its file is never written, so a Japanese font load
        // fails while the Japanese look, which has no file, succeeds.
        strings.LoadTable("ja", "Assets", R"({"Font": "Absent", "Look": "Dense"})", "ja", report);
        assets.AddFont({"Present", "fonts-present", "Present.ttf", {fonts.Path().string()}, {}});
        assets.AddFont({"Absent", "fonts-absent", "Absent.ttf", {fonts.Path().string()}, {}});
        assets.AddLook({"Plain", 1});
        assets.AddLook({"Dense", 1.25f});
        EXPECT_FALSE(report.HasErrors());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }

    // Declared first, so the folder is destroyed last, after the runtime whose fonts point into
    // it.
    testing::TempFolder fonts;
    LogCapture log{LogCapture::Silent};
    NullPlatform platform;
    Runtime runtime{platform};
    Localization& strings = runtime.Service<Localization>();
    LocalizedAssets& assets = runtime.Service<LocalizedAssets>();
};

TEST_F(LocalizedAssetsTest, LocalesAreFoundByCodeIgnoringCaseAndUnderscores) {
    ASSERT_NE(strings.FindLocaleByCode("ja_jp"), nullptr);
    EXPECT_EQ(strings.FindLocaleByCode("JA-JP")->identifier, "ja");
    // "ja" is an id, not a code, and a lookup by code does not accept it.
    EXPECT_EQ(strings.FindLocaleByCode("ja"), nullptr);
    strings.SetLocale("ja");
    EXPECT_EQ(strings.selectedCode(), "ja-JP");
    strings.SetLocale("xx");
    EXPECT_EQ(strings.selectedCode(), "xx") << "an unlisted locale reads as itself";
}

TEST_F(LocalizedAssetsTest, BadLocaleListsAndCatalogsNameTheFileAndField) {
    ContentReport report;
    // "ko" repeats a locale the fixture has already listed, and the second record has no id.
    // Neither is added, so the count at the end stays at three.
    strings.LoadLocaleList(R"({"locales": [{"id": "ko", "code": "ko-KR"}, {"code": "de-DE"}]})",
                           "localization/locales.json", report);
    // "Broken" gives a package but no file, and the scale of "Huge" is refused.
    assets.LoadCatalog(R"({"fonts": {"Broken": {"package": "x"}},
                           "looks": {"Huge": {"sizeScale": 100}}})",
                       "localization/assets.json", report);
    std::string all;
    // Joined into one string so that the checks depend neither on the order of the errors nor on
    // how many there are.
    for (const std::string& line : report.errors)
        all += line + "\n";
    EXPECT_NE(all.find("localization/locales.json: locales[0]"), std::string::npos) << all;
    EXPECT_NE(all.find("listed twice"), std::string::npos) << all;
    EXPECT_NE(all.find("locales[1]"), std::string::npos) << all;
    EXPECT_NE(all.find("localization/assets.json: fonts.Broken"), std::string::npos) << all;
    EXPECT_NE(all.find("file"), std::string::npos) << all;
    EXPECT_NE(all.find("looks.Huge"), std::string::npos) << all;
    EXPECT_EQ(strings.availableLocales().size(), 3u) << "the bad records are skipped";
}

TEST_F(LocalizedAssetsTest, ALoadAnswersInALaterPassOnTheMainThread) {
    struct Case {
        const char* locale;
        bool font;
        AssetLoadStatus status;
        const char* result;
    };
    // The locale may be given as a code or as an id: "ko" and "ko-KR" both work. Korean has no
    // "Assets" table, so both of its cases end at the English entries.
    for (Case c : {Case{"en-US", true, AssetLoadStatus::Succeeded, "Present"},
                   Case{"ko", true, AssetLoadStatus::Succeeded, "Present"},  // English's entry
                   Case{"ja-JP", true, AssetLoadStatus::Failed, ""},         // file not installed
                   Case{"ja-JP", false, AssetLoadStatus::Succeeded, "Dense"},
                   Case{"ko-KR", false, AssetLoadStatus::Succeeded, "Plain"}}) {
        SCOPED_TRACE(std::string(c.locale) + (c.font ? " font" : " look"));
        LocalizedAssetHandle handle = c.font ? assets.LoadFontAsync("Assets", "Font", c.locale)
                                             : assets.LoadLookAsync("Assets", "Look", c.locale);
        int calls = 0;
        // Set after the load has started. This is early enough because the answer waits for a
        // frame, and a failed load calls back too.
        handle.SetCompleted([&](const LocalizedAssetHandle&) { ++calls; });
        EXPECT_EQ(handle.Status(), AssetLoadStatus::Pending);
        EXPECT_EQ(calls, 0) << "never inside the call";
        Frames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(handle.Status(), c.status);
        // A failed load holds neither a font nor a look, which gives the empty result the Japanese
        // font case expects.
        std::string result = handle.Font()   ? handle.Font()->name
                             : handle.Look() ? handle.Look()->name
                                             : "";
        EXPECT_EQ(result, c.result);
        // Each round gives its load back; the check for zero live loads after the loop depends on
        // it.
        handle.Release();
        EXPECT_FALSE(handle.IsValid());
    }
    EXPECT_TRUE(log.ContainsSubstring("install fonts-absent"));
    EXPECT_EQ(assets.liveLoads(), 0u);
}

TEST_F(LocalizedAssetsTest, AReleasedLoadNeverAnswers) {
    LocalizedAssetHandle handle = assets.LoadFontAsync("Assets", "Font", "en");
    // Copies share one load: releasing this one cancels the callback set through the other handle
    // and turns that handle's status to None.
    LocalizedAssetHandle copy = handle;
    int calls = 0;
    handle.SetCompleted([&](const LocalizedAssetHandle&) { ++calls; });
    copy.Release();
    // One frame was enough for an answer in the test above, so a second leaves room for a late
    // one.
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(handle.Status(), AssetLoadStatus::None);
    EXPECT_EQ(assets.pendingLoads(), 0u);
    // The release also leaves nothing behind in the main thread queue.
    EXPECT_EQ(runtime.Service<MainThreadQueue>().pendingCount(), 0u);
}

}  // namespace
}  // namespace engine
