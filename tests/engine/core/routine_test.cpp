/*
 * Covers coroutine routines started on a component: timed, predicate, nested and handle waits, and
 * the ways a routine ends. StartRoutine runs the body up to its first wait, and RunFrame resumes
 * whatever has become ready. The coroutines report through references to a test's locals or the
 * fixture's log, which must stay valid while they are suspended. The null platform's step of 1/64
 * s turns waits into exact frame counts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace engine {
namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
  protected:
    NullPlatform platform;  // 1/64 s per frame
    Runtime runtime{platform};
    Host& host = runtime.CreateGameObject("host").AddComponent<Host>();
    std::vector<std::string> log;

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }
};

Routine WaitScaled(float seconds, double& resumedAtUnscaled) {
    co_await WaitForSeconds(seconds);
    resumedAtUnscaled = Time::unscaledTime();
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScale) {
    Time::SetTimeScale(0.5f);
    double resumed = -1;
    // At half scale a frame adds 1/128 s of scaled time. After 63 frames that is 63/128, short of
    // 0.5; frame 64 reaches it, when unscaled time is 64/64 = 1.
    host.StartRoutine(WaitScaled(0.5f, resumed));
    Frames(63);
    EXPECT_EQ(resumed, -1);
    Frames(1);
    EXPECT_DOUBLE_EQ(resumed, 1.0);
}

Routine WaitUnscaled(float seconds, double& resumedAt) {
    co_await WaitForSecondsRealtime(seconds);
    resumedAt = Time::unscaledTime();
}

TEST_F(RoutineTest, UnscaledWaitIgnoresTimeScale) {
    Time::SetTimeScale(0);
    double resumed = -1;
    host.StartRoutine(WaitUnscaled(0.25f, resumed));
    Frames(16);
    EXPECT_DOUBLE_EQ(resumed, 0.25);
}

// tag is taken by value so that the coroutine keeps its own copy across the wait; out is a
// reference and has to stay valid until the resume.
Routine Tagged(std::vector<std::string>& out, std::string tag, float wait) {
    out.push_back(tag + " started");
    co_await WaitForSeconds(wait);
    out.push_back(tag + " resumed");
}

TEST_F(RoutineTest, StartRunsToFirstWaitAndSameFrameWakersResumeInStartOrder) {
    // The second routine waits less in total but both become ready in frame 4.
    host.StartRoutine(Tagged(log, "first", 4.0f / 64));
    Frames(1);
    host.StartRoutine(Tagged(log, "second", 3.0f / 64));
    EXPECT_EQ(log, (std::vector<std::string>{"first started", "second started"}));
    // The first counts from frame 0 and the second from frame 1, so 0 + 4 and 1 + 3 meet; start
    // order then decides.
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first started", "second started", "first resumed",
                                             "second resumed"}));
}

Routine ZeroWait(int& stage) {
    stage = 1;
    co_await WaitForSeconds(0);
    stage = 2;
    co_await NextFrame();
    stage = 3;
}

TEST_F(RoutineTest, ZeroSecondsMeansNextFrame) {
    int stage = 0;
    host.StartRoutine(ZeroWait(stage));
    EXPECT_EQ(stage, 1);
    Frames(1);
    EXPECT_EQ(stage, 2);
    Frames(1);
    EXPECT_EQ(stage, 3);
}

Routine Child(std::vector<std::string>& out) {
    out.push_back("child begins");
    co_await NextFrame();
    out.push_back("child ends");
}

Routine Parent(std::vector<std::string>& out) {
    out.push_back("parent begins");
    // Awaiting the child runs it to its first wait right away. When it ends, the parent goes on in
    // that same frame rather than one later.
    co_await Child(out);
    out.push_back("parent resumes");
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenItEnds) {
    host.StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends",
                                             "parent resumes"}));
}

TEST_F(RoutineTest, StoppingTheCallerStopsItsNestedChild) {
    RoutineHandle h = host.StartRoutine(Parent(log));
    h.Stop();
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    EXPECT_EQ(runtime.routines().ActiveCount(), 0u);
}

Routine AwaitHandle(RoutineHandle other, std::vector<std::string>& out) {
    co_await other;
    out.push_back("waiter resumes");
}

TEST_F(RoutineTest, AwaitingAHandleEndsWhenThatRoutineEndsOrStops) {
    RoutineHandle slow = host.StartRoutine(Tagged(log, "slow", 2.0f / 64));
    host.StartRoutine(AwaitHandle(slow, log));
    Frames(2);
    EXPECT_EQ(log.back(), "waiter resumes");

    log.clear();
    RoutineHandle stopped = host.StartRoutine(Tagged(log, "stopped", 10));
    host.StartRoutine(AwaitHandle(stopped, log));
    // Stop ends the routine at once, so "stopped resumed" is not logged, yet the waiter is
    // released by the end of the next frame instead of hanging.
    stopped.Stop();
    EXPECT_FALSE(stopped.IsRunning());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"stopped started", "waiter resumes"}));
}

Routine Counter(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    int count = 0;
    host.StartRoutine(Counter(count));
    Frames(2);
    EXPECT_EQ(count, 3);

    host.SetEnabled(false);  // disabling the component alone keeps them running
    Frames(1);
    EXPECT_EQ(count, 4);

    host.gameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(runtime.routines().ActiveCount(), 0u);

    host.gameObject().SetActive(true);
    // Reactivating the object does not revive the old counter. host is still disabled as a
    // component, yet the new routine starts and takes count from 4 to 5 before Destroy ends it.
    host.StartRoutine(Counter(count));
    runtime.Destroy(host.gameObject());
    Frames(2);
    EXPECT_EQ(count, 5);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture capture(LogCapture::Silent);
    host.gameObject().SetActive(false);
    int count = 0;
    RoutineHandle h = host.StartRoutine(Counter(count));
    // Refusal happens before the body runs, so count stays 0; the caller gets a handle that is not
    // running, and one error is logged.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

class SelfDeactivating : public Component {
  public:
    std::vector<std::string>* out = nullptr;
    Routine Run() {
        out->push_back("before");
        // Deactivating stops the routines on this object, but this one is in the middle of
        // executing, so the body continues to the next co_await and is not resumed from there.
        gameObject().SetActive(false);
        out->push_back("after, until the next wait");
        co_await NextFrame();
        out->push_back("never");
    }
};

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsOnToItsNextWait) {
    auto& c = runtime.CreateGameObject("self").AddComponent<SelfDeactivating>();
    c.out = &log;
    c.StartRoutine(c.Run());
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after, until the next wait"}));
}

Routine EndOfFrameThenPredicate(std::vector<std::string>& out, const bool& flag) {
    co_await WaitForEndOfFrame();
    out.push_back("end of frame " + std::to_string(Time::frameCount()));
    co_await WaitUntil([&flag] { return flag; });
    out.push_back("flag seen in frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, EndOfFrameAndPredicateWaits) {
    bool flag = false;
    Frames(1);
    host.StartRoutine(EndOfFrameThenPredicate(log, flag));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"end of frame 2"}));
    Frames(2);
    // Frames 3 and 4 passed with the flag still false; it is true from here, so frame 5 releases
    // the routine.
    flag = true;
    Frames(1);
    EXPECT_EQ(log.back(), "flag seen in frame 5");
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    LogCapture capture(LogCapture::Silent);
    int count = 0;
    host.StartRoutine(Throws());
    host.StartRoutine(Counter(count));
    Frames(2);
    EXPECT_TRUE(capture.ContainsSubstring("boom"));
    // The counter was started after the throwing routine and still gets 1 + 2 = 3, so the
    // exception did not cut the pass short.
    EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace engine
