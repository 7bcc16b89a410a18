/*
 * Drives the simulated ad network from load to close, with time passing only as frames are run. A
 * test sets a script, loads an ad through LoadOne, subscribes with Hook and then compares two
 * records: the events the ad raised and the calls its presenter received. Presenter calls are made
 * at once, while the ad's events arrive in a later frame, so many checks run a frame first. The
 * last test puts the real placeholder UI in the recorder's place.
 */
#include "engine/online/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/online/ad_placeholders.h"
#include "engine/platform/null/null_platform.h"
#include "engine/ui/button.h"

namespace engine {
namespace {

// What a presenter was asked to draw, in order.
struct RecordingPresenter final : AdPresenter {
    std::vector<std::string> calls;
    // The callback from the latest full-screen ad, kept so that a test can play the close button.
    // It is empty until an ad has been shown.
    std::function<void()> close;
    void ShowFullScreen(uint64_t, AdKind kind, int rewardSeconds,
                        std::function<void()> onClose) override {
        calls.push_back(std::string("full ") + AdKindName(kind) + " " +
                        std::to_string(rewardSeconds));
        close = std::move(onClose);
    }
    void SetCountdown(uint64_t, int secondsLeft) override {
        calls.push_back("countdown " + std::to_string(secondsLeft));
    }
    void ShowBanner(uint64_t, AdSize size, AdPosition position) override {
        // The position is recorded as the number of its enumerator, so AdPosition::Top reads as
        // "at 0".
        calls.push_back("banner " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                        " at " + std::to_string(static_cast<int>(position)));
    }
    void Remove(uint64_t) override { calls.push_back("remove"); }
};

class SimulatedAdNetworkTest : public ::testing::Test {
  protected:
    NullPlatform platform;  // 1/64 s per frame
    Runtime runtime{platform};
    SimulatedAdNetwork network{runtime.Service<MainThreadQueue>()};
    RecordingPresenter presenter;
    std::vector<std::string> events;

    void SetUp() override { network.SetPresenter(&presenter); }
    // Rounds to the nearest whole frame: 0.9 s is 57.6 frames and runs 58, while 1.1 s is 70.4 and
    // runs 70.
    void Seconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 64 + 0.5); i < n; ++i)
            runtime.RunFrame();
    }
    SimulatedAdNetwork::Script Script(double fillRate, uint32_t seed = 1) {
        SimulatedAdNetwork::Script s;
        s.fillRate = fillRate;
        s.seed = seed;
        return s;
    }
    // Loads one full-screen ad and runs until it answers.
    std::unique_ptr<FullScreenAd> LoadOne(AdKind kind, std::string* failure = nullptr) {
        std::unique_ptr<FullScreenAd> loaded;
        network.LoadFullScreen(kind, "unit",
                               [&](std::unique_ptr<FullScreenAd> ad, const AdError* error) {
                                   loaded = std::move(ad);
                                   if (error && failure) *failure = error->message;
                               });
        // The wait must outlast the load delay, because the callback writes to locals of this
        // function. The extra 0.05 s adds about three frames.
        Seconds(network.script().loadDelaySeconds + 0.05);
        return loaded;
    }
    // Every hooked ad writes to the same list without naming itself, so a test with two ads clears
    // the list between them. Rewards are not recorded here; they go to the callback given to Show.
    void Hook(FullScreenAd& ad) {
        ad.onOpened.Add([this] { events.push_back("opened"); });
        ad.onClosed.Add([this] { events.push_back("closed"); });
        ad.onFailedToPresent.Add(
            [this](const AdError& e) { events.push_back("present failed: " + e.message); });
        ad.onPaid.Add([this](const AdValue& v) {
            events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        });
    }
};

