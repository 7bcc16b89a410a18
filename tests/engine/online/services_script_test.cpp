/*
 * Writes small JSON scripts to a file, applies them to the online services and checks what the
 * services then do. Some tests look at behaviour, by starting sign-ins and running frames until
 * they answer; the ad test reads the parsed script back instead. The last test feeds in one faulty
 * script after another and checks that each error names the file and the field.
 */
#include "engine/online/services_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/online/local_analytics.h"
#include "engine/online/online_services.h"
#include "engine/platform/null/null_platform.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

class ServicesScriptTest : public ::testing::Test {
  protected:
    NullPlatform platform;
    Runtime runtime{platform};
    testing::TempFolder folder;
    OnlineServices& services = runtime.Service<OnlineServices>();
    ManualClock clock;
    // Built from the queue, the clock and the folder, so it has to be declared after all three.
    LocalAnalytics analytics{
        runtime.Service<MainThreadQueue>(), clock, {folder.Path(), 1024, {}, 0}};

    // Every call overwrites the same file, so a test can apply many scripts in a row. The stream
    // is a temporary that closes at the end of its statement; were it still open, the text might
    // not be on disk when the file is read.
    Result<void> Apply(const std::string& text) {
        const auto file = folder / "services.json";
        std::ofstream(file) << text;
        return ApplyServicesFile(file, services, &analytics);
    }
};

TEST_F(ServicesScriptTest, ScriptsEachStandIn) {
    ASSERT_TRUE(Apply(R"({"signIn": {"Google": {"outcome": "cancelled", "delaySeconds": 0.25}},
                          "social": {"outcome": "never"},
                          "analytics": {"dependency": "cancelled"}})"));
    Task<SignInAnswer> google = services.signIn().SignInAsync("Google");
    // "Guest" is not in the script, so it keeps its normal behaviour and succeeds in the next
    // frame, while "Google" waits for its delay.
    Task<SignInAnswer> guest = services.signIn().SignInAsync("Guest");
    Task<DependencyCheck> check = analytics.CheckAndFixDependenciesAsync();
    bool socialAnswered = false;
    // Both callbacks set the same flag, so "never" is held to mean that neither of them runs. Init
    // itself still reports success.
    ASSERT_TRUE(services.social().Init([&] { socialAnswered = true; },
                                       [&](bool) { socialAnswered = true; }));
    runtime.RunFrame();
    EXPECT_TRUE(guest.IsDone());
    EXPECT_FALSE(google.IsDone());
    // At 1/64 s a frame, the delay of 0.25 s is 16 frames. With the one above, 21 frames have run,
    // about 0.33 s.
    for (int i = 0; i < 20; ++i)
        runtime.RunFrame();
    ASSERT_TRUE(google.IsDone());
    EXPECT_EQ(google.Get().kind, SignInAnswer::Kind::Cancelled);
    EXPECT_EQ(guest.Get().kind, SignInAnswer::Kind::Success);
    EXPECT_EQ(check.Get().kind, DependencyCheck::Kind::Cancelled);
    EXPECT_FALSE(socialAnswered);
}

TEST_F(ServicesScriptTest, ACountedOutcomeAnswersThatManySignInsAndThenTheySucceed) {
    ASSERT_TRUE(Apply(R"({"signIn": {"Guest": {"outcome": "failure", "message": "Network down",
                                               "times": 2}}})"));
    // The count is used up in call order: with "times" at 2, the first two calls fail and the
    // third succeeds, although all three are waiting at once and answer in the same frame.
    std::vector<Task<SignInAnswer>> answers;
    for (int i = 0; i < 3; ++i)
        answers.push_back(services.signIn().SignInAsync("Guest"));
    runtime.RunFrame();
    ASSERT_TRUE(answers[2].IsDone());
    EXPECT_EQ(answers[0].Get().kind, SignInAnswer::Kind::Failure);
    EXPECT_EQ(answers[1].Get().message, "Network down");
    EXPECT_EQ(answers[2].Get().kind, SignInAnswer::Kind::Success);
}

TEST_F(ServicesScriptTest, ScriptsTheAdNetwork) {
    ASSERT_TRUE(Apply(R"({"ads": {"fillRate": 0, "seed": 9, "loadDelaySeconds": 2,
                                  "presentFailures": 1, "closeAfterSeconds": 3,
                                  "configuration": "refuse",
                                  "paid": {"valueMicros": 2500, "currencyCode": "KRW",
                                           "precision": "Precise"}}})"));
    // Read back as data, without loading an ad. Words in the file become typed values: "refuse"
    // sets configurationFails and "Precise" becomes the enumerator.
    const SimulatedAdNetwork::Script& s = services.simulatedAds().script();
    EXPECT_EQ(s.fillRate, 0);
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.loadDelaySeconds, 2);
    EXPECT_EQ(s.presentFailures, 1);
    EXPECT_EQ(s.closeAfterSeconds, 3);
    EXPECT_TRUE(s.configurationFails);
    EXPECT_EQ(s.paid.valueMicros, 2500);
    EXPECT_EQ(s.paid.currencyCode, "KRW");
    EXPECT_EQ(s.paid.precision, AdPrecision::Precise);
    EXPECT_TRUE(s.initializeAnswers);  // unscripted fields keep their values
}

TEST_F(ServicesScriptTest, ProblemsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text holds one mistake. The expected part gives the path from the top of the document,
    // such as ads.paid.precision, with "(top)" standing for the document itself. Many entries stop
    // at "must be", which leaves the rest of the wording free to change. The two "times" cases
    // mark its limits: 0 is too small and 1.5 is not whole.
    const Case cases[] = {
        {"[", "not a JSON document"},
        {R"({"mail": {}})", "(top).mail: unknown field"},
        {R"({"ads": {"fillRate": 1.5}})", "ads.fillRate: must be a number from 0 to 1"},
        {R"({"ads": {"initialize": "later"}})", "ads.initialize: must be"},
        {R"({"ads": {"loadFailures": -1}})", "ads.loadFailures: must be a whole number"},
        {R"({"ads": {"paid": {"precision": "Exact"}}})", "ads.paid.precision: must be"},
        {R"({"ads": {"banner": true}})", "ads.banner: unknown field"},
        {R"({"signIn": {"Steam": {}}})", "signIn.Steam: unknown provider"},
        {R"({"signIn": {"Guest": {"outcome": "maybe"}}})", "signIn.Guest.outcome: must be"},
        {R"({"signIn": {"Guest": {"delaySeconds": -1}}})", "signIn.Guest.delaySeconds: must be"},
        {R"({"signIn": {"Guest": {"message": 3}}})", "signIn.Guest.message: must be text"},
        {R"({"signIn": {"Guest": {"times": 0}}})", "signIn.Guest.times: must be a whole"},
        {R"({"signIn": {"Guest": {"times": 1.5}}})", "signIn.Guest.times: must be a whole"},
        {R"({"social": {"outcome": "sometimes"}})", "social.outcome: must be"},
        {R"({"analytics": {"dependency": "Fine"}})", "analytics.dependency: unknown value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Result<void> applied = Apply(c.text);
        // Has to be an ASSERT, since error() is read next and there is no error to read if the
        // script was accepted. A failure here also ends the test, so later cases are not tried.
        ASSERT_FALSE(applied);
        EXPECT_NE(applied.error().message.find("services.json: "), std::string::npos);
        EXPECT_NE(applied.error().message.find(c.problem), std::string::npos)
            << applied.error().message;
    }
}

}  // namespace
}  // namespace engine
