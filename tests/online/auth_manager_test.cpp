#include "online/auth/auth_manager.h"

#include <regex>

#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/time.h"
#include "online/analytics/analytics_event_manager.h"
#include "online/auth/auth_runtime_context.h"
#include "online/init/game_initialization_manager.h"
#include "tests/online/online_fixture.h"

namespace {

using namespace OutGame::Auth;
using engine::SignInAnswer;

class AuthManagerTest : public online_testing::OnlineFixture {
  protected:
    // Points to the manager of the latest launch. Launch destroys the previous one, so a copy kept
    // from before would dangle.
    AuthManager* auth = nullptr;
    std::vector<std::string> notices;  // every event of the manager, in order

    // One launch: the start-up (analytics only), the logger and a fresh auth manager.
    void Launch() {
        // Both managers of the previous launch go first, and the frame after them lets the
        // destruction finish before their successors are made.
        if (auto* old = AuthManager::TryGetInstance()) runtime.Destroy(old->gameObject());
        if (auto* old = GameInitializationManager::Instance()) runtime.Destroy(old->gameObject());
        Frames(1);
        // The logger is made once and kept, so later launches report through the same one.
        if (!OutGame::Analytics::AnalyticsEventManager::HasInstance())
            Add<OutGame::Analytics::AnalyticsEventManager>("AnalyticsEventManager");
        engine::GameObject& object = runtime.CreateGameObject("GameInitializationManager");
        // Inactive until the two steps are switched off, since the start-up reads these settings
        // once it is awake.
        object.SetActive(false);
        auto& startUp = object.AddComponent<GameInitializationManager>();
        startUp.enableFacebookInit = false;
        startUp.enableGoogleAdsInit = false;
        object.SetActive(true);
        auth = &Add<AuthManager>("AuthManager");
        // Notices restart with each launch, unlike the analytics events, which keep adding up
        // across launches.
        notices.clear();
        auth->OnInteractableChanged.Add(
            [this](bool on) { notices.push_back(on ? "unlock" : "lock"); });
        auth->OnStatusChanged.Add(
            [this](const std::string& s) { notices.push_back("status " + s); });
        auth->OnSignInStarted.Add([this](bool isAuto, const std::string& text) {
            notices.push_back(std::string(isAuto ? "started auto " : "started manual ") + text);
        });
        auth->OnSignInSucceeded.Add([this](const AuthSuccessPayload& payload, bool) {
            notices.push_back(payload.IsNew ? "succeeded new" : "succeeded");
        });
        auth->OnSignInFailed.Add(
            [this](const std::string& message, bool) { notices.push_back("failed " + message); });
    }
    // Runs at most 64 * 20 = 1280 frames. A task still unfinished then gives false, just like a
    // failed sign-in, so a false alone doesn't tell the two apart.
    bool RunUntilDone(const engine::Task<bool>& task) {
        for (int i = 0; i < 64 * 20 && !task.IsDone(); ++i)
            Frames(1);
        return task.IsDone() && task.Get();
    }
    std::string LocalId() { return engine::Application::preferences().GetString("local_user_id"); }
    // Gives the parameters of each event with this name as JSON text, oldest first, so back() is
    // the latest one.
    std::vector<std::string> LoginEvents(const char* name) {
        std::vector<std::string> out;
        for (const auto& event : Events())
            if (event["name"] == name) out.push_back(event["params"].dump());
        return out;
    }
};

TEST_F(AuthManagerTest, AFreshFolderSignsInAsAGuestWithANewRandomLocalId) {
    Launch();
    ASSERT_TRUE(RunUntilDone(auth->TryAutoSignInAsync()));
    const std::string id = LocalId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
    EXPECT_TRUE(log.Contains("[AuthService] TEST_BUILD: Local login successful. UserId=" + id));
    // The lock comes before anything else and no unlock follows a success, so a second press can't
    // start another sign-in.
    EXPECT_EQ(notices,
              (std::vector<std::string>{"lock", "status 초기화 중...", "started auto 초기화 중",
                                        "status 준비 완료", "succeeded new"}));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"app_open", "login", "session_init"}));
    auto logins = Events();
    EXPECT_EQ(logins[1]["params"]["method"], "auto");
    EXPECT_EQ(logins[1]["params"]["is_new_user"], 1);
    EXPECT_EQ(logins[1]["params"]["uid"], id);
    AuthRuntimeContext* context = nullptr;
    ASSERT_TRUE(AuthRuntimeContext::TryGetExisting(context));
    // The runtime context, the login event and the crash user id must all carry the same id as the
    // preferences.
    EXPECT_EQ(context->CurrentAuth->ProviderUserId, id);
    EXPECT_EQ(analytics->crashUserId(), id);
    // A second folder gets another id.
    engine::testing::TempFolder other;
    // Points the preferences at another, empty folder, where no id has been stored.
    engine::Application::Configure(other.Path());
    EXPECT_EQ(LocalId(), "");
}