TEST_F(SimulatedAdNetworkTest, TheFillRateIsSeededAndScriptedFailuresComeFirst) {
    struct Case {
        double fillRate;
        int loadFailures;
        std::string expected;  // one letter a load: f filled, n no fill, s scripted failure
    };
    // In the last case the two scripted failures are used up first, and only then does the fill
    // rate of 1 decide: "ss" followed by six fills.
    const Case cases[] = {{1, 0, "ffffffff"}, {0, 0, "nnnnnnnn"}, {1, 2, "ssffffff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillRate);
        SimulatedAdNetwork::Script s = Script(c.fillRate);
        s.loadFailures = c.loadFailures;
        network.SetScript(s);
        std::string got;
        for (int i = 0; i < 8; ++i) {
            std::string failure;
            auto ad = LoadOne(AdKind::Interstitial, &failure);
            // A missing ad counts as "n" only when the message is the no-fill one; any other
            // message is taken for a scripted failure.
            got += ad ? 'f' : failure == SimulatedAdNetwork::kNoFillMessage ? 'n' : 's';
        }
        EXPECT_EQ(got, c.expected);
    }
    // A half fill rate gives both answers, the same ones for the same seed.
    auto sequence = [&](uint32_t seed) {
        // Setting the script starts the draws again from the seed. Without that, the second run
        // with seed 7 would go on from where the first had stopped.
        network.SetScript(Script(0.5, seed));
        std::string got;
        for (int i = 0; i < 16; ++i)
            got += LoadOne(AdKind::Rewarded) ? 'f' : 'n';
        return got;
    };
    const std::string first = sequence(7);
    EXPECT_EQ(sequence(7), first);
    EXPECT_NE(first.find('f'), std::string::npos);
    EXPECT_NE(first.find('n'), std::string::npos);
}

TEST_F(SimulatedAdNetworkTest, ALoadAnswersAfterItsDelayAndACancelledOneNever) {
    SimulatedAdNetwork::Script s = Script(1);
    s.loadDelaySeconds = 1;
    network.SetScript(s);
    int answers = 0;
    network.LoadFullScreen(AdKind::Rewarded, "unit",
                           [&](std::unique_ptr<FullScreenAd>, const AdError*) { ++answers; });
    // Both loads add to the same counter, so a total of 1 means that only the load left alone has
    // answered.
    AdNetwork::LoadId cancelled =
        network.LoadFullScreen(AdKind::Rewarded, "unit",
                               [&](std::unique_ptr<FullScreenAd>, const AdError*) { ++answers; });
    network.CancelLoad(cancelled);
    // 58 frames, about 0.91 s, is just short of the delay of 1 s. The 13 frames of the next wait
    // bring it to about 1.11 s, and the last wait would expose a late or repeated answer.
    Seconds(0.9);
    EXPECT_EQ(answers, 0);
    Seconds(0.2);
    EXPECT_EQ(answers, 1);
    Seconds(2);
    EXPECT_EQ(answers, 1);
}

TEST_F(SimulatedAdNetworkTest, ARewardedAdCountsDownToItsRewardAndClosesByItself) {
    SimulatedAdNetwork::Script s = Script(1);
    // The reward is due at 2 s and the close at 3 s. The waits below end at 129 frames (2.02 s)
    // and 199 frames (3.11 s), each just past one of them.
    s.rewardSeconds = 2;
    s.closeAfterSeconds = 3;
    network.SetScript(s);
    auto ad = LoadOne(AdKind::Rewarded);
    ASSERT_TRUE(ad);
    Hook(*ad);
    int rewards = 0;
    ad->Show([&](const AdReward& reward) {
        ++rewards;
        EXPECT_EQ(reward.type, "coins");
    });
    EXPECT_TRUE(network.showing());
    // showing() is already true when Show returns, but the opened and paid events need this frame.
    runtime.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid 1500 USD"}));
    Seconds(2);
    EXPECT_EQ(rewards, 1);
    Seconds(1.1);
    EXPECT_FALSE(network.showing());
    EXPECT_EQ(events.back(), "closed");
    // The opening call carries the full 2 seconds, so the countdown calls begin at 1. Reaching 0
    // goes with the reward, and the ad stays up until "remove".
    EXPECT_EQ(presenter.calls, (std::vector<std::string>{"full Rewarded 2", "countdown 1",
                                                         "countdown 0", "remove"}));
}

TEST_F(SimulatedAdNetworkTest, ClosingBeforeTheCountdownEndsEarnsNothing) {
    network.SetScript(Script(1));
    auto ad = LoadOne(AdKind::Rewarded);
    ASSERT_TRUE(ad);
    Hook(*ad);
    int rewards = 0;
    ad->Show([&](const AdReward&) { ++rewards; });
    Seconds(1);
    ASSERT_TRUE(presenter.close);
    presenter.close();  // the close button's click
    // Long enough for a countdown that had survived the close to pay out its reward.
    Seconds(10);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(events.back(), "closed");
    // False because no ad is left on screen to close.
    EXPECT_FALSE(network.CloseShowing());
}

TEST_F(SimulatedAdNetworkTest, ScriptedPresentationFailuresAndSecondShowsFail) {
    SimulatedAdNetwork::Script s = Script(1);
    s.presentFailures = 1;
    network.SetScript(s);
    auto failing = LoadOne(AdKind::Interstitial);
    // Both ads are loaded before either is shown: the scripted failure is used up by the first
    // Show, not by a load, so this second ad opens normally.
    auto used = LoadOne(AdKind::Interstitial);
    ASSERT_TRUE(failing && used);
    Hook(*failing);
    failing->Show(nullptr);
    runtime.RunFrame();
    EXPECT_EQ(events, std::vector<std::string>{"present failed: Scripted presentation failure"});
    EXPECT_FALSE(network.showing());
    events.clear();
    Hook(*used);
    used->Show(nullptr);
    runtime.RunFrame();
    network.CloseShowing();
    runtime.RunFrame();
    // An ad can be shown once. The second attempt raises the failure event and no further opened
    // or paid event.
    used->Show(nullptr);
    runtime.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid 1500 USD", "closed",
                                                "present failed: The ad has already been shown"}));
}

