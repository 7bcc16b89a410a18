/*
 * Checks how the ads manager starts the network, queues callbacks, reacts to a missing manifest or
 * a refused configuration, and stays a single instance. Each test scripts the network first and
 * then makes a manager through the fixture. Passing false as the second argument leaves
 * initialization to the test, which then follows it by advancing time.
 */
#include "online/ads/ads_manager.h"

#include "tests/online/ads/ads_fixture.h"

namespace {

using OutGame::Ads::AdFormat;
using OutGame::Ads::AdPlacement;
using OutGame::Ads::AdsManager;

class AdsManagerTest : public ads_testing::AdsFixture {};

TEST_F(AdsManagerTest, TwoCallsBeforeTheAnswerStartTheNetworkOnceAndBothRunAtTheEnd) {
    // The answer takes 0.5 s, so the check after 0.4 s sees a pending start and the one at 0.6 s
    // sees a finished one.
    Script([](auto& s) { s.initDelaySeconds = 0.5; });
    AdsManager& manager = MakeManager(true, false);
    std::vector<int> order;
    manager.InitializeSdk([&] { order.push_back(1); });
    manager.InitializeSdk([&] { order.push_back(2); });
    EXPECT_TRUE(manager.initializationRequested());
    Seconds(0.4);
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(manager.IsInitialized());
    Seconds(0.2);
    EXPECT_EQ(network.initCalls(), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_FALSE(manager.initializationRequested());
    manager.InitializeSdk([&] { order.push_back(3); });  // after the end: at once
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(network.initCalls(), 1);
    // The request configuration: teen rating, not child-directed; the empty app id warned.
    EXPECT_EQ(network.configuration().maxAdContentRating, "T");
    EXPECT_FALSE(network.configuration().tagForChildDirectedTreatment);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[AdsManager] App ID is empty. Verify AdsManifest settings."));
}

TEST_F(AdsManagerTest, WithoutAManifestItNeverInitializesAndResolvesNothing) {
    AdsManager& manager = MakeManager(false, false);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "[AdsManager] AdsManifest is not assigned. Assign a manifest asset before shipping."));
    bool called = false;
    // Without a manifest the callback is dropped, not kept for later: a full second passes and it
    // has still not run.
    manager.InitializeSdk([&] { called = true; });
    Seconds(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ(network.initCalls(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[AdsManager] InitializeSdk aborted. Manifest is null."));
    EXPECT_EQ(manager.GetAdUnitId(AdPlacement::ShopMcReroll, AdFormat::Rewarded), "");
}

TEST_F(AdsManagerTest, ARefusedConfigurationWarnsAndTheStartGoesOn) {
    Script([](auto& s) { s.configurationFails = true; });
    AdsManager& manager = MakeManager(true, false);
    // A null callback is accepted, so the start can be requested without waiting for its end.
    manager.InitializeSdk(nullptr);
    Frames(2);
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "[AdsManager] Request configuration failed: the request configuration was refused"));
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItselfAndTheFirstResolvesTestUnits) {
    AdsManager& first = MakeManager();
    engine::Ref<engine::GameObject> second(runtime.CreateGameObject("Second"));
    // This object is active, so the manager wakes as it is added. The Ref must read as empty
    // straight afterwards, with no frame in between.
    second->AddComponent<AdsManager>();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsManager::Instance(), &first);
    // The default manifest carries empty ids, so this answer comes from the test unit of the
    // format, as MakeManager turns test ads on.
    EXPECT_EQ(first.GetAdUnitId(AdPlacement::OptionBanner, AdFormat::Banner),
              OutGame::Ads::AdMobTestIds::Banner);
}

}  // namespace
