/*
 * Covers the global log and the captures that watch it. A line passes the minimum level on its way
 * to stderr and to an optional file, while a LogCapture records lines regardless of that level
 * until it goes out of scope. Captures can be nested, and a silent one also holds lines back from
 * stderr. Since Log's settings are shared by the whole process, the fixture puts them back after
 * each test.
 */
#include "engine/util/log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using engine::testing::ReadFileBytes;
using engine::testing::TempFolder;

// Restores the global log settings a test changes.
class LogTest : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so an open file or a raised level cannot leak into the
    // next test.
    void TearDown() override {
        Log::CloseFile();
        Log::SetMinimumLevel(LogLevel::Debug);
        Log::SetStderrEnabled(true);
    }
};

TEST_F(LogTest, StderrAndFileShowPrefixesButKeepTheMessageExact) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    ASSERT_TRUE(Log::OpenFile(folder / "run.log"));

    ::testing::internal::CaptureStderr();
    Log::Debug("[Routine] started");
    Log::Info("[GameManager] boot done");
    Log::Warning("[Pool] slime missing");
    Log::Error(std::string("[Save] cannot write"));
    std::string err = ::testing::internal::GetCapturedStderr();
    Log::CloseFile();

    // Debug and info lines carry no prefix; warnings and errors do. One string serves both checks,
    // as stderr and the file must match byte for byte.
    const std::string expected =
        "[Routine] started\n"
        "[GameManager] boot done\n"
        "warning: [Pool] slime missing\n"
        "error: [Save] cannot write\n";
    EXPECT_EQ(err, expected);
    EXPECT_EQ(ReadFileBytes(folder / "run.log"), expected);
}

TEST_F(LogTest, FileIsAppendedToAndAFailedOpenKeepsTheCurrentFile) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    // Text from before the log is opened, which must still be there at the end.
    engine::testing::WriteFileBytes(folder / "run.log", "earlier run\n");
    Log::SetStderrEnabled(false);

    ASSERT_TRUE(Log::OpenFile(folder / "run.log"));
    // The parent folder does not exist, so this open fails, and the next line must still land in
    // run.log.
    EXPECT_FALSE(Log::OpenFile(folder / "no such folder" / "x.log"));
    Log::Info("[App] again");
    Log::CloseFile();
    // With the file closed, this line must not reach it.
    Log::Info("[App] after close");

    EXPECT_EQ(ReadFileBytes(folder / "run.log"), "earlier run\n[App] again\n");
}

TEST_F(LogTest, SeveralArgumentsAreStreamedIntoOneLine) {
    LogCapture capture(LogCapture::Silent);
    std::string name = "slime";
    Log::Warning("[Pool] ", name, " missing, ", 3, " left, ratio ", 0.5);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[Pool] slime missing, 3 left, ratio 0.5"));
}

// Counts how often it is streamed, which reveals whether a line's text was built at all. The count
// is behind a pointer because the operator takes the object as const.
struct CountsStreaming {
    int* count;
};
std::ostream& operator<<(std::ostream& os, const CountsStreaming& c) {
    ++*c.count;
    return os << "streamed";
}

TEST_F(LogTest, MinimumLevelFiltersSinksAndSkipsBuildingUnwantedLines) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    ASSERT_TRUE(Log::OpenFile(folder / "run.log"));
    Log::SetMinimumLevel(LogLevel::Warning);

    int streamed = 0;
    ::testing::internal::CaptureStderr();
    Log::Info("[Quiet] ", CountsStreaming{&streamed});
    Log::Warning("[Loud] ", CountsStreaming{&streamed});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: [Loud] streamed\n");
    // The warning was built once for both stderr and the file, and the filtered info line was not
    // built.
    EXPECT_EQ(streamed, 1);
    Log::CloseFile();
    EXPECT_EQ(ReadFileBytes(folder / "run.log"), "warning: [Loud] streamed\n");

    // A capture records below the minimum level, so the text is built for it.
    LogCapture capture(LogCapture::Silent);
    Log::Debug("[Quiet] ", CountsStreaming{&streamed});
    // One more than before, although Debug is still below the minimum level of Warning.
    EXPECT_EQ(streamed, 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Debug, "[Quiet] streamed"));
}

TEST_F(LogTest, CaptureMatchesExactLinesSubstringsAndLevels) {
    LogCapture capture(LogCapture::Silent);
    Log::Info("[Shop] bought sword");
    Log::Warning("[Shop] low gold");
    Log::Warning("[Shop] low gold");

    EXPECT_TRUE(capture.Contains("[Shop] bought sword"));
    // Contains compares whole lines; part of a line needs ContainsSubstring.
    EXPECT_FALSE(capture.Contains("[Shop] bought"));
    // Entries hold the message without the "warning: " that the sinks add; the level is kept
    // beside it.
    EXPECT_FALSE(capture.Contains("warning: [Shop] low gold"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "[Shop] low gold"));
    EXPECT_TRUE(capture.ContainsSubstring("bought"));
    EXPECT_FALSE(capture.ContainsSubstring("sold"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_EQ(capture.Entries().front(), (LogEntry{LogLevel::Info, "[Shop] bought sword"}));

    // Empties the list but goes on recording, as the next line shows.
    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
    Log::Error("[Shop] closed");
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(LogTest, NestedCapturesBothRecordAndSilenceOnlyWhileAlive) {
    // Echo records without holding lines back, so what keeps "inside" off stderr can only be the
    // inner capture.
    LogCapture outer(LogCapture::Echo);
    ::testing::internal::CaptureStderr();
    {
        LogCapture inner(LogCapture::Silent);
        Log::Info("[A] inside");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    Log::Info("[A] outside");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[A] outside\n");

    std::vector<LogEntry> expected = {{LogLevel::Info, "[A] inside"},
                                      {LogLevel::Info, "[A] outside"}};
    // The outer capture has both lines: the silent inner one did not take the first away from it.
    EXPECT_EQ(outer.Entries(), expected);
}

TEST_F(LogTest, LinesFromOtherThreadsAreAllRecorded) {
    LogCapture capture(LogCapture::Silent);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, since the loop changes it while the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                Log::Info("[Worker] ", t, " line ", i);
        });
    }
    // The threads must have finished before the entries are counted: 4 threads with 500 lines each
    // give 2000.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(capture.Count(LogLevel::Info), 2000u);
    EXPECT_TRUE(capture.Contains("[Worker] 3 line 499"));
}

}  // namespace
}  // namespace engine