TEST_F(SimulatedAdNetworkTest, ADestroyedAdHearsNothingMore) {
    network.SetScript(Script(1));
    auto ad = LoadOne(AdKind::Interstitial);
    ASSERT_TRUE(ad);
    Hook(*ad);
    ad->Show(nullptr);
    network.CloseShowing();  // its close event is still on its way
    // No frame has run since Show, so the opened event is still waiting as well. Destroying the ad
    // drops them all, while the presenter had its "remove" already.
    ad.reset();
    Seconds(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(presenter.calls.back(), "remove");
}

TEST_F(SimulatedAdNetworkTest, ABannerShowsAtItsPositionAndPaysOncePerLoad) {
    network.SetScript(Script(1));
    auto banner = network.CreateBanner("unit", {320, 50}, AdPosition::Top);
    int loaded = 0, paid = 0;
    banner->onLoaded.Add([&] { ++loaded; });
    banner->onPaid.Add([&](const AdValue&) { ++paid; });
    banner->Show();  // before the load: shown once it has loaded
    banner->Load();
    Seconds(0.6);
    // Hiding removes the banner from the presenter, and showing it again draws it without another
    // load. That is why there are two banner calls but only one payment.
    banner->Hide();
    banner->Show();
    Seconds(0.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(presenter.calls,
              (std::vector<std::string>{"banner 320x50 at 0", "remove", "banner 320x50 at 0"}));
    EXPECT_EQ(network.LandscapeAnchoredAdaptiveSize(), (AdSize{640, 50}));
    // Destroying the banner object is what takes it off the network's count.
    banner.reset();
    EXPECT_EQ(network.liveBanners(), 0u);
}

TEST_F(SimulatedAdNetworkTest, ThePlaceholderCloseButtonClosesTheAd) {
    // Declared before the ad, so it is destroyed after it: the network keeps a pointer to this
    // presenter.
    UiAdPlaceholders placeholders(runtime);
    network.SetPresenter(&placeholders);
    network.SetScript(Script(1));
    auto ad = LoadOne(AdKind::Interstitial);
    ASSERT_TRUE(ad);
    Hook(*ad);
    ad->Show(nullptr);
    ASSERT_TRUE(placeholders.root());
    // The placeholder objects are created within Show, so they can be found before any frame has
    // run.
    Transform* close = placeholders.root()->transform().Find("InterstitialAd/CloseButton");
    ASSERT_TRUE(close);
    runtime.RunFrame();
    EXPECT_TRUE(close->gameObject().GetComponent<ui::Button>()->Click());
    runtime.RunFrame();
    EXPECT_FALSE(network.showing());
    EXPECT_EQ(events.back(), "closed");
    // Only the ad's own object goes away; the root stays and can still be searched.
    EXPECT_EQ(placeholders.root()->transform().Find("InterstitialAd"), nullptr);
}

}  // namespace
}  // namespace engine
