/*
 * Runs the rewarded, interstitial and banner controllers against a scripted ad network. Script
 * sets how loads and presentations turn out, Frames and Seconds let the runtime advance, and the
 * tests then read the controllers' state, the network's call counts and the log. Controllers begin
 * loading once their object is active, so a test that must add listeners or change settings first
 * creates them inactive. The manager is made in SetUp, before any controller.
 */
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "online/ads/banner_ad_controller.h"
#include "online/ads/banner_while_visible.h"
#include "online/ads/interstitial_ad_controller.h"
#include "online/ads/rewarded_ad_controller.h"
#include "tests/online/ads/ads_fixture.h"

namespace {

using namespace OutGame::Ads;

class AdControllersTest : public ads_testing::AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        MakeManager();
    }
    void TearDown() override {
        // The time scale is global, so it is put back here even when a failed assertion has ended
        // the test early. Otherwise the following tests would run at half speed.
        engine::Time::SetTimeScale(1);
        AdsFixture::TearDown();
    }
    // Game seconds between consecutive entries, to a tenth.
    static std::vector<double> Gaps(const std::vector<double>& times) {
        std::vector<double> gaps;
        for (size_t i = 1; i < times.size(); ++i)
            gaps.push_back(std::round((times[i] - times[i - 1]) * 10) / 10);
        return gaps;
    }
};

TEST_F(AdControllersTest, FailedLoadsRetryAfterGrowingDelaysAndASuccessResetsThem) {
    Script([](auto& s) { s.loadFailures = 3; });
    // Kept inactive until both listeners are attached; otherwise the first failure could go
    // unnoticed.
    auto& rewarded = AddInactive<RewardedAdController>("Rewarded");
    std::vector<double> failures;
    int loaded = 0;
    rewarded.OnAdFailedToLoad.Add(
        [&](const engine::AdError&) { failures.push_back(engine::Time::time()); });
    rewarded.OnAdLoaded.Add([&] { ++loaded; });
    rewarded.gameObject().SetActive(true);
    // The delays of 1, 2 and 4 s put the success about 7 s after the first failure, so 8 s cover
    // the whole series.
    Seconds(8);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(Gaps(failures), (std::vector<double>{1, 2}));
    EXPECT_EQ(loaded, 1);  // 4 s after the third failure
    EXPECT_TRUE(rewarded.IsLoaded());
    // The success has set the delay back from its grown value to the initial 1 s.
    EXPECT_EQ(rewarded.backoff()->currentDelay(), 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "[RewardedAdController] Rewarded load failed: Scripted load failure."));
    // The next failure, after a close, waits 1 s again.
    Script([](auto& s) { s.loadFailures = 2; });
    ASSERT_TRUE(rewarded.Show());
    Frames(1);
    ASSERT_TRUE(network.CloseShowing());
    // Only failures after the close are to count, so the three from the start are dropped.
    failures.clear();
    // With the delay reset, failures come at about 0 and 1 s, and the next attempt would follow 2
    // s later. Had the delay kept growing, only one failure would fall into this window and there
    // would be no gap.
    Seconds(1.5);
    EXPECT_EQ(Gaps(failures), (std::vector<double>{1}));
}

TEST_F(AdControllersTest, APresentationFailureDropsTheAdAndReloadsAfterTheDelay) {
    auto& rewarded = Add<RewardedAdController>("Rewarded");
    Frames(2);
    ASSERT_TRUE(rewarded.IsLoaded());
    Script([](auto& s) { s.presentFailures = 1; });
    int presentFailures = 0;
    rewarded.OnAdFailedToPresent.Add([&](const engine::AdError&) { ++presentFailures; });
    const int loadsBefore = network.loadCalls();
    // True only means that the show was accepted. The presentation fails afterwards and is
    // reported through the event.
    ASSERT_TRUE(rewarded.Show());
    Frames(2);
    EXPECT_EQ(presentFailures, 1);
    EXPECT_FALSE(rewarded.IsLoaded());
    EXPECT_EQ(network.loadCalls(), loadsBefore);  // not at once
    // 0.9 s lie just before the 1 s delay and the further 0.2 s just past it, so the reload is
    // pinned between the two.
    Seconds(0.9);
    EXPECT_EQ(network.loadCalls(), loadsBefore);
    Seconds(0.2);
    EXPECT_EQ(network.loadCalls(), loadsBefore + 1);
    Frames(1);
    EXPECT_TRUE(rewarded.IsLoaded());
}

TEST_F(AdControllersTest, TheInterstitialCooldownCountsUnscaledTimeAndAllowsTheFirstShow) {
    auto& interstitial = Add<InterstitialAdController>("Interstitial");
    Frames(2);
    ASSERT_TRUE(interstitial.IsLoaded());
    EXPECT_TRUE(interstitial.Show());  // the first show after the start
    Frames(1);
    network.CloseShowing();
    // Gives the reload after the close time to finish, so that a refusal below comes from the
    // cooldown and not from a missing ad.
    Frames(2);
    ASSERT_TRUE(interstitial.IsLoaded());  // reloaded after the close
    // Slow game time does not stretch the cooldown: 60 s of real time are 30 of game time.
    engine::Time::SetTimeScale(0.5f);
    Seconds(60);
    EXPECT_FALSE(interstitial.Show());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[InterstitialAdController] Cooldown active. Skipping show."));
    // A refused show keeps the loaded ad, which the later show then uses.
    EXPECT_TRUE(interstitial.IsLoaded());
    // Now 90 s of real time have passed but only 45 of game time. Since 60 real seconds were too
    // few, a cooldown counted in game time would still refuse.
    Seconds(30);
    EXPECT_TRUE(interstitial.Show());
}