TEST_F(AuthManagerTest, TheNextLaunchRestoresTheSessionWithItsProvider) {
    Launch();
    // The manual sign-in leaves a cached record with its provider and user id. The second Launch
    // brings a new manager that knows the user only through that record.
    ASSERT_TRUE(RunUntilDone(auth->ManualSignInAsync(AuthProviderType::Google, std::nullopt)));
    const std::string id = LocalId();
    Launch();
    ASSERT_TRUE(RunUntilDone(auth->TryAutoSignInAsync()));
    EXPECT_TRUE(log.Contains("[AuthManager] 자동 로그인 시도: Provider=Google, DebugId="));
    EXPECT_TRUE(log.Contains("[AuthService] TEST_BUILD: Session restored. UserId=" + id));
    EXPECT_FALSE(log.ContainsSubstring("Session restore failed"));
    EXPECT_EQ(notices, (std::vector<std::string>{"lock", "status 자동 로그인 준비 중...",
                                                 "started auto 자동 로그인 중",
                                                 "status 자동 로그인 완료", "succeeded"}));
    AuthRuntimeContext* context = nullptr;
    ASSERT_TRUE(AuthRuntimeContext::TryGetExisting(context));
    EXPECT_EQ(context->CurrentAuth->Provider, AuthProviderType::Google);
    EXPECT_EQ(context->CurrentRecord->provider, "google");
    // The whole text is compared, which fixes the order of the parameters as well. The session id
    // is random, so it is taken from the last event, and is_new_user is 0 because this id has
    // signed in before.
    EXPECT_EQ(LoginEvents("login").back(),
              R"({"method":"auto","is_new_user":0,"uid":")" + id + R"(","session_id":")" +
                  Events().back()["params"]["session_id"].get<std::string>() +
                  R"(","app_version":")" + engine::Application::version() + R"(","platform":")" +
                  engine::Application::platformName() + R"("})");
    // Both launches are in the list. A login_attempt appears for the manual sign-in and for the
    // restored one, whereas the first guest sign-in on a fresh folder sends none.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"app_open", "login_attempt", "login", "session_init",
                                        "app_open", "login_attempt", "login", "session_init"}));
}

TEST_F(AuthManagerTest, AnOlderCacheWithoutTheUserIdFallsBackToAGuestSignIn) {
    // Both preferences are written before Launch, so the new manager finds them as if an earlier
    // run had left them.
    engine::Application::preferences().SetString("local_user_id",
                                                 "0123456789abcdef0123456789abcdef");
    engine::Application::preferences().SetString(
        "player_auth_cache", R"({"provider":"Apple","debugId":"","lastLoginUtc":""})");
    Launch();
    ASSERT_TRUE(RunUntilDone(auth->TryAutoSignInAsync()));
    EXPECT_TRUE(
        log.Contains("[AuthService] TEST_BUILD: User ID mismatch (cached: , local: "
                     "0123456789abcdef0123456789abcdef), cannot restore session"));
    EXPECT_TRUE(
        log.Contains("[AuthManager] TEST_BUILD: Session restore failed, performing local login"));
    EXPECT_EQ(LocalId(), "0123456789abcdef0123456789abcdef");
}

