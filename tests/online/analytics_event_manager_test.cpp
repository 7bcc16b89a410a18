/*
 * Checks what the analytics logger sends: the names, order and values of event parameters, the
 * cutting of long text, session renewal and the lobby timings. Most tests call StartUp first,
 * because events are skipped until the start-up has initialized Firebase. That start-up sends one
 * event of its own, so a test's own events begin at index 1 of the recorded list.
 */
#include "online/analytics/analytics_event_manager.h"

#include "online/analytics/singular_attribution.h"
#include "online/init/game_initialization_manager.h"
#include "tests/online/online_fixture.h"

namespace {

using OutGame::Analytics::AnalyticsEventManager;

class AnalyticsEventManagerTest : public online_testing::OnlineFixture {
  protected:
    AnalyticsEventManager* logger = nullptr;

    // A start-up with only the analytics step, run to its end (it sends "app_open").
    void StartUp() {
        logger = &Add<AnalyticsEventManager>("AnalyticsEventManager");
        engine::GameObject& object = runtime.CreateGameObject("GameInitializationManager");
        // Held inactive so that the Facebook and ads steps are switched off before the manager
        // wakes and begins its work.
        object.SetActive(false);
        auto& manager = object.AddComponent<GameInitializationManager>();
        manager.enableFacebookInit = false;
        manager.enableGoogleAdsInit = false;
        object.SetActive(true);
        Frames(3);
        ASSERT_TRUE(manager.IsFirebaseInitialized());
    }
    // The ordered JSON type keeps members in the order they were added, so comparing these names
    // also checks their order.
    std::vector<std::string> ParamNames(const nlohmann::ordered_json& event) {
        std::vector<std::string> names;
        for (const auto& [name, value] : event["params"].items())
            names.push_back(name);
        return names;
    }
};

TEST_F(AnalyticsEventManagerTest, SessionInitCarriesSixParametersInOrder) {
    StartUp();
    logger->LogSessionInit("uid-1", 0, 0, "");
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    // Three parameters belong to this event, and the last three are common ones: app_open, at
    // index 0, carries just those.
    EXPECT_EQ(ParamNames(events[1]),
              (std::vector<std::string>{"uid", "launch_count_today", "launch_count_total",
                                        "session_id", "app_version", "platform"}));
    EXPECT_TRUE(log.Contains("[Analytics] Logged: session_init (6 params)"));
    EXPECT_EQ(ParamNames(events[0]),
              (std::vector<std::string>{"session_id", "app_version", "platform"}));
    EXPECT_EQ(events[1]["params"]["session_id"].get<std::string>().size(), 16u);
}

TEST_F(AnalyticsEventManagerTest, WithoutAStartUpNothingIsSent) {
    auto& alone = Add<AnalyticsEventManager>("AnalyticsEventManager");
    // Collection is turned on by hand, which shows that this switch alone is not enough: without
    // the start-up the event is still skipped.
    analytics->SetAnalyticsCollectionEnabled(true);
    alone.LogAppOpen();
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[Analytics] Firebase not initialized, skipping event: app_open"));
}

TEST_F(AnalyticsEventManagerTest, ALongDetailIsCutBetweenCharacters) {
    StartUp();
    std::string ascii(500, 'x');
    std::string korean;
    // 250 characters of three bytes make 750 bytes. The limit is 200 characters, so 600 bytes
    // remain; a limit counted in bytes would stop after 66 characters and split the next one.
    for (int i = 0; i < 250; ++i)
        korean += "실";  // three bytes each
    logger->LogLoginFailure("auto", true, "unknown", ascii);
    logger->LogLoginFailure("auto", true, "unknown", korean);
    logger->LogLoginFailure("auto", true, "unknown", "");
    auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1]["params"]["error_detail"], std::string(200, 'x'));
    const std::string cut = events[2]["params"]["error_detail"];
    EXPECT_EQ(cut.size(), 600u);
    EXPECT_EQ(cut, korean.substr(0, 600));
    // An empty detail leaves the parameter out instead of sending empty text.
    EXPECT_FALSE(events[3]["params"].contains("error_detail"));
    // The text has three characters in five bytes. A limit of 3 keeps it whole, and a limit of 2
    // drops the last character with all its bytes.
    EXPECT_EQ(AnalyticsEventManager::CutToCharacters("ab실", 3), "ab실");
    EXPECT_EQ(AnalyticsEventManager::CutToCharacters("ab실", 2), "ab");
}

