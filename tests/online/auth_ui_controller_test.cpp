/*
 * Drives the login screen and the auth manager together through simulated time, with sign-in
 * answers queued in advance. Each test calls Launch, which rebuilds both objects and points the
 * fixture's pointers at the new ones, then steps frames and reads the two text widgets, the
 * buttons and the log. Because time moves only when a test asks for frames or seconds, a delay is
 * pinned by checking just before and just after it ends. Pointers saved from one Launch must not
 * be used after the next, since the old objects are destroyed.
 */
#include "online/auth/auth_ui_controller.h"

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "online/analytics/analytics_event_manager.h"
#include "online/init/game_initialization_manager.h"
#include "tests/online/online_fixture.h"

namespace {

using namespace OutGame::Auth;
using engine::SignInAnswer;

class AuthUiControllerTest : public online_testing::OnlineFixture {
  protected:
    AuthManager* auth = nullptr;
    AuthUiController* screen = nullptr;
    engine::ui::Text* status = nullptr;
    engine::ui::Text* progress = nullptr;
    engine::ui::Button* guest = nullptr;
    engine::ui::Button* logout = nullptr;

    void SetUp() override {
        OnlineFixture::SetUp();
        runtime.RegisterScene("1.Game", engine::SceneBuilder([](engine::Scene&) {}));
    }

    // One launch of the start scene: the start-up (analytics only), the logger, a fresh auth
    // manager and the login screen. `script` runs before the screen starts its sign-in.
    void Launch(const std::string& nextScene = "1.Game") {
        // The old objects have to go before new ones are made: a second GameInitializationManager
        // destroys its own object while the first is still alive.
        if (auto* old = AuthManager::TryGetInstance()) runtime.Destroy(old->gameObject());
        if (auto* old = GameInitializationManager::Instance()) runtime.Destroy(old->gameObject());
        if (screen) runtime.Destroy(screen->gameObject());
        Frames(1);
        // The logger is made once and survives later launches in the same test, unlike the objects
        // destroyed above.
        if (!OutGame::Analytics::AnalyticsEventManager::HasInstance())
            Add<OutGame::Analytics::AnalyticsEventManager>("AnalyticsEventManager");
        engine::GameObject& init = runtime.CreateGameObject("GameInitializationManager");
        // The object stays inactive while the component is added and its switches are set, so the
        // start-up never runs with the default switches.
        init.SetActive(false);
        auto& startUp = init.AddComponent<GameInitializationManager>();
        startUp.enableFacebookInit = false;
        startUp.enableGoogleAdsInit = false;
        init.SetActive(true);
        auth = &Add<AuthManager>("AuthManager");

        engine::GameObject& root = runtime.CreateGameObject("LoginCanvas");
        // Same pattern as above: the children and their paths must be in place before activation,
        // as the screen is given its widgets by child name, not by pointer.
        root.SetActive(false);
        status = &runtime.CreateGameObject("Status", &root).AddComponent<engine::ui::Text>();
        progress = &runtime.CreateGameObject("Progress", &root).AddComponent<engine::ui::Text>();
        guest = &runtime.CreateGameObject("Guest", &root).AddComponent<engine::ui::Button>();
        logout = &runtime.CreateGameObject("Logout", &root).AddComponent<engine::ui::Button>();
        screen = &root.AddComponent<AuthUiController>();
        screen->paths.statusText = "Status";
        screen->paths.loginProcessText = "Progress";
        screen->paths.guestButton = "Guest";
        screen->paths.logoutButton = "Logout";
        screen->nextSceneName = nextScene;
        root.SetActive(true);
    }