TEST_F(AuthManagerTest, OneSignInAtATime) {
    Launch();
    // A delay of 0.5 s keeps the first sign-in open while the second is requested.
    services.scriptedSignIn().QueueNext("Guest", {{SignInAnswer::Kind::Success, ""}, 0.5});
    engine::Task<bool> first = auth->ManualSignInAsync(AuthProviderType::Guest, std::nullopt);
    engine::Task<bool> second = auth->TryAutoSignInAsync();
    // No frame has run since the request, so the refusal must come at once, as a finished task
    // that holds false.
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Get());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[AuthManager] Automatic sign-in refused: another sign-in is still "
                             "running."));
    EXPECT_TRUE(RunUntilDone(first));
    // The rule also holds after a success: a signed-in user is refused, and the call count of 0
    // for Google shows that the provider was not asked.
    engine::Task<bool> after = auth->ManualSignInAsync(AuthProviderType::Google, std::nullopt);
    ASSERT_TRUE(after.IsDone());
    EXPECT_FALSE(after.Get());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[AuthManager] Manual sign-in refused: already signed in."));
    EXPECT_EQ(services.scriptedSignIn().calls("Guest"), 1);
    EXPECT_EQ(services.scriptedSignIn().calls("Google"), 0);
    // The buttons stay locked after the success.
    EXPECT_EQ(notices.back(), "succeeded new");
}

TEST_F(AuthManagerTest, AManualGuestSignInAfterAFailedAutomaticOneSucceeds) {
    Launch();
    // A first launch that signs in, so that the next one finds a cached record and tries to
    // restore it.
    ASSERT_TRUE(RunUntilDone(auth->ManualSignInAsync(AuthProviderType::Guest, std::nullopt)));
    Launch();  // a folder with a stored record
    // The queued answer serves one call. The automatic sign-in uses it up, so the manual one
    // afterwards gets the default answer, a success.
    services.scriptedSignIn().QueueNext("Guest",
                                        {{SignInAnswer::Kind::Failure, "Network down"}, 0});
    // With the local id emptied, the cached user no longer matches. The automatic sign-in then
    // falls back to the guest provider, where the queued failure is waiting.
    engine::Application::preferences().SetString("local_user_id", "");  // the restore fails
    engine::Task<bool> automatic = auth->TryAutoSignInAsync();
    EXPECT_FALSE(RunUntilDone(automatic));
    // A failure unlocks the buttons again, which is what makes the manual attempt possible.
    EXPECT_EQ(notices.back(), "unlock");
    EXPECT_TRUE(RunUntilDone(auth->ManualSignInAsync(AuthProviderType::Guest, std::nullopt)));
    // The status comes just before the success notice, which is the last one, hence the second
    // from the end.
    EXPECT_EQ(notices[notices.size() - 2], "status 로그인 성공!");
    auto failures = LoginEvents("login_failure");
    ASSERT_EQ(failures.size(), 1u);
    // The analytics reason is derived from the provider's message, and the message itself goes
    // along unchanged as the detail.
    EXPECT_NE(failures[0].find(R"("error_reason":"network_error","error_detail":"Network down")"),
              std::string::npos);
}