TEST_F(AdControllersTest, ShowsWithoutAnAdWarnAndChangeNothing) {
    auto& rewarded = AddInactive<RewardedAdController>("Rewarded");
    auto& interstitial = AddInactive<InterstitialAdController>("Interstitial");
    auto& banner = AddInactive<BannerAdController>("Banner");
    // External control has to be on before the objects become active, because activation would
    // otherwise start a load.
    rewarded.EnableExternalControl(true);
    interstitial.EnableExternalControl(true);
    banner.EnableExternalControl(true);
    for (engine::Component* c :
         std::initializer_list<engine::Component*>{&rewarded, &interstitial, &banner})
        c->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(network.loadCalls(), 0);  // externally controlled: nothing loads at the start
    EXPECT_FALSE(rewarded.Show());
    EXPECT_FALSE(interstitial.Show());
    banner.Show();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[RewardedAdController] Rewarded ad is not ready."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[InterstitialAdController] Interstitial not ready."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[BannerAdController] Banner not ready."));
}

TEST_F(AdControllersTest, AZeroByZeroCustomBannerAsksForOneByOne) {
    auto& banner = AddInactive<BannerAdController>("Banner");
    // The custom size is used only with the adaptive banner off. Each zero side is raised to 1, so
    // 0 x 0 is requested as 1 x 1.
    banner.useAdaptiveBanner = false;
    banner.customWidth = 0;
    banner.customHeight = 0;
    banner.gameObject().SetActive(true);
    Frames(3);
    ASSERT_EQ(network.bannerSizes().size(), 1u);
    EXPECT_EQ(network.bannerSizes()[0], (engine::AdSize{1, 1}));
    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_TRUE(
        log.Contains("[AdsRevenue] source=admob, placement=OptionBanner, format=Banner, "
                     "value=1500 USD, precision=Estimated"));
}

TEST_F(AdControllersTest, MissingUnitIdsWarnAndNothingLoadsOrRetries) {
    // Cleared before the controllers are added, so none of them finds a unit id when it starts.
    manifest.placements.clear();
    auto& rewarded = Add<RewardedAdController>("Rewarded");
    auto& interstitial = Add<InterstitialAdController>("Interstitial");
    auto& banner = Add<BannerAdController>("Banner");
    // Long enough for a retry after 1 s to show up in the load count, if a missing id were treated
    // like a failed load.
    Seconds(3);
    EXPECT_EQ(network.loadCalls(), 0);
    EXPECT_FALSE(rewarded.IsLoading() || interstitial.IsLoading() || banner.IsLoading());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[RewardedAdController] Unit ID for ShopMcReroll is empty."));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "[InterstitialAdController] Unit ID missing for GameoverInterstitial."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[BannerAdController] Unit ID missing for OptionBanner."));
}

// The settings popup's banner: shown while its object is active with its canvas group above
// alpha 0, also when the load answers while it is hidden.
TEST_F(AdControllersTest, ABannerWhileVisibleShowsOnlyWhileItsObjectIsSeen) {
    // The answer comes after 0.5 s, within the first step below, while the popup is still
    // invisible.
    Script([](auto& s) { s.loadDelaySeconds = 0.5; });
    engine::GameObject& popup = runtime.CreateGameObject("Popup");
    // Inactive during assembly, so the banner components first run with the group already in place
    // and at alpha 0.
    popup.SetActive(false);
    auto& group = popup.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0);  // a closed popup: active, but not seen
    popup.AddComponent<BannerAdController>();
    popup.AddComponent<BannerWhileVisible>();
    popup.SetActive(true);
    // Looks for the banner's placeholder object in the scene instead of asking the controller. A
    // missing root counts as not shown.
    auto shown = [&] {
        engine::GameObject* root = services.adPlaceholders().root();
        return root && root->transform().Find("BannerAd") != nullptr;
    };
    struct Step {
        const char* what;
        bool active;
        float alpha;
        bool shown;
    };
    // The steps build on each other: the banner loaded in the first is shown and hidden by the
    // later ones. The last keeps alpha at 1, so only the inactive object can hide it.
    const Step steps[] = {{"loaded while closed", true, 0, false},
                          {"opened", true, 1, true},
                          {"faded out", true, 0, false},
                          {"opened again", true, 1, true},
                          {"deactivated", false, 1, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        popup.SetActive(step.active);
        group.SetAlpha(step.alpha);
        // One second per step lets the load finish in the first and the change of visibility take
        // effect in the others.
        Seconds(1);
        EXPECT_EQ(shown(), step.shown);
    }
}

}  // namespace
