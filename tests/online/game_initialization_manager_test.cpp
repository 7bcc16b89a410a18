/*
 * Checks the start-up chain, which runs its Firebase, Facebook and ads steps in simulated time and
 * reports through status events, one flag per step and an overall completion flag. Completion
 * means only that the chain has ended: a step that fails or times out leaves its own flag false,
 * and the chain still goes on. Tests build a manager with Make, adjust it before the first frame,
 * then step time to either side of a limit.
 */
#include "online/init/game_initialization_manager.h"

#include "core/data/prefab_library.h"
#include "online/ads/ads_manager.h"
#include "online/analytics/analytics_event_manager.h"
#include "online/init/facebook_manager.h"
#include "tests/online/online_fixture.h"

namespace {

using Status = GameInitializationManager::InitializationStatus;

class GameInitializationManagerTest : public online_testing::OnlineFixture {
  protected:
    // The object is inactive until the switches and the status listener are in place, so no status
    // change is missed. The ads step is off here; tests that need it switch it on after Make
    // returns, which works because the chain needs a frame to run.
    GameInitializationManager& Make(bool firebase, bool facebook) {
        engine::GameObject& object = runtime.CreateGameObject("GameInitializationManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<GameInitializationManager>();
        manager.enableFirebaseInit = firebase;
        manager.enableFacebookInit = facebook;
        manager.enableGoogleAdsInit = false;
        manager.OnStatusChanged.Add([this](Status status) { statuses.push_back(status); });
        object.SetActive(true);
        return manager;
    }
    // Collects the changes of every manager that Make builds in one test, in order.
    std::vector<Status> statuses;
};

// A step that is switched off counts as initialized, so every flag is true, and it raises no
// status of its own: Completed is the only one.
TEST_F(GameInitializationManagerTest, WithEveryStepOffTheChainCompletesInItsFirstFrame) {
    GameInitializationManager& manager = Make(false, false);
    int completions = 0;
    manager.OnInitializationComplete.Add([&] { ++completions; });
    Frames(1);
    EXPECT_TRUE(manager.IsInitializationComplete());
    EXPECT_TRUE(manager.IsCloudServicesInitialized());
    EXPECT_TRUE(manager.IsFirebaseInitialized());
    EXPECT_TRUE(manager.IsFacebookInitialized());
    EXPECT_TRUE(manager.IsGoogleAdsInitialized());
    EXPECT_EQ(statuses, std::vector<Status>{Status::Completed});
    // Extra frames after the end would reveal a completion event raised more than once.
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Logged("[GameInit] TEST_BUILD: Firebase Analytics DebugView disabled"));
}

TEST_F(GameInitializationManagerTest, ASocialSdkThatNeverAnswersTimesOutAndTheChainGoesOn) {
    services.simulatedSocial().SetScript({engine::SimulatedSocialSdk::Outcome::Never, 0, ""});
    // An ads manager already started, so the ads step ends at once.
    auto& ads = Add<OutGame::Ads::AdsManager>("AdsManager");
    ads.CompleteInitialization();
    GameInitializationManager& manager = Make(false, true);
    manager.enableGoogleAdsInit = true;
    // 9.9 s and then 10.1 s bracket the 10 s limit of the Facebook step.
    Seconds(9.9);
    EXPECT_FALSE(manager.IsInitializationComplete());
    Seconds(0.2);
    EXPECT_TRUE(manager.IsInitializationComplete());
    EXPECT_FALSE(manager.IsFacebookInitialized());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[GameInit] Facebook initialization timeout."));
    // The ads status after the Facebook one shows that the timeout ended only its own step.
    EXPECT_EQ(statuses, (std::vector<Status>{Status::InitializingFacebook,
                                             Status::InitializingGoogleAds, Status::Completed}));
}

TEST_F(GameInitializationManagerTest, TheAnalyticsStepSwitchesCollectionOnAndSendsAppOpen) {
    auto& logger = Add<OutGame::Analytics::AnalyticsEventManager>("AnalyticsEventManager");
    GameInitializationManager& manager = Make(true, false);
    // The dependency answer has to arrive and be handled before the flags are read, so a few
    // frames are run.
    Frames(3);
    ASSERT_TRUE(manager.IsFirebaseInitialized());
    EXPECT_TRUE(analytics->analyticsCollectionEnabled());
    EXPECT_TRUE(analytics->crashCollectionEnabled());
    // No sign-in yet: no crash-report user id, and never a hardware id.
    EXPECT_EQ(analytics->crashUserId(), "");
    EXPECT_TRUE(logger.GetFirebaseInitMilliseconds().has_value());
    EXPECT_TRUE(log.Contains("[Analytics] Logged: app_open (3 params)"));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"app_open"});
}

TEST_F(GameInitializationManagerTest, AFailedDependencyCheckLeavesTheFlagFalseWithItsReason) {
    struct Case {
        engine::DependencyCheck answer;
        std::string line;
    };
    const Case cases[] = {
        {{engine::DependencyCheck::Kind::Faulted, {}, ""},
         "[GameInit] Firebase initialization failed: Unknown error"},
        {{engine::DependencyCheck::Kind::Cancelled, {}, ""},
         "[GameInit] Firebase initialization failed: Cancelled"},
        {{engine::DependencyCheck::Kind::Completed, engine::DependencyStatus::UnavailableMissing,
          ""},
         "[GameInit] Firebase initialization failed: Dependency not available: "
         "UnavailableMissing"},
    };
    // The log is not cleared between rounds, but each case expects a different line, so an earlier
    // round cannot satisfy a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        analytics->SetDependencyAnswer(c.answer, 0);
        GameInitializationManager& manager = Make(true, false);
        Frames(3);
        // The chain completes even though its Firebase step failed; callers have to read the
        // step's own flag as well.
        EXPECT_TRUE(manager.IsInitializationComplete());
        EXPECT_FALSE(manager.IsFirebaseInitialized());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
        // Without this, the next round's manager would find a living one and destroy its own
        // object.
        runtime.Destroy(manager.gameObject());
        Frames(1);
    }
}