TEST_F(AuthManagerTest, ManualFailuresAndCancellation) {
    struct Case {
        SignInAnswer answer;
        // The last notices expected, in order; whatever came before them is not compared.
        std::vector<std::string> tail;
        const char* reason;  // null: no failure event
    };
    // The reason follows a word in the message: "Request Timeout" gives network_timeout, "Network
    // unreachable" gives network_error, and "bad token" matches neither and gives unknown. A
    // cancellation sends no failure event, returns the status to Ready and ends with two unlock
    // notices.
    const Case cases[] = {
        {{SignInAnswer::Kind::Failure, "Request Timeout"},
         {"status 로그인 실패", "failed Request Timeout", "unlock"},
         "network_timeout"},
        {{SignInAnswer::Kind::Failure, "Network unreachable"},
         {"status 로그인 실패", "failed Network unreachable", "unlock"},
         "network_error"},
        {{SignInAnswer::Kind::Failure, "bad token"},
         {"status 로그인 실패", "failed bad token", "unlock"},
         "unknown"},
        {{SignInAnswer::Kind::Cancelled, ""}, {"status Ready", "unlock", "unlock"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.message);
        // Each case needs its own launch, so that the notices start empty and no earlier attempt
        // affects the manager.
        Launch();
        // Events of earlier cases are still in the list, so the check below looks for one more
        // than this count.
        const size_t failuresBefore = LoginEvents("login_failure").size();
        services.scriptedSignIn().QueueNext("Apple", {c.answer, 0});
        EXPECT_FALSE(RunUntilDone(auth->ManualSignInAsync(AuthProviderType::Apple, std::nullopt)));
        ASSERT_GE(notices.size(), c.tail.size());
        // Takes as many notices from the end as the case lists; the size check above keeps the
        // start of this range inside the vector.
        EXPECT_EQ(std::vector<std::string>(notices.end() - static_cast<long>(c.tail.size()),
                                           notices.end()),
                  c.tail);
        auto failures = LoginEvents("login_failure");
        if (c.reason) {
            ASSERT_EQ(failures.size(), failuresBefore + 1);
            EXPECT_NE(failures.back().find(std::string("\"error_reason\":\"") + c.reason + "\""),
                      std::string::npos);
            // A manual sign-in is recorded with the provider's name in lower case and is_auto as
            // 0.
            EXPECT_NE(failures.back().find(R"("method":"apple","is_auto":0)"), std::string::npos);
        } else {
            EXPECT_EQ(failures.size(), failuresBefore);
        }
    }
}

TEST_F(AuthManagerTest, TheDebugProviderIsOnlyForDeveloperBuilds) {
    Launch();
    engine::Task<bool> debug = auth->ManualSignInAsync(AuthProviderType::Debug, "dev-1");
    // The constant depends on the build, so one run covers one of the two branches. Where Debug is
    // not allowed, the sign-in must fail with the fixed message before the provider is called.
    if (!AuthManager::kDebugProviderAllowed) {
        EXPECT_FALSE(RunUntilDone(debug));
        EXPECT_EQ(notices[notices.size() - 2],
                  std::string("failed ") + AuthManager::kDebugRefusedMessage);
        EXPECT_EQ(services.scriptedSignIn().calls("Debug"), 0);
        // A cached Debug sign-in counts as none here, though the store reads it back as Debug.
        engine::Application::preferences().SetString(
            "player_auth_cache", R"({"provider":"Debug","debugId":"dev-1","lastLoginUtc":""})");
        Launch();
        // Reading the record and acting on it are separate: the store still returns the Debug
        // provider and its id, and it is the automatic sign-in that passes over them and logs in
        // locally.
        ASSERT_TRUE(auth->playerData()->CachedAuth().has_value());
        EXPECT_EQ(auth->playerData()->CachedAuth()->Provider, AuthProviderType::Debug);
        EXPECT_EQ(auth->playerData()->CachedAuth()->DebugId, "dev-1");
        ASSERT_TRUE(RunUntilDone(auth->TryAutoSignInAsync()));
        EXPECT_TRUE(
            log.Contains("[AuthManager] TEST_BUILD: No cached auth, performing local auto "
                         "login"));
    } else {
        EXPECT_TRUE(RunUntilDone(debug));
    }
}

TEST_F(AuthManagerTest, SignInOpensSavingAndSignOutClearsTheCache) {
    // The save manager exists before the sign-in, so the change from uninitialized to initialized
    // can be tied to the sign-in alone.
    auto& save = Add<SaveLoadDataManager>("save");
    Launch();
    EXPECT_FALSE(save.IsInitialized());
    ASSERT_TRUE(RunUntilDone(auth->TryAutoSignInAsync()));
    EXPECT_TRUE(save.IsInitialized());
    EXPECT_TRUE(engine::Application::preferences().HasKey("player_auth_cache"));
    const std::string id = LocalId();
    // Signing out removes the cached sign-in but leaves the local user id, so the same guest
    // returns on the next launch.
    auth->SignOut();
    EXPECT_EQ(notices.back(), "status Logged out");
    EXPECT_FALSE(engine::Application::preferences().HasKey("player_auth_cache"));
    EXPECT_EQ(LocalId(), id);
    Launch();
    ASSERT_TRUE(RunUntilDone(auth->TryAutoSignInAsync()));
    // The second notice is the status for a launch without a cached record; a restored session
    // would show the automatic sign-in text instead.
    EXPECT_EQ(notices[1], "status 초기화 중...");
    EXPECT_EQ(LocalId(), id);
}

TEST_F(AuthManagerTest, AStartUpThatNeverCompletesIsWaitedForTenSecondsOfUnscaledTime) {
    // The social network never answers, so that start-up step can end only by its own time limit.
    services.simulatedSocial().SetScript({engine::SimulatedSocialSdk::Outcome::Never, 0, ""});
    Launch();
    GameInitializationManager::Instance()->enableFacebookInit = true;  // before its Start
    // At half speed the 10 s limit of the social step lasts 20 s of unscaled time. The auth
    // manager's own wait, which is unscaled, therefore runs out first, and the test sees that
    // limit and not the other.
    engine::Time::SetTimeScale(0.5f);  // the 10 s of the social step count scaled time
    engine::Task<bool> signIn = auth->TryAutoSignInAsync();
    // Just under the shortest possible wait of 100 * 0.1 = 10 s, so the sign-in must still be
    // waiting.
    Seconds(9.9);
    EXPECT_FALSE(signIn.IsDone());
    // 100 polls of 0.1 s each, every one ending on the first frame past its 0.1 s.
    Seconds(1.2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[AuthManager] Initialization timeout, proceeding anyway."));
    EXPECT_TRUE(RunUntilDone(signIn));
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

// A wipe stand-in that records how the scene change asks for it.
class RecordedWipes : public engine::Component, public ITransitionCanvasManager {
  public:
    // One recorded request with its arguments; the two callbacks are not kept.
    struct SceneCall {
        TransitionType type;
        std::string scene;
        float hold;
        bool flip;
        bool keepCovered;
    };
    std::vector<SceneCall> sceneCalls;
    int plainWipes = 0;

    // Counted so that the test can show the scene change doesn't use this simpler wipe. The
    // callback is not run.
    void TransitionOnly(std::function<void()>, float, TransitionType, bool) override {
        ++plainWipes;
    }
    void Uncover(TransitionType, bool, std::function<void()>) override {}
    // Records the request and does nothing else: no scene is loaded and neither callback runs, so
    // the change stays under way for the rest of the test.
    void TransitionToScene(TransitionType type, const std::string& scene, float hold, bool flip,
                           std::function<void()>, std::function<void()>,
                           bool keepCovered) override {
        sceneCalls.push_back({type, scene, hold, flip, keepCovered});
    }
    void ShowResultWithTransition(std::function<void()>, std::function<void()>,
                                  std::function<void()>) override {}
    void HideResultWithTransition(std::function<void()>, std::function<void()>) override {}
};

TEST_F(AuthManagerTest, TheSceneChangeHoldsTheCoverAndLeavesItForTheGameScene) {
    Launch();
    auto& wipes = Add<RecordedWipes>("TransitionCanvas");
    GameServices::Current().Provide<ITransitionCanvasManager>(wipes, wipes);
    auth->GoToGameSceneWithTransition();
    // The second call comes while the first change is still open. It must add no request, just the
    // warning checked at the end.
    auth->GoToGameSceneWithTransition();
    ASSERT_EQ(wipes.sceneCalls.size(), 1u);
    const RecordedWipes::SceneCall& call = wipes.sceneCalls[0];
    EXPECT_EQ(call.type, TransitionType::Circle);
    EXPECT_EQ(call.scene, "1.Game");
    EXPECT_FLOAT_EQ(call.hold, 0.6f);
    EXPECT_TRUE(call.flip);
    // The cover stays closed after the load, which leaves it to the game scene to open it.
    EXPECT_TRUE(call.keepCovered);
    EXPECT_EQ(wipes.plainWipes, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[AuthManager] The scene change has already started."));
}

}  // namespace
