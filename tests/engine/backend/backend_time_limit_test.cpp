/*
 * Checks WithTimeLimit, which wraps a pending backend task in one that ends with the answer or
 * with a Timeout failure, whichever comes first. The inner call is completed by hand, and time
 * moves by running frames, so limits turn into exact frame counts.
 */
#include "engine/backend/backend_time_limit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

class BackendTimeLimitTest : public ::testing::Test {
  protected:
    NullPlatform platform;  // 1/64 s per frame
    Runtime runtime{platform};
    MainThreadQueue& queue = runtime.Service<MainThreadQueue>();
    TaskCompletion<BackendResult<std::string>> call;

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }
};

TEST_F(BackendTimeLimitTest, AnAnswerInTimePassesThrough) {
    BackendTask<std::string> limited = WithTimeLimit(queue, call.task(), 0.25, "sign-in");
    // The answer is due after 8 frames and the limit after 16. Running 40 goes past both, so a
    // timer left behind would show.
    queue.CompleteLater(call, BackendResult<std::string>("player"), 0.125);
    Frames(40);
    ASSERT_TRUE(limited.IsDone());
    ASSERT_TRUE(limited.Get().ok());
    EXPECT_EQ(limited.Get().value(), "player");
    EXPECT_EQ(queue.pendingCount(), 0u);  // the timer went with the answer
}

TEST_F(BackendTimeLimitTest, NoAnswerInTimeIsATimeoutAndTheLateAnswerIsDropped) {
    BackendTask<std::string> limited = WithTimeLimit(queue, call.task(), 0.25, "sign-in");
    // 0.25 s is 16 frames of 1/64 s: still pending after 16, timed out on the 17th.
    Frames(16);
    EXPECT_FALSE(limited.IsDone());
    Frames(1);
    ASSERT_TRUE(limited.IsDone());
    EXPECT_TRUE(limited.Get().Failed(BackendErrorKind::Timeout));
    EXPECT_NE(limited.Get().error().message.find("sign-in"), std::string::npos);

    // The inner call can still complete after the limit, but the result already given must not
    // change.
    call.Complete(BackendResult<std::string>("late"));
    EXPECT_TRUE(limited.Get().Failed(BackendErrorKind::Timeout));
}

}  // namespace
}  // namespace engine