TEST_F(AnalyticsEventManagerTest, TheSessionRenewsAtThirtyMinutesAwayByTheMonotonicClock) {
    StartUp();
    const std::string first = logger->sessionId();
    clock.Advance(29 * 60);
    runtime.NotifyApplicationPause(true);
    runtime.NotifyApplicationPause(false);
    EXPECT_EQ(logger->sessionId(), first);
    // A wall-clock jump is no time away.
    clock.SetUtc(clock.UtcNow() + std::chrono::hours(5));
    runtime.NotifyApplicationFocus(true);
    EXPECT_EQ(logger->sessionId(), first);
    // One millisecond short of 1800 s, which still keeps the session.
    clock.Advance(30 * 60 - 1e-3);
    runtime.NotifyApplicationFocus(true);
    EXPECT_EQ(logger->sessionId(), first);
    // A further 1800 s pass before this return, and now the id changes.
    clock.Advance(30 * 60);
    runtime.NotifyApplicationFocus(true);
    EXPECT_NE(logger->sessionId(), first);
}

TEST_F(AnalyticsEventManagerTest, EachLobbyMeasuresFromTheTitleScreenToItself) {
    StartUp();
    logger->RecordTitleSceneTime();
    clock.Advance(4);
    // The fresh lobby: stamp, read, log.
    logger->RecordLobbyEnterTime();
    logger->LogLobbyEnter(false, logger->GetTimeTitleToLobbySeconds(),
                          logger->GetFirebaseInitMilliseconds(),
                          logger->GetCloudsaveSyncMilliseconds());
    clock.Advance(6);
    // The title time is not recorded again, so the second lobby reads 4 + 6 = 10 s, not the 6 s
    // since the first lobby.
    logger->RecordLobbyEnterTime();
    logger->LogLobbyEnter(true, logger->GetTimeTitleToLobbySeconds(), std::nullopt, std::nullopt);
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_DOUBLE_EQ(events[1]["params"]["time_title_to_lobby_sec"].get<double>(), 4.0);
    EXPECT_TRUE(events[1]["params"].contains("firebase_init_ms"));
    // No cloud save sync took place, so its time has no value and the parameter is left out. The
    // Firebase time is present because StartUp completed that step.
    EXPECT_FALSE(events[1]["params"].contains("cloudsave_sync_ms"));
    EXPECT_DOUBLE_EQ(events[2]["params"]["time_title_to_lobby_sec"].get<double>(), 10.0);
    // The true passed in is sent as the number 1.
    EXPECT_EQ(events[2]["params"]["is_tutorial_completed"], 1);
}

TEST_F(AnalyticsEventManagerTest, TheAttributionWrappersAreInert) {
    using OutGame::MMP::SingularAttributionManager;
    using OutGame::MMP::SingularEventManager;
    // Initialize answers false even though true is passed, and the state stays uninitialized.
    EXPECT_FALSE(SingularAttributionManager::Initialize(true));
    EXPECT_FALSE(SingularAttributionManager::IsInitialized());
    EXPECT_EQ(SingularAttributionManager::GetDeviceId(), "");
    SingularEventManager::Rate(true, 0);
    // Rate leaves its event name and attributes in static fields, where they can be read back
    // without any service.
    EXPECT_EQ(SingularEventManager::lastEventName, "sng_rate");
    EXPECT_EQ(SingularEventManager::lastAttributes.size(), 1u);
    SingularEventManager::SendCustom("", {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SingularEvent] eventName 이 비어 있어 전송을 건너뜁니다."));
}

}  // namespace
