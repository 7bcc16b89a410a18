/*
 * Checks the ads manifest as pure data: how a placement and format resolve to a unit id, which app
 * id a platform gets, what the built-in and shipped manifests contain, and how bad JSON is
 * reported. No runtime or ad network is involved, so the tests depend on nothing but the manifest,
 * the log and one data file. The tables pair each input with the exact id or message expected.
 */
#include "online/ads/ads_manifest.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/log.h"
#include "engine/util/read_file.h"

namespace {

using namespace OutGame::Ads;

// A manifest with a different id in each slot, so a mix-up of platform or placement shows in the
// result. Two gaps are deliberate: ShopKarmaReroll has no row at all, and GameoverInterstitial has
// no iOS id.
AdsManifest Production() {
    AdsManifest m;
    m.androidAppId = "android-app";
    m.iosAppId = "ios-app";
    m.placements = {{AdPlacement::ShopMcReroll, AdFormat::Rewarded, "a-mc", "i-mc"},
                    {AdPlacement::OptionBanner, AdFormat::Banner, "a-banner", "i-banner"},
                    {AdPlacement::GameoverInterstitial, AdFormat::Interstitial, "a-over", ""}};
    return m;
}

TEST(AdsManifestTest, UnitIdsResolveByPlacementFormatModeAndPlatform) {
    struct Case {
        AdPlacement placement;
        AdFormat format;
        bool test;
        AdsPlatform platform;
        std::string id;
        std::string warning;  // empty: none
    };
    // The rows also fix the order of the checks. The placement is looked up first, then its format
    // is compared, and only then is an id chosen, so test mode does not hide a missing placement
    // or a wrong format. For example, OptionBanner asked for as Rewarded in test mode gives no id
    // and the mismatch warning, not the rewarded test unit.
    const Case cases[] = {
        // Test mode: the format's test unit on either store platform, and elsewhere too.
        {AdPlacement::ShopMcReroll, AdFormat::Rewarded, true, AdsPlatform::Android,
         AdMobTestIds::Rewarded, ""},
        {AdPlacement::OptionBanner, AdFormat::Banner, true, AdsPlatform::IPhone,
         AdMobTestIds::Banner, ""},
        {AdPlacement::GameoverInterstitial, AdFormat::Interstitial, true, AdsPlatform::Other,
         AdMobTestIds::Interstitial, ""},
        // Production ids per platform; none on another platform.
        {AdPlacement::ShopMcReroll, AdFormat::Rewarded, false, AdsPlatform::Android, "a-mc", ""},
        {AdPlacement::ShopMcReroll, AdFormat::Rewarded, false, AdsPlatform::IPhone, "i-mc", ""},
        {AdPlacement::ShopMcReroll, AdFormat::Rewarded, false, AdsPlatform::Other, "",
         "[AdsManifest] Unit id empty for ShopMcReroll/Rewarded (test:False)."},
        {AdPlacement::GameoverInterstitial, AdFormat::Interstitial, false, AdsPlatform::IPhone, "",
         "[AdsManifest] Unit id empty for GameoverInterstitial/Interstitial (test:False)."},
        // A placement missing from the manifest, in test mode too, and a wrong format.
        {AdPlacement::ShopKarmaReroll, AdFormat::Rewarded, true, AdsPlatform::Android, "",
         "[AdsManifest] Placement ShopKarmaReroll not configured."},
        {AdPlacement::OptionBanner, AdFormat::Rewarded, true, AdsPlatform::Android, "",
         "[AdsManifest] Format mismatch for placement OptionBanner. Configured: Banner, "
         "Requested: Rewarded."},
    };
    const AdsManifest manifest = Production();
    for (const Case& c : cases) {
        SCOPED_TRACE(AdPlacementName(c.placement) + "/" + AdFormatName(c.format));
        // A new capture for each case keeps warnings of earlier cases out of the count. Silent
        // because the warnings are expected.
        engine::LogCapture log{engine::LogCapture::Silent};
        EXPECT_EQ(manifest.GetAdUnitId(c.placement, c.format, c.test, c.platform), c.id);
        if (c.warning.empty())
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        else
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    }
}

TEST(AdsManifestTest, AppIdsFollowThePlatformAlone) {
    const AdsManifest manifest = Production();
    // The test flag changes nothing here, unlike with unit ids: both values give the same app id.
    for (bool test : {false, true}) {
        EXPECT_EQ(manifest.GetAppId(test, AdsPlatform::Android), "android-app");
        EXPECT_EQ(manifest.GetAppId(test, AdsPlatform::IPhone), "ios-app");
        EXPECT_EQ(manifest.GetAppId(test, AdsPlatform::Other), "");
    }
    // The number 3 cast to a format matches none of the test units, and the lookup answers with
    // empty text instead of failing.
    EXPECT_EQ(AdMobTestIds::Get(static_cast<AdFormat>(3)), "");
    // Starts as true so that the false read afterwards proves the call wrote to it.
    bool usedTest = true;
    EXPECT_EQ(manifest.placements[0].ResolveUnitId(false, usedTest, AdsPlatform::Android), "a-mc");
    EXPECT_FALSE(usedTest);
}

// The ids live only in the manifest data: the manifest built in code carries none.
TEST(AdsManifestTest, TheRuntimeManifestHasTheFourPlacementsWithEmptyIds) {
    const AdsManifest manifest = AdsManifest::CreateDefaultRuntimeManifest();
    EXPECT_EQ(manifest.AndroidAppId(), "");
    EXPECT_EQ(manifest.IosAppId(), "");
    ASSERT_EQ(manifest.Placements().size(), 4u);
    // Rows are compared by index, so the order of the built-in placements is part of what is
    // checked, not just their presence.
    const std::pair<AdPlacement, AdFormat> rows[] = {
        {AdPlacement::ShopMcReroll, AdFormat::Rewarded},
        {AdPlacement::ShopKarmaReroll, AdFormat::Rewarded},
        {AdPlacement::OptionBanner, AdFormat::Banner},
        {AdPlacement::GameoverInterstitial, AdFormat::Interstitial}};
    for (size_t i = 0; i < 4; ++i) {
        const AdPlacementEntry& row = manifest.Placements()[i];
        EXPECT_EQ(row.Placement(), rows[i].first);
        EXPECT_EQ(row.Format(), rows[i].second);
        EXPECT_EQ(row.AndroidUnitId(), "");
        EXPECT_EQ(row.IosUnitId(), "");
    }
}

TEST(AdsManifestTest, TheShippedManifestLoadsWithTheFourPlacements) {
    auto text = engine::ReadFile(std::string(TESSERA_DATA_DIR) + "/online/ads_manifest.json");
    // Stops the test when the file can't be read, since value() below needs a result that holds
    // text.
    ASSERT_TRUE(text);
    auto manifest = AdsManifest::FromJsonText(text.value(), "online/ads_manifest.json");
    ASSERT_TRUE(manifest) << manifest.error().message;
    ASSERT_EQ(manifest.value().Placements().size(), 4u);
    for (const AdPlacementEntry& row : manifest.value().Placements())
        EXPECT_EQ(row.Format(), AdsManifest::CreateDefaultRuntimeManifest()
                                    .Placements()[static_cast<size_t>(row.Placement())]
                                    .Format());
}

TEST(AdsManifestTest, ProblemsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each problem begins with the name given to the loader, then the path of the field, with a
    // zero-based index for list rows. A repeated placement is reported at the later row and names
    // the earlier one: the second OptionBanner is placements[1] and points back to placements[0].
    const Case cases[] = {
        {"{", "m.json: not a JSON document"},
        {R"({"appId": ""})", "m.json: appId: unknown field"},
        {R"({"iosAppId": 3})", "m.json: iosAppId: must be text"},
        {R"({"placements": {}})", "m.json: placements: must be a list"},
        {R"({"placements": [{"format": "Banner"}]})",
         "m.json: placements[0].placement: is missing"},
        {R"({"placements": [{"placement": "Shop", "format": "Banner"}]})",
         "m.json: placements[0].placement: unknown placement \"Shop\""},
        {R"({"placements": [{"placement": "OptionBanner", "format": "Video"}]})",
         "m.json: placements[0].format: unknown format \"Video\""},
        {R"({"placements": [{"placement": "OptionBanner", "format": "Banner", "iosUnitId": 1}]})",
         "m.json: placements[0].iosUnitId: must be text"},
        {R"({"placements": [{"placement": "OptionBanner", "format": "Banner"},
                            {"placement": "OptionBanner", "format": "Banner"}]})",
         "m.json: placements[1].placement: OptionBanner is already configured in placements[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The name is just a label for the messages; the JSON comes from the text, and no file
        // called m.json is opened.
        auto manifest = AdsManifest::FromJsonText(c.text, "m.json");
        ASSERT_FALSE(manifest);
        // Searches for the problem inside the message instead of comparing the whole, so further
        // detail around it is allowed.
        EXPECT_NE(manifest.error().message.find(c.problem), std::string::npos)
            << manifest.error().message;
    }
}

}  // namespace
