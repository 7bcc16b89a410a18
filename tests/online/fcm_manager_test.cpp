/*
 * Checks which links the push manager opens, when a pending link is opened, and what remains of
 * push and tracking permission in this build. Opened links are read from a URL service that
 * records them, so a test can tell a refused link from an opened one by the record as well as by
 * the return value.
 */
#include "online/init/fcm_manager.h"

#include "online/init/ios_att_authorization.h"
#include "tests/online/online_fixture.h"

namespace {

class FCMManagerTest : public online_testing::OnlineFixture {
  protected:
    FCMManager& manager = Add<FCMManager>("FCMManager");
};

TEST_F(FCMManagerTest, OnlyAllowListedLinksAreOpened) {
    // The list holds bare host names, without scheme or port, and is matched against the whole
    // host of an https link.
    manager.allowedLinkHosts = {"tessera.example"};
    struct Case {
        const char* url;
        bool opened;
    };
    // An app link needs something after its scheme. For web links, beginning with the listed name
    // is not enough: a longer host, a name placed before an @, an explicit port or plain http is
    // refused.
    const Case cases[] = {
        {"tessera://mail/3", true},
        {"tessera://", false},
        {"https://tessera.example/news", true},
        {"https://tessera.example", true},
        {"https://tessera.example.evil.test/", false},
        {"https://tessera.example@evil.test/", false},
        {"https://tessera.example:8443/", false},
        {"http://tessera.example/", false},
        {"https://evil.test/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    size_t expectedOpened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(manager.OpenDeepLink(c.url), c.opened);
        if (c.opened) ++expectedOpened;
        // The record grows over the whole loop, so it is compared with a running count: 1 after
        // the first link, still 1 after the bare scheme, then 3 after the two https links, and 3
        // to the end.
        EXPECT_EQ(services.loggingUrls().opened().size(), expectedOpened);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[FCM] OpenDeepLink refused: the link is not on the allow-list: "
                             "https://evil.test/"));
}

// The app's own scheme does not depend on the host list, so it works while the list is still
// empty.
TEST_F(FCMManagerTest, NoHostIsAllowedByDefault) {
    EXPECT_FALSE(manager.OpenDeepLink("https://tessera.example/"));
    EXPECT_TRUE(manager.OpenDeepLink("tessera://lobby"));
}

// Losing focus must leave the link pending; regaining it opens the link and empties the field.
TEST_F(FCMManagerTest, APendingLinkOpensWhenTheAppRegainsFocus) {
    manager.SetPendingDeepLink("tessera://mail/1");
    runtime.NotifyApplicationFocus(false);
    EXPECT_TRUE(services.loggingUrls().opened().empty());
    runtime.NotifyApplicationFocus(true);
    EXPECT_EQ(services.loggingUrls().opened(), std::vector<std::string>{"tessera://mail/1"});
    EXPECT_TRUE(manager.pendingDeepLink().empty());
}

TEST_F(FCMManagerTest, TheSwitchedOffPushServiceOnlyLogs) {
    Frames(1);
    EXPECT_TRUE(log.Contains("[FCM] TEST_BUILD: FCM disabled, skipping initialization."));
    engine::Task<bool> subscribed = manager.SubscribeTopicAsync("news");
    Frames(1);
    // The task must still finish although nothing is subscribed, otherwise code awaiting it would
    // hang.
    EXPECT_TRUE(subscribed.IsDone());
    EXPECT_TRUE(log.Contains("[FCM] TEST_BUILD: SubscribeTopicAsync disabled."));
}

TEST_F(FCMManagerTest, TheTrackingPermissionIsAnsweredAsThePlatformHasIt) {
    std::vector<IosAttAuthorization::Status> answers;
    engine::RoutineHandle request = runtime.StartRoutine(IosAttAuthorization::RequestAsync(
        [&](IosAttAuthorization::Status status) { answers.push_back(status); }, 5));
    Frames(2);
    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(answers,
              std::vector<IosAttAuthorization::Status>{IosAttAuthorization::Status::Restricted});
    EXPECT_EQ(IosAttAuthorization::GetCurrentStatus(), IosAttAuthorization::Status::Restricted);
}

}  // namespace