TEST_F(GameInitializationManagerTest, AShortAnalyticsWaitMissesASlowAnswer) {
    // The answer takes 0.5 s, longer than the chain waits once waitForFirebaseCompletion is off.
    // One second of run time covers both the timeout and the late answer.
    analytics->SetDependencyAnswer({}, 0.5);
    Add<OutGame::Analytics::AnalyticsEventManager>("AnalyticsEventManager");
    GameInitializationManager& manager = Make(true, false);
    manager.waitForFirebaseCompletion = false;
    Seconds(1);
    EXPECT_TRUE(manager.IsInitializationComplete());
    // The late answer switches collection on but does not turn this flag true afterwards, and no
    // event such as app_open is sent.
    EXPECT_FALSE(manager.IsFirebaseInitialized());
    EXPECT_TRUE(analytics->analyticsCollectionEnabled());  // the late answer still switched it on
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[GameInit] Firebase initialization timeout."));
    EXPECT_TRUE(Events().empty());
}

TEST_F(GameInitializationManagerTest, WaitingForAnalyticsGoesFrameByFrame) {
    analytics->SetDependencyAnswer({}, 0.3);
    GameInitializationManager& manager = Make(true, false);
    Frames(1);
    engine::Task<bool> wait = manager.WaitForFirebaseInitialization(2);
    // The answer is due after 0.3 s and only one frame has run, so the task must still be open
    // here.
    EXPECT_FALSE(wait.IsDone());  // the caller goes on; nothing sleeps
    Seconds(1);
    ASSERT_TRUE(wait.IsDone());
    EXPECT_TRUE(wait.Get());
    // With the flag already set, even a limit of zero gives true, since the flag counts before the
    // limit does.
    EXPECT_TRUE(manager.WaitForFirebaseInitialization(0).Get());  // set: true at once
}

TEST_F(GameInitializationManagerTest, ASecondManagerDestroysItsOwnObject) {
    GameInitializationManager& first = Make(false, false);
    // The reference from Make points to an object that is already destroyed, so it is only wrapped
    // in a Ref, which then tests false. No frame is needed: the second manager gives way during
    // its own activation.
    engine::Ref<GameInitializationManager> second(&Make(false, false));
    EXPECT_FALSE(second);
    EXPECT_EQ(GameInitializationManager::Instance(), &first);
}

TEST_F(GameInitializationManagerTest, TheAdsStepMakesTheManagerFromItsTemplateAndWaitsForIt) {
    OutGame::Ads::AdsManifest manifest = OutGame::Ads::AdsManifest::CreateDefaultRuntimeManifest();
    // The template captures the manifest by reference and hands out its address, so the manifest
    // must outlive the manager made from it. As a local declared first, it lasts to the end of the
    // test.
    PrefabLibrary::Current().Add(engine::ObjectTemplate("AdsManager", [&](engine::GameObject& o) {
        auto& ads = o.AddComponent<OutGame::Ads::AdsManager>();
        ads.manifest = &manifest;
        ads.useTestAds = true;
    }));
    GameInitializationManager& manager = Make(false, false);
    manager.enableGoogleAdsInit = true;
    manager.adsManagerPrefab = "AdsManager";
    // Two frames, about 0.03 s, are enough for the manager to be made but not for the network's
    // answer.
    Frames(2);
    ASSERT_TRUE(OutGame::Ads::AdsManager::Instance());
    EXPECT_FALSE(manager.IsInitializationComplete());  // the network answers after 0.1 s
    Seconds(0.3);
    EXPECT_TRUE(manager.IsInitializationComplete());
    EXPECT_TRUE(manager.IsGoogleAdsInitialized());
    EXPECT_EQ(statuses, (std::vector<Status>{Status::InitializingGoogleAds, Status::Completed}));
}

// The manager cannot start its SDK without a manifest and never reports ready, so the step runs
// into its limit of 5 s, bracketed here by 4.9 s and 5.1 s.
TEST_F(GameInitializationManagerTest, AnAdsManagerWithoutAManifestTimesTheStepOut) {
    GameInitializationManager& manager = Make(false, false);
    manager.enableGoogleAdsInit = true;
    Seconds(4.9);
    EXPECT_FALSE(manager.IsInitializationComplete());
    Seconds(0.2);
    EXPECT_TRUE(manager.IsInitializationComplete());
    EXPECT_FALSE(manager.IsGoogleAdsInitialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[AdsManager] InitializeSdk aborted. Manifest is null."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[GameInit] Google Ads initialization timeout or failed."));
}

// A template name that cannot be found ends the step within the first frame instead of using up
// the 5 s wait. The chain still completes, with the ads flag false.
TEST_F(GameInitializationManagerTest, AMissingAdsTemplateFailsTheStepAtOnce) {
    GameInitializationManager& manager = Make(false, false);
    manager.enableGoogleAdsInit = true;
    manager.adsManagerPrefab = "NoSuchTemplate";
    Frames(1);
    EXPECT_TRUE(manager.IsInitializationComplete());
    EXPECT_FALSE(manager.IsGoogleAdsInitialized());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "[GameInit] Failed to ensure AdsManager: no template named 'NoSuchTemplate'"));
}

}  // namespace
