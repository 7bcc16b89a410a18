/*
 * Checks a queue of progress commands that a coroutine posts as JSON, with a fake poster standing
 * in for the web. The fixture builds a runtime on a null platform and adds the manager to a game
 * object; tests push commands straight into its queue, start the flush routine, answer the pending
 * post and run frames by hand. Nothing moves between those steps, so the state of the queue can be
 * checked while a request is still open.
 */
#include "core/save/dormant/cloud_sync_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace {

// Records each POST and lets the test answer it.
class FakePoster : public IWebPoster {
  public:
    struct Request {
        std::string url;
        std::string contentType;
        std::string body;
        engine::TaskCompletion<bool> answer;
    };
    std::vector<Request> requests;

    // The returned task stays pending until the test completes the matching answer, which keeps a
    // flush suspended in mid-request for as long as a test needs.
    engine::Task<bool> Post(const std::string& url, const std::string& contentType,
                            const std::string& body) override {
        requests.push_back({url, contentType, body, {}});
        return requests.back().answer.task();
    }
};

constexpr const char* kEndpoint = "https://progress.example.invalid/api/";

class CloudSyncManagerTest : public ::testing::Test {
  protected:
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    std::shared_ptr<FakePoster> poster = std::make_shared<FakePoster>();
    // Members are initialised in the order they are declared, so the runtime and the poster must
    // stay above this reference, which uses both.
    CloudSyncManager& sync =
        runtime.CreateGameObject("cloud sync").AddComponent<CloudSyncManager>(poster, kEndpoint);

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }
    // Pushes directly because EnqueueAdvanceFloor leaves the queue empty. The two bodies differ in
    // their floors, so a test can tell which command was sent.
    void QueueTwo() {
        sync.queue.push({"advance_floor", R"({"chap":1,"from":2,"to":3})"});
        sync.queue.push({"advance_floor", R"({"chap":1,"from":3,"to":4})"});
    }
};

TEST_F(CloudSyncManagerTest, EnqueueAdvanceFloorIsSwitchedOff) {
    sync.EnqueueAdvanceFloor(1, 0, 2, 3);
    EXPECT_TRUE(sync.queue.empty());
    EXPECT_TRUE(log.Contains("[CloudSyncManager] TEST_BUILD: EnqueueAdvanceFloor disabled."));
    // Nor does anything flush by itself.
    sync.queue.push({"advance_floor", "{}"});
    // 768 frames at 1/64 s each are 12 s of game time.
    Frames(64 * 12);
    EXPECT_TRUE(poster->requests.empty());
}

TEST_F(CloudSyncManagerTest, ProgressUrlHangsFromTheEndpointBase) {
    EXPECT_EQ(sync.ProgressUrl("advance_floor"),
              "https://progress.example.invalid/api/progress/advance_floor");
    // The base without its trailing slash must give the same address, with neither a doubled nor a
    // lost slash.
    sync.endpointBase = "https://progress.example.invalid/api";
    EXPECT_EQ(sync.ProgressUrl("advance_floor"),
              "https://progress.example.invalid/api/progress/advance_floor");
}

TEST_F(CloudSyncManagerTest, FlushSendsOneAtATimeAndDrainsOnSuccess) {
    QueueTwo();
    engine::RoutineHandle flush = sync.StartRoutine(sync.FlushCoroutine());

    // The first post goes out inside StartRoutine, before any frame has run.
    ASSERT_EQ(poster->requests.size(), 1u);
    EXPECT_EQ(poster->requests[0].url,
              "https://progress.example.invalid/api/progress/advance_floor");
    EXPECT_EQ(poster->requests[0].contentType, "application/json");
    EXPECT_EQ(poster->requests[0].body, R"({"chap":1,"from":2,"to":3})");
    EXPECT_EQ(sync.queue.size(), 2u) << "a command leaves the queue only once it is taken";

    poster->requests[0].answer.Complete(true);
    // One frame is enough for the routine to see the answer, drop the sent command and post the
    // next.
    Frames(1);
    ASSERT_EQ(poster->requests.size(), 2u);
    EXPECT_EQ(poster->requests[1].body, R"({"chap":1,"from":3,"to":4})");
    EXPECT_EQ(sync.queue.size(), 1u);

    poster->requests[1].answer.Complete(true);
    Frames(1);
    EXPECT_TRUE(sync.queue.empty());
    EXPECT_FALSE(flush.IsRunning());
}

TEST_F(CloudSyncManagerTest, FlushStopsOnFailureAfterTwoSecondsLeavingTheCommandQueued) {
    QueueTwo();
    engine::RoutineHandle flush = sync.StartRoutine(sync.FlushCoroutine());
    ASSERT_EQ(poster->requests.size(), 1u);

    poster->requests[0].answer.Complete(false);
    Frames(100);  // 1.56 s at 1/64 s a frame
    EXPECT_TRUE(flush.IsRunning()) << "waits 2 s before it stops";
    // 200 frames in all are about 3.1 s, past the 2 s wait.
    Frames(100);
    EXPECT_FALSE(flush.IsRunning());

    EXPECT_EQ(poster->requests.size(), 1u) << "no retry, no next command";
    ASSERT_EQ(sync.queue.size(), 2u);
    EXPECT_EQ(sync.queue.front().json, R"({"chap":1,"from":2,"to":3})");
}

TEST_F(CloudSyncManagerTest, FlushWithoutPosterOrEndpointWarnsAndSendsNothing) {
    for (bool withPoster : {false, true}) {
        SCOPED_TRACE(withPoster ? "no endpoint" : "no poster");
        CloudSyncManager& bare =
            withPoster ? runtime.CreateGameObject("no endpoint")
                             .AddComponent<CloudSyncManager>(poster, std::string())
                       : runtime.CreateGameObject("no poster").AddComponent<CloudSyncManager>();
        bare.queue.push({"advance_floor", "{}"});
        // Drops what was logged before, so the count covers this pass alone.
        log.Clear();
        bare.StartRoutine(bare.FlushCoroutine());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_EQ(bare.queue.size(), 1u);
    }
    EXPECT_TRUE(poster->requests.empty());
}

}  // namespace
