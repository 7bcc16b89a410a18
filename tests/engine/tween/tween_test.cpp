/*
 * Drives single tweens frame by frame through the shared fixture and checks values, callbacks and
 * handle state at exact frames. A frame is 1/64 s at time scale 1, so durations such as 0.25 s (16
 * frames) and 0.5 s (32 frames) put the half way point on a frame boundary. A tween reads its
 * start value when it first plays, writes through its target or setter, and lands exactly on its
 * end value. The last tests cover routines that await a tween and handles that outlive the
 * runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween_test {
namespace {

TEST_F(TweenTest, EndsInTheSameFrameAsAWaitOfItsLengthWithTheExactEndValue) {
    // Awkward start and end values and an overshooting ease: nothing may drift at the end.
    transform.SetPosition({0.1f, 0.7f, 0});
    const Vec3 target{0.3f, -0.9f, 0.2f};
    int64_t completedFrame = -1, waitedFrame = -1;
    bool lateUpdateSawIt = false;
    // Started from game code in the middle of frame 1, as a mover would.
    probe.onUpdate = [&] {
        // onUpdate runs again each frame; without this guard a new tween and a new wait would
        // start every time.
        if (Time::frameCount() != 1) return;
        tween::MoveTo(transform, target, 0.3f).SetEase(Ease::OutBack).OnComplete([&] {
            completedFrame = Time::frameCount();
            EXPECT_EQ(transform.position(), target);
        });
        // A wait of the same length, started in the same Update, gives the frame in which the
        // tween has to finish.
        probe.StartRoutine([](int64_t& out) -> Routine {
            co_await WaitForSeconds(0.3f);
            out = Time::frameCount();
        }(waitedFrame));
    };
    probe.onLateUpdate = [&] {
        // This holds only if OnComplete has already set completedFrame earlier in the same frame,
        // which proves the order of the two.
        if (completedFrame == Time::frameCount()) lateUpdateSawIt = true;
    };

    Frames(20);  // the tween has played 19/64 s < 0.3 s
    EXPECT_EQ(completedFrame, -1);
    EXPECT_NE(transform.position(), target);
    // The tween began in frame 1, so after frame 21 it has played 20/64 = 0.3125 s, the first
    // total beyond 0.3 s.
    Frames(1);
    EXPECT_EQ(completedFrame, 21);
    EXPECT_EQ(waitedFrame, 21);
    EXPECT_TRUE(lateUpdateSawIt) << "OnComplete runs in the tween pass, before LateUpdate";
    EXPECT_EQ(transform.position(), target);
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, StartsFromTheValueAtItsFirstFrameAndFollowsItsEase) {
    TweenHandle t = tween::LocalMoveTo(transform, {4, 0, 0}, 0.5f).SetEase(Ease::Linear);
    transform.SetLocalPosition({2, 0, 0});  // moved before the tween's first frame
    // Half way from 2, the position at the first frame, to 4 is 3. Had the start been read when
    // the tween was made, x would be 2.
    Frames(16);                             // half way
    EXPECT_FLOAT_EQ(transform.localPosition().x, 3);

    // The first tween is still running and keeps writing x, so it reaches 4 in the same 16 frames
    // in which the eased tween gets to 0.5 * 0.5 = 0.25 in y.
    transform.SetLocalPosition({});
    TweenHandle eased = tween::LocalMoveYTo(transform, 1, 0.5f).SetEase(Ease::InQuad);
    Frames(16);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 4) << "the y tween writes only y";
}

TEST_F(TweenTest, YoyoWithTwoLoopsEndsWhereItStarted) {
    transform.SetLocalPosition({0, 0.1f, 0});
    std::vector<float> heights;
    bool done = false;
    tween::LocalMoveYTo(transform, 0.3f, 0.25f)
        .SetEase(Ease::OutQuad)
        .SetLoops(2, LoopType::Yoyo)
        .OnUpdate([&] { heights.push_back(transform.localPosition().y); })
        .OnComplete([&] { done = true; });
    // One loop is 16 frames, so the last height recorded so far is the top.
    Frames(16);
    EXPECT_FLOAT_EQ(heights.back(), 0.3f) << "the top at the end of the first loop";
    Frames(15);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(transform.localPosition().y, 0.1f);
    // The way back mirrors the way up.
    ASSERT_EQ(heights.size(), 32u);
    // Entry i is taken at (i + 1)/64 s and entry 30 - i at (31 - i)/64 s, equally far from the top
    // at entry 15. Entry 31, the return to the start, has no partner because no update is recorded
    // at time zero.
    for (size_t i = 0; i < 15; ++i)
        EXPECT_FLOAT_EQ(heights[i], heights[30 - i]) << i;
}

TEST_F(TweenTest, RestartLoopsJumpBackAndEndlessLoopsNeverComplete) {
    bool completed = false;
    float value = 0;
    tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { completed = true; });
    Frames(20);  // 1.25 loops
    // A quarter into the second loop the value is 0.25, so the loop has started again from 0 and
    // not from the 1 it had reached.
    EXPECT_FLOAT_EQ(value, 0.25f);
    Frames(28);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 1.0f);

    float endless = 0;
    TweenHandle forever =
        tween::FromTo([&](float v) { endless = v; }, 0.0f, 1.0f, 0.25f).SetLoops(-1);
    // 320 frames are 20 loops of 0.25 s, and the count of -1 still leaves the tween running.
    Frames(64 * 5);
    EXPECT_TRUE(forever.IsActive());
    forever.Kill();
    EXPECT_FALSE(forever.IsActive());
    // An endless tween that is killed is over but not complete, so the two states have to be asked
    // for separately.
    EXPECT_FALSE(forever.IsComplete());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndKillWithoutStopsWhereItIs) {
    std::vector<std::string> events;
    TweenHandle finished = tween::MoveTo(transform, {5, 5, 0}, 1)
                               .SetLoops(3, LoopType::Yoyo)
                               .OnComplete([&] { events.push_back("complete A"); })
                               .OnKill([&] { events.push_back("kill A"); });
    Frames(10);
    // Kill(true) goes to the end of the third loop, not of the current one. The loops run forward,
    // back, forward, so the tween ends on its target.
    finished.Kill(true);
    EXPECT_EQ(transform.position(), Vec3(5, 5, 0)) << "an odd number of yoyo loops ends at the end";
    EXPECT_TRUE(finished.IsComplete());

    TweenHandle stopped = tween::MoveTo(transform, {0, 0, 0}, 1)
                              .OnComplete([&] { events.push_back("complete B"); })
                              .OnKill([&] { events.push_back("kill B"); });
    Frames(10);
    Vec3 where = transform.position();
    stopped.Kill();
    Frames(5);
    EXPECT_EQ(transform.position(), where);
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(stopped.IsComplete());
    stopped.Kill(true);  // no longer active: nothing happens

    // Completing a tween that has not played yet still captures its start and ends exactly.
    TweenHandle fresh = tween::ScaleTo(transform, {2, 3, 1}, 1).SetDelay(5);
    // The delay has not passed and no frame has run, yet completing skips both and writes the end
    // scale.
    fresh.Kill(true);
    EXPECT_EQ(transform.localScale(), Vec3(2, 3, 1));

    // Completing runs OnComplete and then OnKill, a plain kill runs OnKill alone, and the second
    // Kill on the stopped handle adds nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"complete A", "kill A", "kill B"}));
}

TEST_F(TweenTest, KillAllOfMatchesTheTargetOnly) {
    GameObject& other = runtime.CreateGameObject("other");
    int killed = 0;
    tween::MoveTo(transform, {1, 0, 0}, 1).OnKill([&] { ++killed; });
    tween::ScaleTo(transform, {2, 2, 2}, 1).OnKill([&] { ++killed; });
    TweenHandle untouched = tween::MoveTo(other.transform(), {1, 0, 0}, 1);
    float value = 0;
    // A tween made from a getter and a setter names no object by itself; SetTarget is what lets
    // KillAllOf find it.
    TweenHandle generic =
        tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetTarget(&transform);
    Frames(2);
    EXPECT_EQ(tween::KillAllOf(&transform), 3);
    // Three tweens were killed, but the generic one has no OnKill, so the counter stops at 2.
    EXPECT_EQ(killed, 2);
    EXPECT_FALSE(generic.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_EQ(tween::KillAllOf(nullptr), 0);
}

TEST_F(TweenTest, UnscaledTweenAdvancesAtTimeScaleZeroWhileAScaledOneDoesNot) {
    Time::SetTimeScale(0);
    GameObject& other = runtime.CreateGameObject("other");
    tween::MoveTo(transform, {1, 0, 0}, 0.25f).SetEase(Ease::Linear);
    bool unscaledDone = false;
    tween::MoveTo(other.transform(), {1, 0, 0}, 0.25f)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([&] { unscaledDone = true; });
    Frames(8);
    EXPECT_EQ(transform.position().x, 0);
    EXPECT_FLOAT_EQ(other.transform().position().x, 0.5f);
    Frames(8);
    EXPECT_TRUE(unscaledDone);
    EXPECT_EQ(transform.position().x, 0);
    Time::SetTimeScale(0.5f);
    // 16 frames at half speed are 0.125 s of scaled time, half of the 0.25 s. The scaled tween has
    // gained nothing from the frames at scale 0.
    Frames(16);
    EXPECT_FLOAT_EQ(transform.position().x, 0.5f) << "half speed";
}

TEST_F(TweenTest, PausedTweenHoldsItsTime) {
    float value = 0;
    TweenHandle t =
        tween::FromTo([&](float v) { value = v; }, 0.0f, 1.0f, 0.5f).SetEase(Ease::Linear);
    // 8 frames are 0.125 s of 0.5 s, hence the value 0.25 after the pause. The remaining 0.375 s
    // take 24 frames, and the 100 paused ones don't count.
    Frames(8);
    t.Pause();
    Frames(100);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(24);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    float value = 0;
    tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f);
    Frames(8);
    value = 2;  // still waiting: the tween will start from here
    // The delay of 0.25 s ends with frame 16, where the start value is read as 2 and nothing has
    // moved yet.
    Frames(8);
    EXPECT_EQ(value, 2);
    Frames(8);
    // Half way from 2 to 10 is 6; a start read at creation would have given 5.
    EXPECT_FLOAT_EQ(value, 6);
}

TEST_F(TweenTest, ColourAndVectorGettersAndSetters) {
    Color tint = Color::White();
    // Starts away from zero to show that FromTo takes its start from its argument and not from the
    // variable: y is half of 4 after 16 frames, not 2.5.
    Vec3 offset{1, 1, 1};
    tween::To([&] { return tint; }, [&](Color c) { tint = c; }, Color::Clear(), 0.5f)
        .SetEase(Ease::Linear);
    tween::FromTo([&](Vec3 v) { offset = v; }, Vec3{0, 0, 0}, Vec3{2, 4, 6}, 0.5f)
        .SetEase(Ease::Linear);
    Frames(16);
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
    EXPECT_FLOAT_EQ(offset.y, 2);
    Frames(16);
    EXPECT_EQ(tint, Color::Clear());
    EXPECT_EQ(offset, Vec3(2, 4, 6));
}

TEST_F(TweenTest, RotationIsANumberOfDegreesNotAnAngle) {
    // -720 degrees is the same orientation as 0, so a tween along the shortest angle would not
    // turn at all. Here the number itself runs through -360 and makes two full turns.
    tween::LocalRotateTo(transform, -720, 0.5f).SetEase(Ease::Linear);
    Frames(16);
    EXPECT_FLOAT_EQ(transform.localRotation(), -360);
    Frames(16);
    EXPECT_EQ(transform.localRotation(), -720);
}

TEST_F(TweenTest, WorldAndLocalTweensUseTheirSpace) {
    GameObject& parent = runtime.CreateGameObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = runtime.CreateGameObject("child", &parent);
    tween::MoveTo(child.transform(), {12, 4, 0}, 0.25f);
    Frames(16);
    EXPECT_EQ(child.transform().position(), Vec3(12, 4, 0));
    // The parent sits at (10, 0) with scale 2, so the world target (12, 4) is ((12 - 10) / 2, 4 /
    // 2) = (1, 2) in local space.
    EXPECT_EQ(child.transform().localPosition(), Vec3(1, 2, 0));
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsSilently) {
    GameObject& doomed = runtime.CreateGameObject("doomed");
    int callbacks = 0;
    TweenHandle move = tween::MoveTo(doomed.transform(), {3, 0, 0}, 1)
                           .OnUpdate([&] { ++callbacks; })
                           .OnComplete([&] { ++callbacks; })
                           .OnKill([&] { ++callbacks; });
    TweenHandle jump = tween::JumpTo(doomed.transform(), {3, 0, 0}, 1, 1, 1);
    Frames(4);
    // Updates have been counted up to here; from the destruction on, the number must not change.
    int before = callbacks;
    Destroy(&doomed);
    Frames(1);  // the object's memory is freed at the end of this frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(jump.IsActive());
    // Longer than the 1 s of the tweens, so one that was still running would have reached its end
    // and called back.
    Frames(70);
    EXPECT_EQ(callbacks, before);
    move.Kill(true);  // handle still safe to use
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, JumpReachesItsTargetAndPeaksAtItsPower) {
    struct Case {
        int count;
        float power;
    };
    // One hop of height 2 peaks at half time. Two hops of height 0.5 peak at a quarter and at
    // three quarters and touch down at half time.
    for (Case c : {Case{1, 2.0f}, Case{2, 0.5f}}) {
        SCOPED_TRACE(c.count);
        transform.SetPosition({0, 0, 0});
        float peak = -1;
        float atHalf = -1;
        TweenHandle jump = tween::JumpTo(transform, {4, 1, 0}, c.power, c.count, 1)
                               .SetEase(Ease::Linear)
                               .OnUpdate([&] {
                                   // x runs linearly from 0 to 4, so x / 4 is the progress. The
                                   // height without the hop goes from 0 to 1 and equals it, which
                                   // leaves the hop alone in lift.
                                   float base = transform.position().x / 4;  // linear y base
                                   float lift = transform.position().y - base;
                                   peak = std::max(peak, lift);
                                   // Each case plays exactly 64 frames, so the remainder finds the
                                   // middle of both: frame 32 for the first and frame 96 for the
                                   // second.
                                   if (Time::frameCount() % 64 == 32) atHalf = lift;
                               });
        Frames(64);
        EXPECT_FALSE(jump.IsActive());
        EXPECT_EQ(transform.position(), Vec3(4, 1, 0));
        EXPECT_NEAR(peak, c.power, 0.01f);
        // One hop peaks half way; two hops touch down there.
        EXPECT_NEAR(atHalf, c.count == 1 ? c.power : 0.0f, 0.01f);
    }
}

TEST_F(TweenTest, TweenMadeInACallbackStartsInTheNextFrame) {
    float value = 0;
    int64_t secondStarted = -1;
    tween::FromTo([&](float v) { value = v; }, 0.0f, 1.0f, 0.25f).OnComplete([&] {
        tween::FromTo([&](float v) { value = v; }, 1.0f, 2.0f, 0.25f)
            .SetEase(Ease::Linear)
            .OnUpdate([&] {
                if (secondStarted < 0) secondStarted = Time::frameCount();
            });
    });
    Frames(16);
    // The second tween has been created in this frame but hasn't written yet, so the end value of
    // the first still stands.
    EXPECT_EQ(value, 1);
    Frames(1);
    EXPECT_EQ(secondStarted, 17);
    // One of its 16 frames has played: 1 + 1/16 = 1.0625.
    EXPECT_FLOAT_EQ(value, 1.0625f);
}

TEST_F(TweenTest, EaseCurveShapesTheTween) {
    // SetEase takes the curve through a shared pointer or as an object, and both tweens must
    // agree. Half way the curve reads 0.9, which gives 9 of 10; a linear ease would give 5.
    auto curve =
        std::make_shared<const AnimationCurve>(std::vector<Keyframe>{{0, 0}, {0.5f, 0.9f}, {1, 1}});
    float a = 0, b = 0;
    tween::FromTo([&](float v) { a = v; }, 0.0f, 10.0f, 0.5f).SetEase(curve);
    tween::FromTo([&](float v) { b = v; }, 0.0f, 10.0f, 0.5f).SetEase(*curve);
    Frames(16);
    EXPECT_FLOAT_EQ(a, 9);
    EXPECT_FLOAT_EQ(b, 9);
    Frames(16);
    EXPECT_EQ(a, 10);
}

// ---- awaiting ----------------------------------------------------------------------------

Routine AwaitTween(TweenHandle tween, int64_t& resumedFrame) {
    // The handle is a parameter by value, so the coroutine frame keeps its own copy while it is
    // suspended. The result goes through a reference, so the caller's variable has to outlive the
    // routine.
    co_await WaitForCompletion(tween);
    resumedFrame = Time::frameCount();
}

Routine AwaitMember(TweenHandle tween, int64_t& resumedFrame) {
    // The same wait through the handle's own method; the test below runs both forms and expects
    // the same frame.
    co_await tween.AwaitCompletion();
    resumedFrame = Time::frameCount();
}

TEST_F(TweenTest, RoutineAwaitingATweenResumesInItsCompletionFrame) {
    TweenHandle t = tween::MoveTo(transform, {1, 0, 0}, 0.25f);
    int64_t resumed = -1, resumedMember = -1;
    probe.StartRoutine(AwaitTween(t, resumed));
    probe.StartRoutine(AwaitMember(t, resumedMember));
    Frames(15);
    EXPECT_EQ(resumed, -1);
    Frames(1);
    EXPECT_EQ(resumed, 16);
    EXPECT_EQ(resumedMember, 16);

    // A tween that is already over does not make the routine wait at all.
    int64_t late = -1;
    probe.StartRoutine(AwaitTween(t, late));
    // StartRoutine runs the routine up to its first real wait before it returns. With nothing to
    // wait for, the body has already finished here, still in frame 16.
    EXPECT_EQ(late, 16);
    int64_t empty = -1;
    // A default handle refers to no tween and is treated like one that is over, so awaiting it
    // can't hang.
    probe.StartRoutine(AwaitTween(TweenHandle(), empty));
    EXPECT_EQ(empty, 16);
}

TEST_F(TweenTest, RoutineAwaitingATweenResumesInTheFrameItIsKilled) {
    TweenHandle t = tween::MoveTo(transform, {1, 0, 0}, 10);
    int64_t resumed = -1;
    probe.StartRoutine(AwaitTween(t, resumed));
    probe.onUpdate = [&] {
        // The kill happens in Update, and the waiting routine still resumes within the same frame,
        // although the tween was nowhere near its 10 s.
        if (Time::frameCount() == 5) t.Kill();
    };
    Frames(4);
    EXPECT_EQ(resumed, -1);
    Frames(1);
    EXPECT_EQ(resumed, 5);
}

TEST(TweenLifetimeTest, HandlesOutliveTheirRuntime) {
    // Declared outside the block so that it survives the runtime, the platform and the captured
    // value, which are destroyed at the closing brace in reverse order of their declaration.
    TweenHandle kept;
    {
        float value = 0;
        NullPlatform platform;
        Runtime runtime(platform);
        kept = tween::FromTo([&value](float v) { value = v; }, 0.0f, 1.0f, 1.0f);
        runtime.RunFrame();
        EXPECT_TRUE(kept.IsActive());
    }
    // The handle has to notice that its tween is gone. Completing it must not reach the setter,
    // whose reference to value no longer points at a living variable.
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(true);  // nothing left to touch
}

}  // namespace
}  // namespace engine::tween_test
