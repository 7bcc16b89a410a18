/*
 * Checks what scripted faults and delays do to real calls on the local backend: failures, hangs,
 * late answers, shutdown, and a routine that awaits an answer. The fixture signs in first, and a
 * fault is scripted before the call it should hit. Time moves by running frames of 1/64 s, so
 * delays can be checked to the frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/time.h"
#include "tests/engine/backend/local/local_backend_fixture.h"

namespace engine::testing {
namespace {

using Values = std::map<std::string, std::string>;

class LocalBackendFaultsTest : public LocalBackendFixture {
  protected:
    void SetUp() override { InitializeAndSignIn(); }

    // A failed load comes back as an empty map, the same as a load that found nothing.
    Values Load(std::set<std::string> keys) {
        BackendResult<Values> loaded = Await(backend->LoadAsync(std::move(keys)));
        return loaded.ok() ? loaded.value() : Values{};
    }
};

TEST_F(LocalBackendFaultsTest, FailedCallsDoNothingAndLaterCallsWork) {
    backend->Faults().FailNext(BackendOperation::Save, BackendErrorKind::NetworkError);
    backend->Faults().FailNext(BackendOperation::Save, BackendErrorKind::Timeout);

    BackendResult<void> lost = Await(backend->SaveAsync({{"k", "1"}}));
    EXPECT_TRUE(lost.Failed(BackendErrorKind::NetworkError));
    EXPECT_TRUE(Await(backend->SaveAsync({{"k", "2"}})).Failed(BackendErrorKind::Timeout));
    // Neither "1" nor "2" was stored: a scripted failure stops the request before it reaches the
    // store.
    EXPECT_TRUE(Load({"k"}).empty());

    EXPECT_TRUE(Await(backend->SaveAsync({{"k", "3"}})).ok());
    EXPECT_EQ(Load({"k"}), (Values{{"k", "3"}}));
}

TEST_F(LocalBackendFaultsTest, AHungCallReachesTheStoreOnlyWhenReleased) {
    backend->Faults().HangNext(BackendOperation::Save);
    BackendTask<void> hung = backend->SaveAsync({{"k", "\"held\""}});
    // 300 frames are about 4.7 s; a hung call has no time limit of its own.
    Frames(300);
    EXPECT_FALSE(hung.IsDone());
    EXPECT_TRUE(Load({"k"}).empty());  // the request has not arrived
    EXPECT_EQ(backend->Faults().heldCount(BackendOperation::Save), 1u);

    EXPECT_EQ(backend->Faults().Release(BackendOperation::Save), 1);
    // Await also checks that the task is still pending here, so Release sends the request on but
    // the answer comes in a later frame.
    EXPECT_TRUE(Await(hung).ok());
    EXPECT_EQ(Load({"k"}), (Values{{"k", "\"held\""}}));
}

TEST_F(LocalBackendFaultsTest, ALateAnswerArrivesAfterItsDelayInUnscaledTime) {
    ASSERT_TRUE(Await(backend->SaveAsync({{"k", "1"}})).ok());
    // With the scale at 0, a delay counted in scaled time would never end.
    Time::SetTimeScale(0);
    backend->Faults().DelayNext(BackendOperation::Load, 0.5);  // 32 frames of 1/64 s
    BackendTask<Values> late = backend->LoadAsync({"k"});
    Frames(32);
    EXPECT_FALSE(late.IsDone());
    Frames(1);
    ASSERT_TRUE(late.IsDone());
    ASSERT_TRUE(late.Get().ok());
    EXPECT_EQ(late.Get().value(), (Values{{"k", "1"}}));
}

TEST_F(LocalBackendFaultsTest, TheConfiguredDelayHoldsEveryAnswer) {
    LocalBackendOptions options = Options();
    options.answerDelaySeconds = 0.25;
    // The replacement has not been initialized, unlike the backend from SetUp, so its first answer
    // can be timed. The new backend is built before the assignment destroys the old one.
    backend = std::make_unique<LocalBackend>(runtime, options);
    BackendTask<void> init = backend->InitializeAsync();
    // 0.25 s is 16 frames, and the answer arrives on the 17th.
    Frames(16);
    EXPECT_FALSE(init.IsDone());
    Frames(1);
    EXPECT_TRUE(init.IsDone());
}

TEST_F(LocalBackendFaultsTest, AnswersOutstandingAtShutdownAreLost) {
    BackendTask<void> pending = backend->SaveAsync({{"k", "1"}});
    backend->Faults().HangNext(BackendOperation::Load);
    BackendTask<Values> hung = backend->LoadAsync({"k"});
    // One answer is on its way and one request is hung. Destroying the backend must end both with
    // an error, or code awaiting them would wait forever.
    backend.reset();
    Frames(2);
    ASSERT_TRUE(pending.IsDone());
    EXPECT_TRUE(pending.Get().Failed(BackendErrorKind::NetworkError));
    ASSERT_TRUE(hung.IsDone());
    EXPECT_TRUE(hung.Get().Failed(BackendErrorKind::NetworkError));
}

class Caller : public Component {};

// The frame numbers stay at -1 until the routine reaches the matching step.
struct Trace {
    int64_t calledInFrame = -1;
    int64_t resumedInFrame = -1;
    bool continuedInsideTheCall = false;
    Values loaded;
};

// The coroutine keeps references to both arguments, so they must outlive it.
Routine LoadThenRecord(LocalBackend& backend, Trace& trace) {
    trace.calledInFrame = Time::frameCount();
    BackendTask<Values> task = backend.LoadAsync({"k"});
    // Read before co_await: a task already done here would let the routine carry on inside the
    // call.
    trace.continuedInsideTheCall = task.IsDone();
    BackendResult<Values> result = co_await task;
    trace.resumedInFrame = Time::frameCount();
    if (result) trace.loaded = result.value();
}

TEST_F(LocalBackendFaultsTest, AnAwaitingRoutineResumesInALaterFrame) {
    ASSERT_TRUE(Await(backend->SaveAsync({{"k", "\"v\""}})).ok());
    Caller& caller = runtime.CreateGameObject("caller").AddComponent<Caller>();
    Trace trace;
    Frames(1);
    const int64_t frame = Time::frameCount();
    // The routine runs up to its co_await within StartRoutine, so calledInFrame is set before any
    // further frame runs.
    caller.StartRoutine(LoadThenRecord(*backend, trace));
    EXPECT_EQ(trace.calledInFrame, frame);
    EXPECT_FALSE(trace.continuedInsideTheCall);
    EXPECT_EQ(trace.resumedInFrame, -1);
    Frames(1);
    EXPECT_EQ(trace.resumedInFrame, frame + 1);
    EXPECT_EQ(trace.loaded, (Values{{"k", "\"v\""}}));
}

}  // namespace
}  // namespace engine::testing
