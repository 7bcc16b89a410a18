/*
 * Follows a local push from sending to its banner, its click or its wait in the background. The
 * push component and the banner UI sit on one root object, and a notification reaches them a frame
 * or more after Send. While the window has focus it shows as a banner whose click passes the link
 * on; without focus no banner appears and the link is held until focus returns.
 */
#include "online/init/push_banner.h"

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "online/init/fcm_manager.h"
#include "tests/online/online_fixture.h"

namespace {

class PushBannerTest : public online_testing::OnlineFixture {
  protected:
    FCMManager* push = nullptr;
    PushBannerUI* bannerUi = nullptr;
    engine::GameObject* banner = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* body = nullptr;
    engine::ui::Button* button = nullptr;

    void SetUp() override {
        OnlineFixture::SetUp();
        engine::GameObject& root = runtime.CreateGameObject("FCMManager");
        // Off while the tree is built, so that both components wake with the banner, its button
        // and its texts in place.
        root.SetActive(false);
        push = &root.AddComponent<FCMManager>();
        banner = &runtime.CreateGameObject("Banner", &root);
        button = &banner->AddComponent<engine::ui::Button>();
        title = &runtime.CreateGameObject("Title", banner).AddComponent<engine::ui::Text>();
        body = &runtime.CreateGameObject("Body", banner).AddComponent<engine::ui::Text>();
        bannerUi = &root.AddComponent<PushBannerUI>();
        root.SetActive(true);
        Frames(1);
    }
};

TEST_F(PushBannerTest, ANotificationIsLoggedAndShownForAWhile) {
    EXPECT_FALSE(bannerUi->shown());
    services.localPush().Send({"새 우편", "보상이 도착했습니다", "tessera://mail/3"}, 0.5);
    // 29 frames, or 0.453 s, are still short of the 0.5 s delay; the six frames after the check
    // bring it to 0.547 s.
    Seconds(0.45);
    EXPECT_FALSE(bannerUi->shown());
    Seconds(0.1);
    ASSERT_TRUE(bannerUi->shown());
    EXPECT_EQ(title->text(), "새 우편");
    EXPECT_EQ(body->text(), "보상이 도착했습니다");
    EXPECT_TRUE(log.Contains(
        "[Push] notification received: \"새 우편\" \"보상이 도착했습니다\" link=tessera://mail/3"));
    EXPECT_TRUE(log.Contains("[FCM] Notification received: 새 우편"));

    // A newer one takes the banner over and starts its own time.
    Seconds(3);
    services.localPush().Send({"공지", "", ""});
    Frames(2);
    EXPECT_EQ(title->text(), "공지");
    // The first banner has been due for over 6 s by now. It would have gone by itself, so the
    // second must have started a time of its own; that one ends between 3.5 and 4.1 s.
    Seconds(3.5);
    EXPECT_TRUE(bannerUi->shown());
    Seconds(0.6);
    EXPECT_FALSE(bannerUi->shown());
    // Showing a banner and letting it run out opens nothing; that takes a click.
    EXPECT_TRUE(services.loggingUrls().opened().empty());
    EXPECT_EQ(services.localPush().received().size(), 2u);
}

TEST_F(PushBannerTest, AClickHandsTheLinkToThePushComponent) {
    struct Case {
        const char* link;
        bool opened;
    };
    // Only the first link is opened. The banner closes on the click in all three cases, whatever
    // becomes of the link.
    const Case cases[] = {
        {"tessera://mail/1", true},
        {"https://evil.test/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The list of opened links grows over the cases, so each case compares with the count
        // before it.
        const size_t before = services.loggingUrls().opened().size();
        services.localPush().Send({"t", "b", c.link});
        Frames(2);
        ASSERT_TRUE(bannerUi->shown());
        ASSERT_TRUE(button->Click());
        EXPECT_FALSE(bannerUi->shown());
        EXPECT_EQ(services.loggingUrls().opened().size(), before + (c.opened ? 1 : 0));
    }
    EXPECT_TRUE(log.Contains("[FCM] Notification opened: t"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[FCM] OpenDeepLink refused: the link is not on the allow-list: "
                             "https://evil.test/"));
    // A hidden banner opens nothing.
    const size_t opened = services.loggingUrls().opened().size();
    // The result of the click is left unchecked, as what counts is that no link follows.
    button->Click();
    EXPECT_EQ(services.loggingUrls().opened().size(), opened);
}

// The window's focus events decide: a notification that comes while the game is in the
// background is the device's, and its link waits for the player to come back through it.
TEST_F(PushBannerTest, ANotificationWhileUnfocusedBecomesThePendingLink) {
    platform.PushEvent(engine::PlatformEvent::MakeFocus(false));
    // The focus event takes effect when a frame handles it, so it must run before the sends below.
    Frames(1);
    EXPECT_FALSE(services.localPush().appFocused());
    services.localPush().Send({"새 우편", "", "tessera://mail/7"});
    // Has no link, and must not wipe the one already waiting.
    services.localPush().Send({"공지", "", ""});
    Frames(2);
    EXPECT_FALSE(bannerUi->shown());
    EXPECT_EQ(push->pendingDeepLink(), "tessera://mail/7");
    EXPECT_TRUE(services.loggingUrls().opened().empty());
    EXPECT_TRUE(
        log.Contains("[Push] notification received: \"새 우편\" \"\" "
                     "link=tessera://mail/7 (in the background)"));
    EXPECT_TRUE(services.localPush().received()[0].arrivedInBackground);

    platform.PushEvent(engine::PlatformEvent::MakeFocus(true));
    Frames(1);
    // Coming back opens the waiting link once, without a click, and empties the slot so that the
    // next return does not open it again.
    EXPECT_EQ(services.loggingUrls().opened(), std::vector<std::string>{"tessera://mail/7"});
    EXPECT_TRUE(push->pendingDeepLink().empty());

    // Focused again: the next one is a banner as before.
    services.localPush().Send({"t", "b", "tessera://mail/8"});
    Frames(2);
    EXPECT_TRUE(bannerUi->shown());
    EXPECT_TRUE(push->pendingDeepLink().empty());
    // Still the one from before: with focus back, mail/8 waits for a click on its banner.
    EXPECT_EQ(services.loggingUrls().opened().size(), 1u);
}

}  // namespace