    // Every status line the screen showed, in order.
    std::vector<std::string> Statuses() const {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the message, and substr(10) drops the
        // ten characters of the prefix. Launch does not clear the log, so after two launches the
        // list covers both.
        for (const auto& entry : log.Entries())
            if (entry.message.rfind("[Auth UI] ", 0) == 0) out.push_back(entry.message.substr(10));
        return out;
    }
    // Frames until the status line reads `text` (at most 10 s); whether it came.
    bool UntilStatusIs(const std::string& text) {
        // The text is tested before each step, so a status that is already showing costs no frame.
        // 640 frames of 1/64 s make the 10 s.
        for (int i = 0; i < 640 && status->text() != text; ++i)
            Frames(1);
        return status->text() == text;
    }
    // Frames until the progress text changes; the frames waited.
    int UntilProgressChanges(int limit = 200) {
        // A result of -1 means the text stayed the same for the whole limit; the default of 200
        // frames is a little over 3 s.
        const std::string before = progress->text();
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (progress->text() != before) return i;
        }
        return -1;
    }
};

TEST_F(AuthUiControllerTest, TheAutomaticSignInShowsItsTextsThenWipesIntoTheGameOnce) {
    Launch();
    // No frame has run since the activation at the end of Launch, so this is the screen's resting
    // state before the automatic sign-in begins.
    EXPECT_EQ(status->text(), "Ready");
    EXPECT_TRUE(guest->interactable);
    ASSERT_TRUE(UntilStatusIs("자동 로그인 완료"));
    EXPECT_EQ(Statuses(),
              (std::vector<std::string>{"Ready", "초기화 중...", "자동 로그인 준비 중...",
                                        "준비 완료", "자동 로그인 완료"}));
    EXPECT_EQ(progress->text(), "자동 로그인 성공!");
    // Locked for good after a success.
    EXPECT_FALSE(guest->interactable);
    EXPECT_FALSE(logout->interactable);
    EXPECT_FALSE(guest->Click());

    // Together with the next step this places the scene change between 0.75 s and 0.85 s after the
    // success text.
    Seconds(0.75);
    EXPECT_FALSE(auth->sceneChangeStarted());
    Seconds(0.1);
    EXPECT_TRUE(auth->sceneChangeStarted());
    EXPECT_EQ(runtime.activeScene().name(), "1.Game");
    // The manager would log this line on a second request, so its absence shows the screen asked
    // for the change only once.
    EXPECT_FALSE(log.Contains("The scene change has already started"));
}

TEST_F(AuthUiControllerTest, TheDotsStepEveryIntervalOfGameTimeAndCycleAfterThree) {
    // The answer is held back for 3 s so that the indicator keeps running: five steps of at most
    // 20 frames take about 1.6 s.
    services.scriptedSignIn().QueueNext("Guest", {{SignInAnswer::Kind::Success, ""}, 3.0});
    Launch();
    ASSERT_TRUE(UntilStatusIs("자동 로그인 준비 중..."));
    ASSERT_EQ(progress->text(), "초기화 중");
    std::vector<std::string> shown;
    std::vector<int> waits;
    for (int i = 0; i < 5; ++i) {
        waits.push_back(UntilProgressChanges());
        shown.push_back(progress->text());
    }
    // The text starts bare and its first step already shows two dots. A single dot appears only
    // when the cycle wraps after three.
    EXPECT_EQ(shown, (std::vector<std::string>{"초기화 중..", "초기화 중...", "초기화 중.",
                                               "초기화 중..", "초기화 중..."}));
    // 0.3 s is 19.2 frames of 1/64 s: each step lands on the first frame past it.
    for (int wait : waits) {
        EXPECT_GE(wait, 19);
        EXPECT_LE(wait, 20);
    }
    // An empty indicator text from the manager falls back to the screen's own.
    screen->HandleStarted(false, "");
    EXPECT_EQ(progress->text(), "인증 중");
    EXPECT_EQ(status->text(), "로그인 진행 중...");
    // The text before HandleStarted ended in three dots, so a continued cycle would now show one.
    // Two dots prove that a new start also restarts the count.
    UntilProgressChanges();
    EXPECT_EQ(progress->text(), "인증 중..");
}

