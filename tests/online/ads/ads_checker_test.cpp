/*
 * Runs an AdsChecker beside one controller of each ad format on the simulated network, and judges
 * it by the log lines, the enabled flags and the network's counters. A test scripts the network,
 * makes the ads manager where one is wanted, places the checker and then lets simulated seconds
 * pass. The manager comes first, because the checker looks for it once it runs and only warns when
 * there is none.
 */
#include "online/ads/ads_checker.h"

#include "online/ads/banner_ad_controller.h"
#include "online/ads/interstitial_ad_controller.h"
#include "online/ads/rewarded_ad_controller.h"
#include "tests/online/ads/ads_fixture.h"

namespace {

using namespace OutGame::Ads;

class AdsCheckerTest : public ads_testing::AdsFixture {
  protected:
    struct Checked {
        RewardedAdController& rewarded;
        InterstitialAdController& interstitial;
        BannerAdController& banner;
        AdsChecker& checker;
    };
    // The object stays inactive while the components are added and the fields are set, so the
    // checker wakes with its format, placement and show flag in place. The returned references
    // stay usable as long as the object lives.
    Checked Place(AdFormat format, AdPlacement placement, bool show) {
        engine::GameObject& object = runtime.CreateGameObject("AdsChecker");
        object.SetActive(false);
        Checked c{object.AddComponent<RewardedAdController>(),
                  object.AddComponent<InterstitialAdController>(),
                  object.AddComponent<BannerAdController>(), object.AddComponent<AdsChecker>()};
        c.checker.format = format;
        c.checker.placement = placement;
        c.checker.showOnStart = show;
        // As `--ads-check` places them: the controllers load only when the checker asks.
        c.rewarded.EnableExternalControl(true);
        c.interstitial.EnableExternalControl(true);
        c.banner.EnableExternalControl(true);
        object.SetActive(true);
        return c;
    }
};

TEST_F(AdsCheckerTest, ARewardedCheckLoadsShowsClosesAndLogsEachStep) {
    // The manager has its manifest but initialization is not completed by the fixture, so the load
    // below also covers a network that has not started yet.
    MakeManager(true, false);
    Script([](auto& s) {
        s.rewardSeconds = 1;
        s.closeAfterSeconds = 2;
    });
    Checked c = Place(AdFormat::Rewarded, AdPlacement::ShopKarmaReroll, true);
    int rewards = 0;
    // The listener joins after the object became active but before a frame has run, which is early
    // enough because the reward comes a second after the ad is shown.
    c.rewarded.OnUserEarnedReward.Add([&](const engine::AdReward&) { ++rewards; });
    // Three seconds cover the reward at 1 s, the close at 2 s and the reload that follows the
    // close.
    Seconds(3);
    EXPECT_TRUE(c.rewarded.enabled());
    EXPECT_FALSE(c.interstitial.enabled());
    EXPECT_FALSE(c.banner.enabled());
    EXPECT_EQ(c.rewarded.placement, AdPlacement::ShopKarmaReroll);
    for (const char* line : {"[AdsChecker] ShopKarmaReroll/Rewarded: Rewarded Loaded",
                             "[AdsChecker] ShopKarmaReroll/Rewarded: Rewarded Shown",
                             "[AdsChecker] ShopKarmaReroll/Rewarded: Rewarded Closed",
                             "[AdsRevenue] source=admob, placement=ShopKarmaReroll, "
                             "format=Rewarded, value=1500 USD, precision=Estimated"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(rewards, 1);
    // "Loaded" listens once: the reload after the close is not shown again.
    EXPECT_TRUE(c.rewarded.IsLoaded());
    EXPECT_FALSE(network.showing());
}

TEST_F(AdsCheckerTest, FailedLoadsAreLoggedAtGrowingDelays) {
    MakeManager();
    // With a fill rate of 0 the network answers each load with "No fill", so every attempt ends in
    // the failure line counted below.
    Script([](auto& s) { s.fillRate = 0; });
    Place(AdFormat::Interstitial, AdPlacement::GameoverInterstitial, true);
    // The waits are 1 s, then 2 s, then 4 s, so the fourth attempt would fall at about 7 s, well
    // outside this window.
    Seconds(4);
    size_t failures = 0;
    for (const auto& entry : log.Entries())
        if (entry.message ==
            "[AdsChecker] GameoverInterstitial/Interstitial: Interstitial Load Failed: No fill")
            ++failures;
    EXPECT_EQ(failures, 3u);  // at about 0, 1 and 3 s
}

TEST_F(AdsCheckerTest, APlacementMissingFromTheManifestLeavesEveryControllerDisabled) {
    manifest.placements.pop_back();  // GameoverInterstitial
    MakeManager();
    Checked c = Place(AdFormat::Interstitial, AdPlacement::GameoverInterstitial, false);
    Seconds(1);
    EXPECT_FALSE(c.rewarded.enabled());
    EXPECT_FALSE(c.interstitial.enabled());
    EXPECT_FALSE(c.banner.enabled());
    // External control keeps the controllers from loading by themselves and the checker found no
    // unit id, so no load reaches the network.
    EXPECT_EQ(network.loadCalls(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[AdsChecker] Unit ID missing for GameoverInterstitial/Interstitial. "
                             "Controller disabled."));
}

TEST_F(AdsCheckerTest, WithoutAnAdsManagerItOnlyWarns) {
    // MakeManager is left out here, so there is no manager for the checker to find.
    Checked c = Place(AdFormat::Banner, AdPlacement::OptionBanner, true);
    Seconds(1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "[AdsChecker] AdsManager instance not found."));
    EXPECT_FALSE(c.banner.IsLoaded());
}

}  // namespace
