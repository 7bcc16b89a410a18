/*
 * Plays sequences for a counted number of frames and compares the resulting log of "name@frame"
 * entries with the expected one. At time scale 1 a frame lasts 1/64 s, so something placed at time
 * t happens in the first frame whose number is at least 64 * t: 0.25 s is frame 16. Tests that
 * need a single frame to cross many events raise the time scale instead. Positions and scales are
 * compared as well, since a part has to begin where the part before it ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween_test {
namespace {

// The base fixture is built first, so the sprite's initializer can already use the runtime and the
// object it is parented to.
class SequenceTest : public TweenTest {
  protected:
    GameObject& sprite = runtime.CreateGameObject("sprite", &object);
    std::vector<std::string> events;

    // The label is copied into the callback, but the frame number is read when the callback runs,
    // so the log shows when it fired and not when it was made. The callback holds this, so it must
    // not run after the fixture is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

// A character's step: the root moves a cell while the sprite hops, and the old cell is
// released half way. 0.15 s and 0.3 s fall inside frames 10 and 20 of 1/64 s.
TEST_F(SequenceTest, StepFiresItsHalfwayCallbackOnceAndEndsExactly) {
    const float moveSpeed = 0.3f;
    int halfway = 0;
    int64_t halfwayFrame = -1, waitedFrame = -1;
    float hopAtHalfway = -1;
    // Join starts the move together with the hop appended before it. Two yoyo loops of 0.15 s fill
    // the same 0.3 s as the move, so both end together and the sprite is back on the ground.
    Sequence step = Sequence::Create()
                        .Append(tween::LocalMoveYTo(sprite.transform(), 0.3f, moveSpeed / 2)
                                    .SetEase(Ease::OutQuad)
                                    .SetLoops(2, LoopType::Yoyo))
                        .Join(tween::MoveTo(transform, {1, 0, 0}, moveSpeed).SetEase(Ease::Linear))
                        .InsertCallback(moveSpeed / 2,
                                        [&] {
                                            ++halfway;
                                            halfwayFrame = Time::frameCount();
                                            hopAtHalfway = sprite.transform().localPosition().y;
                                        })
                        .OnComplete(Note("complete"));
    // The result is passed as a parameter and not captured: a coroutine keeps its parameters in
    // its own frame, while captures live in the lambda object, which is a temporary here and gone
    // before the wait ends.
    probe.StartRoutine([](int64_t& out) -> Routine {
        co_await WaitForSeconds(0.15f);
        out = Time::frameCount();
    }(waitedFrame));

    Frames(9);
    EXPECT_EQ(halfway, 0);
    Frames(1);
    EXPECT_EQ(halfway, 1);
    EXPECT_EQ(halfwayFrame, 10);
    EXPECT_EQ(waitedFrame, 10) << "a callback at t fires with a wait of t";
    EXPECT_GT(hopAtHalfway, 0.29f) << "parts are moved before a callback at the same time";
    Frames(9);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"complete@20"}));
    EXPECT_EQ(halfway, 1);
    // Compared without tolerance, because the end values have to be exact even though 0.3 s falls
    // between two frames.
    EXPECT_EQ(transform.position(), Vec3(1, 0, 0));
    EXPECT_EQ(sprite.transform().localPosition().y, 0.0f);
    EXPECT_FALSE(step.IsActive());
}

TEST_F(SequenceTest, CallbacksFireOncePerLoopEvenWhenOneFrameCrossesSeveral) {
    struct Case {
        LoopType type;
        int loops;
    };
    // Three loops of 0.25 s take 0.75 s and four take 1 s, so both cases finish within the single
    // one second frame.
    for (Case c : {Case{LoopType::Restart, 3}, Case{LoopType::Yoyo, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        events.clear();
        Time::SetTimeScale(64);  // one frame is a whole second
        Sequence::Create()
            .InsertCallback(0, Note("start"))
            .AppendInterval(0.25f)
            .InsertCallback(0.1f, Note("cb"))
            .SetLoops(c.loops, c.type)
            .OnComplete(Note("complete"));
        // Read before the frame runs, so the frame that fires the callbacks has the next number.
        int64_t frame = Time::frameCount() + 1;
        Frames(1);
        std::vector<std::string> expected;
        for (int i = 0; i < c.loops; ++i) {
            // Odd yoyo loops run from the end to the start and meet the callbacks in reverse. Two
            // yoyo loops log start, cb, cb, start, while Restart repeats start, cb.
            bool backward = c.type == LoopType::Yoyo && i % 2 == 1;
            std::string start = "start@" + std::to_string(frame);
            std::string cb = "cb@" + std::to_string(frame);
            expected.push_back(backward ? cb : start);
            expected.push_back(backward ? start : cb);
        }
        expected.push_back("complete@" + std::to_string(frame));
        EXPECT_EQ(events, expected);
        // Further frames must add nothing to the log: a finished sequence doesn't fire again.
        Frames(3);
        EXPECT_EQ(events.size(), expected.size());
    }
}

TEST_F(SequenceTest, PartsArePlacedByAppendJoinInsertAndTheirDelays) {
    std::vector<std::string> got;
    // The flag belongs to the returned callback, so each part logs just its first update although
    // OnUpdate runs again in later frames. The list is captured by reference and has to outlive
    // the tweens.
    auto starts = [&](std::string name) {
        return [&got, name, started = false]() mutable {
            if (!started) got.push_back(name + "@" + std::to_string(Time::frameCount()));
            started = true;
        };
    };
    float a = 0, b = 0, c = 0, d = 0;
    Sequence::Create()
        .Append(tween::FromTo([&](float v) { a = v; }, 0.0f, 1.0f, 0.25f).OnUpdate(starts("a")))
        .Append(tween::FromTo([&](float v) { b = v; }, 0.0f, 1.0f, 0.5f).OnUpdate(starts("b")))
        .Join(tween::FromTo([&](float v) { c = v; }, 0.0f, 1.0f, 0.125f)
                  .SetDelay(0.25f)
                  .OnUpdate(starts("c")))
        .Insert(0.125f,
                tween::FromTo([&](float v) { d = v; }, 0.0f, 1.0f, 0.125f).OnUpdate(starts("d")))
        .AppendCallback(Note("end"));
    // The sequence lasts 0.75 s: b runs from 0.25 to 0.75, while the delayed c is over at 0.625
    // and doesn't extend it.
    Frames(64);
    // a at 0, d at 0.125, b at 0.25 (after a), c at 0.25 + 0.25 (joined to b, delayed);
    // the appended callback at the end, 0.75.
    EXPECT_EQ(got, (std::vector<std::string>{"a@1", "d@8", "b@16", "c@32"}));
    EXPECT_EQ(events, (std::vector<std::string>{"end@48"}));
    // The sum is 4 only if the four setters have received their end value of 1, including those
    // whose part ended well before the sequence did.
    EXPECT_EQ(a + b + c + d, 4);
}

TEST_F(SequenceTest, AFrameThatJumpsOverAPartLeavesItsEndForTheNext) {
    Sequence::Create()
        .Append(tween::ScaleTo(transform, {2, 2, 2}, 0.1f).SetEase(Ease::OutBack))
        .Append(tween::ScaleTo(transform, {1, 1, 1}, 0.1f).SetEase(Ease::Linear));
    Time::SetTimeScale(9.6f);  // 0.15 s in the first frame
    Frames(1);
    // The second part must start from 2, the end of the first, although no frame fell on that end.
    // At 0.15 s it is half way from 2 to 1, which gives 1.5. Had the first part been skipped, the
    // scale would have started from 1 and stayed there.
    EXPECT_NEAR(transform.localScale().x, 1.5f, 1e-5f);
}

TEST_F(SequenceTest, RestartLoopsReturnPartsToTheirStartLastPartFirst) {
    // One loop is 0.125 + 0.25 + 0.25 = 0.625 s, or 40 frames.
    Sequence::Create()
        .AppendInterval(0.125f)
        .Append(tween::MoveTo(transform, {1, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .Append(tween::MoveTo(transform, {1, 1, 0}, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart);
    Frames(39);
    EXPECT_EQ(transform.position().x, 1);
    Frames(2);  // early in the second loop, before either part plays again
    // The second part started at (1, 0, 0) and the first at (0, 0, 0). Rewinding the last part
    // first leaves the first part's start in place; the other order would leave x at 1.
    EXPECT_EQ(transform.position(), Vec3(0, 0, 0));
    // Frame 56 is 16 frames into the loop: 8 for the interval and 8 of the 16 that the first move
    // takes.
    Frames(15);  // half way through the first part of the second loop
    EXPECT_EQ(transform.position(), Vec3(0.5f, 0, 0));
    Frames(24);
    EXPECT_EQ(transform.position(), Vec3(1, 1, 0));
}

TEST_F(SequenceTest, YoyoSequenceEndsWhereItStarted) {
    transform.SetPosition({0, 2, 0});
    Sequence s = Sequence::Create()
                     .Append(tween::MoveTo(transform, {3, 2, 0}, 0.25f))
                     .Append(tween::ScaleTo(transform, {2, 2, 1}, 0.25f))
                     .SetLoops(2, LoopType::Yoyo);
    // One loop is 0.5 s, or 32 frames, so this is the turning point with both parts at their ends.
    Frames(32);
    EXPECT_EQ(transform.position(), Vec3(3, 2, 0));
    EXPECT_EQ(transform.localScale(), Vec3(2, 2, 1));
    Frames(32);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(transform.position(), Vec3(0, 2, 0));
    EXPECT_EQ(transform.localScale(), Vec3(1, 1, 1));
}

TEST_F(SequenceTest, KillingTheSequenceFromItsCallbackStopsTheRest) {
    // Declared before the chain because the callback captures it by reference and needs the
    // finished handle when it runs.
    Sequence s;
    s = Sequence::Create()
            .InsertCallback(0.1f, [&] { s.Kill(); })
            .InsertCallback(0.1f, Note("same time, after the kill"))
            .InsertCallback(0.2f, Note("later"))
            .Append(tween::MoveTo(transform, {1, 0, 0}, 0.25f).OnKill(Note("part killed")))
            .OnComplete(Note("complete"))
            .OnKill(Note("killed"));
    // One frame now covers a second, more than the whole timeline, so the later callbacks are due
    // in the same frame and are held back by the kill alone.
    Time::SetTimeScale(64);
    Frames(1);
    // The part reports its kill before the sequence does, and OnComplete stays silent because this
    // kill doesn't complete.
    EXPECT_EQ(events, (std::vector<std::string>{"part killed@1", "killed@1"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillWithCompleteRunsWhatRemainsInOrder) {
    Sequence s = Sequence::Create()
                     .AppendCallback(Note("start"))
                     .Append(tween::MoveTo(transform, {2, 0, 0}, 1))
                     .AppendCallback(Note("middle"))
                     .Append(tween::MoveTo(transform, {2, 2, 0}, 1).OnComplete(Note("part")))
                     .AppendCallback(Note("end"))
                     .OnComplete(Note("complete"));
    Frames(10);
    // Only 10/64 s have played, so the rest of the timeline runs inside this call. That is why the
    // entries after "start" carry frame 10.
    s.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "middle@10", "part@10", "end@10",
                                                "complete@10"}));
    // The second move takes its start from the end of the first, so x is 2 although neither move
    // had finished by itself.
    EXPECT_EQ(transform.position(), Vec3(2, 2, 0));
}

TEST_F(SequenceTest, PartsBelongToTheirSequence) {
    LogCapture capture(LogCapture::Silent);
    TweenHandle part = tween::MoveTo(transform, {1, 0, 0}, 0.5f);
    Sequence s = Sequence::Create().Append(part).AppendCallback(Note("end"));
    Frames(1);
    // Killing a part alone is refused with a log message, and the part stays active until its
    // sequence ends.
    part.Kill();
    EXPECT_TRUE(capture.ContainsSubstring("cannot be killed on its own"));
    EXPECT_EQ(tween::KillAllOf(&transform), 0) << "parts are not matched by their target";
    EXPECT_TRUE(part.IsActive());

    // Refused: a part twice, a tween that played, a killed tween, adding after the start.
    TweenHandle played = tween::MoveTo(sprite.transform(), {1, 0, 0}, 1);
    // One frame is enough to make this tween count as started, which bars it from being added
    // below.
    Frames(1);
    TweenHandle killed = tween::MoveTo(sprite.transform(), {1, 0, 0}, 1);
    killed.Kill();
    Sequence other = Sequence::Create().Append(part).Append(played).Append(killed);
    EXPECT_TRUE(capture.ContainsSubstring("already part of a sequence"));
    EXPECT_TRUE(capture.ContainsSubstring("already started playing"));
    EXPECT_TRUE(capture.ContainsSubstring("already completed or been killed"));
    s.AppendInterval(1);
    EXPECT_TRUE(capture.ContainsSubstring("the sequence has already started playing"));
    // Each of the three parts was refused, so the sequence is still empty.
    EXPECT_EQ(other.get()->Duration(), 0);

    // With the two earlier frames this makes 32, the 0.5 s of the part. The refused interval has
    // not moved the end.
    Frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"end@32"}));
    EXPECT_FALSE(part.IsActive()) << "a part ends with its sequence";
    EXPECT_TRUE(part.IsComplete());

    // A sequence given a target is killed by it.
    Sequence targeted =
        Sequence::Create().Append(tween::MoveTo(transform, {0, 0, 0}, 1)).SetTarget(&transform);
    // The count is 1 and not 2: the sequence matches by its own target, while its part, which
    // moves the same transform, isn't counted.
    EXPECT_EQ(tween::KillAllOf(&transform), 1);
    EXPECT_FALSE(targeted.IsActive());
}

TEST_F(SequenceTest, APartWhoseObjectIsDestroyedDropsOutAndTheRestPlaysOn) {
    GameObject& doomed = runtime.CreateGameObject("doomed");
    Sequence::Create()
        .Append(tween::MoveTo(doomed.transform(), {5, 0, 0}, 0.5f))
        .Join(tween::MoveTo(transform, {5, 0, 0}, 0.5f))
        .InsertCallback(0.4f, Note("late"))
        .OnComplete(Note("complete"));
    // Destroyed well before either move ends. The rest keeps its times: "late" at 0.4 s is 25.6
    // frames, so frame 26, and the end at 0.5 s is frame 32.
    Frames(4);
    Destroy(&doomed);
    Frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"late@26", "complete@32"}));
    EXPECT_EQ(transform.position(), Vec3(5, 0, 0));
}

TEST_F(SequenceTest, SequenceLinkedToADestroyedObjectEndsSilently) {
    GameObject& owner = runtime.CreateGameObject("owner");
    Sequence s = Sequence::Create()
                     .Append(tween::MoveTo(owner.transform(), {5, 0, 0}, 0.5f))
                     .InsertCallback(0.25f, Note("callback"))
                     .OnKill(Note("killed"))
                     .SetLink(owner);
    Frames(4);
    Destroy(&owner);
    Frames(40);
    EXPECT_FALSE(s.IsActive());
    // The link ends the whole sequence without a callback, OnKill included. Without it, the
    // callback at 0.25 s would have fired in frame 16, within the frames played here.
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, NestedSequencePlaysOnItsParentsTimeline) {
    Sequence inner = Sequence::Create()
                         .AppendInterval(0.25f)
                         .AppendCallback(Note("inner"))
                         .Append(tween::MoveTo(transform, {1, 0, 0}, 0.25f));
    Sequence::Create()
        .AppendInterval(0.25f)
        .Append(inner)
        .AppendCallback(Note("outer"))
        .OnComplete(Note("complete"));
    // The inner sequence starts at 0.25 s, so its callback at its own 0.25 s fires at 0.5 s, frame
    // 32. Its length of 0.5 s puts the outer callback at 0.75 s, frame 48.
    Frames(64);
    EXPECT_EQ(events, (std::vector<std::string>{"inner@32", "outer@48", "complete@48"}));
    EXPECT_EQ(transform.position(), Vec3(1, 0, 0));
}

TEST_F(SequenceTest, UnscaledSequencePlaysWhileTheGameIsFrozen) {
    Time::SetTimeScale(0);
    Sequence::Create()
        .Append(tween::MoveTo(transform, {1, 0, 0}, 0.25f))
        .OnComplete(Note("complete"))
        .SetUnscaledTime();
    // Unscaled frames still last 1/64 s at time scale 0, so 0.25 s takes the usual 16 frames.
    Frames(16);
    EXPECT_EQ(events, (std::vector<std::string>{"complete@16"}));
}

TEST_F(SequenceTest, EmptySequenceCompletesInItsFirstFrame) {
    Sequence s = Sequence::Create().OnComplete(Note("complete"));
    // The second frame shows that a sequence of zero length completes once and doesn't repeat
    // itself.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"complete@1"}));
    EXPECT_TRUE(s.IsComplete());
}

}  // namespace
}  // namespace engine::tween_test
