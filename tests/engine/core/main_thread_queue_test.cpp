/*
 * Exercises work posted to the main thread queue: when it runs, in what order, and how it is
 * delayed or cancelled. The queue is a runtime service that drains during RunFrame, ahead of
 * component updates, so the tests post closures, step frames and compare the outcome. Nothing runs
 * inside Post itself.
 */
#include "engine/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

class MainThreadQueueTest : public ::testing::Test {
  protected:
    NullPlatform platform;  // 1/64 s per frame
    Runtime runtime{platform};
    // Initialised from runtime, so it has to be declared after it.
    MainThreadQueue& queue = runtime.Service<MainThreadQueue>();
    std::vector<std::string> log;

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }
};

class Updater : public Component {
  public:
    // Must be set before the first frame, as Update uses it unchecked.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update"); }
};

TEST_F(MainThreadQueueTest, WorkRunsInTheNextFrameBeforeUpdate) {
    auto& updater = runtime.CreateGameObject("u").AddComponent<Updater>();
    updater.log = &log;
    queue.Post([&] { log.push_back("work"); });
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"work", "update"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"work", "update", "update"}));
}

TEST_F(MainThreadQueueTest, WorkPostedByWorkWaitsForTheNextPass) {
    // A pass takes on what was queued before it began; work added meanwhile is left for the next
    // frame, so work that reposts itself cannot trap a pass.
    queue.Post([&] {
        log.push_back("first");
        queue.Post([&] { log.push_back("posted by first"); });
    });
    queue.Post([&] { log.push_back("second"); });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "posted by first"}));
}

TEST_F(MainThreadQueueTest, DelayCountsUnscaledTimeAndKeepsPostOrder) {
    Time::SetTimeScale(0);  // a paused game must not hold answers back
    queue.Post([&] { log.push_back("late"); }, 0.25);
    queue.Post([&] { log.push_back("also late"); }, 0.25);
    queue.Post([&] { log.push_back("soon"); });
    Frames(1);
    // "soon" was posted last but has no delay, so it overtakes the other two.
    EXPECT_EQ(log, (std::vector<std::string>{"soon"}));
    // A pass sees the clock as of the end of the previous frame: 16 steps of 1/64 s have
    // passed at the start of frame 17.
    Frames(15);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"soon", "late", "also late"}));
}

TEST_F(MainThreadQueueTest, CancelledWorkNeverRuns) {
    MainThreadQueue::WorkId later = 0;
    queue.Post([&] {
        log.push_back("first");
        // The id is captured by reference since Post returns it after this closure is queued.
        // Cancel answers true while the work is still waiting and false once it is gone.
        EXPECT_TRUE(queue.Cancel(later));  // due in this same pass, not yet run
    });
    later = queue.Post([&] { log.push_back("cancelled"); });
    MainThreadQueue::WorkId other = queue.Post([&] { log.push_back("cancelled before"); });
    EXPECT_TRUE(queue.Cancel(other));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(queue.Cancel(later));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, CompleteLaterCompletesTheTaskInALaterFrame) {
    TaskCompletion<int> completion;
    Task<int> task = completion.task();
    queue.CompleteLater(completion, 7);
    EXPECT_FALSE(task.IsDone());
    Frames(1);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Get(), 7);
}

}  // namespace
}  // namespace engine