TEST_F(AuthUiControllerTest, AFailureShowsAsItCameThenTheButtonsSignInByHand) {
    // The markup is there to show that the status line repeats the reason character for character,
    // tags included.
    const std::string message = "<color=red>Network</color> down";
    services.scriptedSignIn().QueueNext("Guest", {{SignInAnswer::Kind::Failure, message}, 0});
    Launch();
    ASSERT_TRUE(UntilStatusIs("자동 로그인 실패: " + message));
    EXPECT_EQ(progress->text(), "자동 로그인 실패");
    EXPECT_TRUE(guest->interactable);  // the manager unlocks at once
    // The failure text holds for a pause that ends between 1.1 s and 1.25 s. Only then do both
    // texts reset, although the buttons work from the start of the pause.
    Seconds(1.1);
    EXPECT_EQ(status->text(), "자동 로그인 실패: " + message);
    Seconds(0.15);
    EXPECT_EQ(status->text(), "Ready");
    EXPECT_EQ(progress->text(), "");
    EXPECT_TRUE(guest->interactable);

    ASSERT_TRUE(logout->Click());
    EXPECT_EQ(status->text(), "Logged out");
    // The queued failure was used up by the automatic attempt, so this sign-in succeeds. No
    // earlier one has, hence the sign-up text here and not the sign-in text that the stored-record
    // test expects.
    ASSERT_TRUE(guest->Click());
    ASSERT_TRUE(UntilStatusIs("가입 성공!"));
    EXPECT_EQ(progress->text(), "로그인 성공!");
    Seconds(0.85);
    EXPECT_EQ(runtime.activeScene().name(), "1.Game");
}

TEST_F(AuthUiControllerTest, AManualSignInAfterAFailedAutomaticOneOnAStoredRecordEndsSignedIn) {
    Launch();
    ASSERT_TRUE(UntilStatusIs("자동 로그인 완료"));
    Launch("");  // a folder with a stored record
    // Queuing after Launch is still in time, because the automatic sign-in needs frames to run and
    // none has passed since the activation. The same holds for the preference cleared below.
    services.scriptedSignIn().QueueNext("Guest",
                                        {{SignInAnswer::Kind::Failure, "Network down"}, 0});
    engine::Application::preferences().SetString("local_user_id", "");  // the restore fails
    ASSERT_TRUE(UntilStatusIs("자동 로그인 실패: Network down"));
    // Pressed during the failure's pause: the pause must not reset the newer sign-in.
    ASSERT_TRUE(guest->Click());
    ASSERT_TRUE(UntilStatusIs("로그인 성공!"));
    EXPECT_EQ(progress->text(), "로그인 성공!");
    // 1.5 s outlasts both the failure pause, over by 1.25 s, and the scene delay, over by 0.85 s,
    // so a late reset or an unwanted scene change would show here.
    Seconds(1.5);
    EXPECT_EQ(status->text(), "로그인 성공!");
    EXPECT_EQ(progress->text(), "로그인 성공!");
    EXPECT_FALSE(guest->interactable);
    // No scene name: the screen stays.
    EXPECT_NE(runtime.activeScene().name(), "1.Game");
    EXPECT_FALSE(auth->sceneChangeStarted());

    // A click that reaches the manager after the success is refused.
    const size_t shown = Statuses().size();
    // Calls the manager directly because the locked button would swallow the click. The refusal
    // comes back in an already finished task, without a frame, and must not touch the screen's
    // texts.
    engine::Task<bool> late = auth->ManualSignInAsync(AuthProviderType::Guest, std::nullopt);
    ASSERT_TRUE(late.IsDone());
    EXPECT_FALSE(late.Get());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[AuthManager] Manual sign-in refused: already signed in."));
    EXPECT_EQ(Statuses().size(), shown);
    EXPECT_EQ(status->text(), "로그인 성공!");
}

}  // namespace
