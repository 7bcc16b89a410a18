/*
 * Checks how the Facebook wrapper turns each scripted answer of the simulated SDK into callbacks,
 * events and state flags. A test sets the script, calls Start and steps time; the fixture counts
 * successes and collects failure messages and visibility changes. These records add up over
 * repeated Start calls within one test.
 */
#include "online/init/facebook_manager.h"

#include "tests/online/online_fixture.h"

namespace {

using OutGame::Facebook::FacebookManager;
using Outcome = engine::SimulatedSocialSdk::Outcome;

class FacebookManagerTest : public online_testing::OnlineFixture {
  protected:
    // This initializer runs while the fixture is being constructed, so the manager already exists
    // when SetUp subscribes to it.
    FacebookManager& manager = Add<FacebookManager>("FacebookManager");
    int successes = 0;
    std::vector<std::string> failures;
    std::vector<bool> visibility;

    void SetUp() override {
        OnlineFixture::SetUp();
        manager.OnVisibilityChanged.Add([this](bool shown) { visibility.push_back(shown); });
    }
    void Start() {
        manager.Initialize([this] { ++successes; },
                           [this](const std::string& message) { failures.push_back(message); });
    }
};

// The same hidden signal means failure before success and mere visibility after it. Here success
// comes first, so the failure list must stay empty.
TEST_F(FacebookManagerTest, AHiddenViewAfterSuccessOnlyReportsVisibility) {
    services.simulatedSocial().SetScript({Outcome::CompleteThenHidden, 0, ""});
    Start();
    Frames(2);
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(visibility, std::vector<bool>{false});
    EXPECT_TRUE(log.ContainsSubstring("Facebook SDK initialized successfully. App ID: "));
}

TEST_F(FacebookManagerTest, AHiddenViewBeforeSuccessIsAFailureAndTheWrapperMayTryAgain) {
    services.simulatedSocial().SetScript({Outcome::Hidden, 0, ""});
    Start();
    Frames(2);
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_FALSE(manager.IsInitializing());
    EXPECT_EQ(failures, std::vector<std::string>{"Facebook SDK initialization failed"});
    // The first failure cleared the in-progress flag, which is what lets the second Initialize
    // through. The script is replaced first, or the SDK would hide its view again.
    services.simulatedSocial().SetScript({Outcome::Complete, 0, ""});
    Start();
    Frames(2);
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(successes, 1);
}

// The 0.5 s delay keeps the first start open while the second call arrives. That call's callbacks
// are dropped, not queued, so a caller must not wait on them.
TEST_F(FacebookManagerTest, ASecondCallWhileStartingCallsNeitherCallback) {
    services.simulatedSocial().SetScript({Outcome::Complete, 0.5, ""});
    Start();
    int secondSuccess = 0, secondFailure = 0;
    manager.Initialize([&] { ++secondSuccess; }, [&](const std::string&) { ++secondFailure; });
    Seconds(1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(secondSuccess + secondFailure, 0);
    EXPECT_EQ(services.simulatedSocial().initCalls(), 1);
    EXPECT_TRUE(log.Contains("[FacebookManager] Facebook SDK initialization already in progress."));
}

TEST_F(FacebookManagerTest, ARefusedStartIsReportedOnceThroughBothPaths) {
    services.simulatedSocial().SetScript({Outcome::Refuse, 0, "no app id"});
    std::vector<std::string> raised;
    manager.OnInitializationFailed.Add([&](const std::string& m) { raised.push_back(m); });
    Start();
    const std::string message = "Exception during Facebook SDK initialization: no app id";
    // No frame has run since Start, so the refusal is reported from within Initialize itself. The
    // callback and the event each get the same text once: a fixed prefix followed by the SDK's
    // reason.
    EXPECT_EQ(failures, std::vector<std::string>{message});
    EXPECT_EQ(raised, std::vector<std::string>{message});
    EXPECT_FALSE(manager.IsInitializing());
}

}  // namespace
