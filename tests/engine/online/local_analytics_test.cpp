/*
 * Checks that analytics events reach a local file as one JSON line each, that the file is rotated
 * at its size limit, that the dependency check answers in a later frame and that a fatal signal
 * leaves a crash report. The tests write to a temporary folder and use a clock that is moved by
 * hand, so a whole line can be compared as text, time included.
 */
#include "engine/online/local_analytics.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/online/clock_service.h"
#include "engine/platform/null/null_platform.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// Reads until getline fails, so a missing file gives an empty list rather than an error, and a
// last line without a newline still counts.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class LocalAnalyticsTest : public ::testing::Test {
  protected:
    NullPlatform platform;
    Runtime runtime{platform};
    testing::TempFolder folder;
    ManualClock clock;

    // The object is built directly in the caller's variable, without a move. The default limit is
    // 1 << 20, or 1,048,576 bytes, far more than these tests write, so only a test that passes a
    // smaller limit sees a rotation.
    LocalAnalytics Make(size_t maxBytes = 1 << 20) {
        return LocalAnalytics(runtime.Service<MainThreadQueue>(), clock,
                              {folder.Path(), maxBytes, {}, 0});
    }
};

TEST_F(LocalAnalyticsTest, EachEventIsOneLineWithTimeNameAndParametersInOrderSent) {
    LocalAnalytics analytics = Make();
    analytics.LogEvent("dropped", {});  // collection is off until switched on
    analytics.SetAnalyticsCollectionEnabled(true);
    // "a_time" is sent last though it sorts first: a writer that ordered its keys by name would
    // fail the comparison below.
    analytics.LogEvent(
        "login", {{"method", std::string("auto")}, {"is_new_user", int64_t{1}}, {"a_time", 1.5}});
    clock.Advance(2);
    analytics.LogEvent("app_open", {});

    auto lines = Lines(analytics.EventsFile());
    // Two lines, not three: the event logged while collection was off is lost, not kept for later.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"utc":"2026-01-01T00:00:00.0000000Z","name":"login","params":)"
                        R"({"method":"auto","is_new_user":1,"a_time":1.5}})");
    EXPECT_EQ(lines[1], R"({"utc":"2026-01-01T00:00:02.0000000Z","name":"app_open","params":{}})");
    EXPECT_EQ(analytics.EventsFile(), folder / "analytics" / "events.jsonl");
}

TEST_F(LocalAnalyticsTest, AFullFileIsRotatedBeforeTheLineThatWouldOverfillIt) {
    // With its newline a line here takes 73 bytes, so two make 146 and fit in 150, while a third
    // would bring the file to 219.
    LocalAnalytics analytics = Make(150);
    analytics.SetAnalyticsCollectionEnabled(true);
    for (int i = 0; i < 3; ++i)
        analytics.LogEvent("event_" + std::to_string(i), {{"n", int64_t{i}}});
    // Each line is about 75 bytes: two fit, the third starts a new file.
    auto current = Lines(analytics.EventsFile());
    auto rotated = Lines(folder / "analytics" / "events.1.jsonl");
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(rotated.size(), 2u);
    EXPECT_NE(current[0].find("event_2"), std::string::npos);
    EXPECT_NE(rotated[0].find("event_0"), std::string::npos);
}

TEST_F(LocalAnalyticsTest, TheDependencyCheckAnswersInALaterFrameAsScripted) {
    LocalAnalytics analytics = Make();
    // The answer is scripted before the check is started. The task is still open when the call
    // returns, and one frame completes it.
    analytics.SetDependencyAnswer(
        {DependencyCheck::Kind::Completed, DependencyStatus::UnavailableMissing, ""}, 0);
    Task<DependencyCheck> check = analytics.CheckAndFixDependenciesAsync();
    EXPECT_FALSE(check.IsDone());
    runtime.RunFrame();
    ASSERT_TRUE(check.IsDone());
    EXPECT_EQ(check.Get().status, DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(analytics.HasDefaultApp());
}

TEST_F(LocalAnalyticsTest, AFatalSignalWhileCrashCollectionIsOnWritesTheReport) {
    // Worked out here because the analytics object exists only in the child process, while the
    // parent reads the file.
    const std::filesystem::path report = folder / "analytics" / "crash-report.txt";
    // The child must share this fixture's folder: forked, not started afresh.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The block runs in the forked child, which the signal ends. Its memory is gone afterwards;
    // only the report on disk reaches the checks below.
    EXPECT_DEATH(
        {
            LocalAnalytics analytics = Make();
            analytics.SetCrashCustomKey("app_version", "1.2.3");
            analytics.SetCrashUserId("0123456789abcdef0123456789abcdef");
            analytics.SetCrashCollectionEnabled(true);
            std::raise(SIGABRT);
        },
        "");
    std::ifstream in(report);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("user_id: 0123456789abcdef0123456789abcdef"), std::string::npos);
    EXPECT_NE(text.find("key app_version: 1.2.3"), std::string::npos);
    EXPECT_NE(text.find("signal: " + std::to_string(SIGABRT)), std::string::npos);
}

TEST_F(LocalAnalyticsTest, WithCrashCollectionOffNoReportIsPrepared) {
    LocalAnalytics analytics = Make();
    // Setting a user id is not enough to create the file; collection has to be switched on as
    // well.
    analytics.SetCrashUserId("someone");
    EXPECT_FALSE(std::filesystem::exists(analytics.CrashReportFile()));
}

}  // namespace
}  // namespace engine
