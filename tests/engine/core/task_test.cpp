/*
 * Tests TaskCompletion and Task as a pair: the completion side supplies a value once, and tasks
 * taken from it run callbacks or wake a routine awaiting them. The plain tests need no engine,
 * since callbacks run inside Complete itself. The fixture tests start a routine on a Host
 * component, let MainThreadQueue deliver the answer, and step frames by hand to see in which frame
 * the routine goes on.
 */
#include "engine/core/task.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

TEST(TaskTest, CallbacksRunInOrderOnceAndTheFirstCompletionWins) {
    TaskCompletion<std::string> completion;
    Task<std::string> task = completion.task();
    std::vector<std::string> seen;
    task.OnComplete([&](const std::string& v) { seen.push_back("a:" + v); });
    task.OnComplete([&](const std::string& v) {
        seen.push_back("b:" + v);
        // Attached while completing: the task is complete, so it runs at once.
        task.OnComplete([&](const std::string& w) { seen.push_back("c:" + w); });
    });
    EXPECT_FALSE(task.IsDone());

    EXPECT_TRUE(completion.Complete("one"));
    // A second completion is refused and leaves the value alone, so Get still gives "one" and no
    // callback runs twice.
    EXPECT_FALSE(completion.Complete("two"));
    EXPECT_EQ(task.Get(), "one");
    EXPECT_EQ(seen, (std::vector<std::string>{"a:one", "b:one", "c:one"}));

    task.OnComplete([&](const std::string& v) { seen.push_back("after:" + v); });
    EXPECT_EQ(seen.back(), "after:one");
}

TEST(TaskTest, AnEmptyTaskIsInvalidAndNeverDone) {
    Task<int> task;
    EXPECT_FALSE(task.valid());
    EXPECT_FALSE(task.IsDone());
    bool called = false;
    task.OnComplete([&](const int&) { called = true; });
    EXPECT_FALSE(called);
}

class Host : public Component {};

class TaskRoutineTest : public ::testing::Test {
  protected:
    NullPlatform platform;
    Runtime runtime{platform};
    // Members are built in declaration order: runtime needs platform, and queue and host are
    // references into runtime.
    MainThreadQueue& queue = runtime.Service<MainThreadQueue>();
    Host& host = runtime.CreateGameObject("host").AddComponent<Host>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }
};

struct Progress {
    // -1 marks a point the routine has not reached, so a test can tell "never resumed" from a real
    // frame number.
    int64_t awaitedInFrame = -1;
    int64_t resumedInFrame = -1;
    int value = 0;
};

// The routine keeps a reference to progress while it is suspended, so the caller's Progress must
// live until the routine ends or is stopped.
Routine AwaitTask(Task<int> task, Progress& progress) {
    progress.awaitedInFrame = Time::frameCount();
    progress.value = co_await task;
    progress.resumedInFrame = Time::frameCount();
}

TEST_F(TaskRoutineTest, AwaitingRoutineResumesInTheFrameTheAnswerArrives) {
    TaskCompletion<int> completion;
    Progress progress;
    Frames(2);
    host.StartRoutine(AwaitTask(completion.task(), progress));
    EXPECT_EQ(progress.awaitedInFrame, 2);
    queue.CompleteLater(completion, 42, 0.5);  // 32 frame steps of 1/64 s
    Frames(32);
    // Thirty-two frames take the count from 2 to 34 with no answer yet; frame 35 both delivers it
    // and resumes the routine.
    EXPECT_EQ(progress.resumedInFrame, -1);
    Frames(1);
    EXPECT_EQ(progress.resumedInFrame, 35);
    EXPECT_EQ(progress.value, 42);
}

TEST_F(TaskRoutineTest, AwaitingACompletedTaskGoesOnAtOnce) {
    TaskCompletion<int> completion;
    completion.Complete(5);
    Progress progress;
    Frames(1);
    host.StartRoutine(AwaitTask(completion.task(), progress));
    EXPECT_EQ(progress.resumedInFrame, 1);
    EXPECT_EQ(progress.value, 5);
}

TEST_F(TaskRoutineTest, StoppedRoutineDoesNotResumeWhenTheTaskCompletes) {
    TaskCompletion<int> completion;
    Progress progress;
    RoutineHandle handle = host.StartRoutine(AwaitTask(completion.task(), progress));
    handle.Stop();
    queue.CompleteLater(completion, 1);
    Frames(2);
    EXPECT_EQ(progress.resumedInFrame, -1);
    // The completion did go through, so the missing resume is due to Stop and not to an answer
    // that never came.
    EXPECT_TRUE(completion.IsDone());
}

}  // namespace
}  // namespace engine
