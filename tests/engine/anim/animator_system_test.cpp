/*
 * Runs animators through whole runtime frames rather than by direct Evaluate calls, and checks
 * where the animator pass falls within a frame. Update or a routine makes a request through
 * SetTrigger or Play, the animator pass of that same frame acts on it, and LateUpdate reads the
 * result. The tests also cover which animators the pass advances, on which clock, and when they
 * leave the system.
 */
#include "engine/anim/animator_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"
#include "tests/engine/anim/anim_test_support.h"
#include "tests/support/frame_stepping.h"

namespace engine {
namespace {

using testing::ControllerFromText;
using testing::EventRecorder;

const char* kAttackAtDoubleSpeed = R"({
    "states": [{"name": "Attack", "length": 0.4, "speed": 2,
                "events": [{"time": 0.5, "handler": "OnAttackTiming"}]}]
})";

// In these 0.5 s states one frame of 1/64 s is 1/32 of normalized time. Die has no way out and may
// not re-enter itself, so once taken it runs on until something rewinds or replays it.
const char* kHero = R"({
    "parameters": [{"name": "Die", "kind": "trigger"}],
    "states": [{"name": "Idle", "length": 0.5, "loop": true}, {"name": "Die", "length": 0.5}],
    "transitions": [{"from": "Any", "to": "Die", "canTransitionToSelf": false,
                     "conditions": [{"parameter": "Die"}]}]
})";

// Declaration order matters: the runtime is built from the platform and the objects from the
// runtime. Sprite hangs under Hero, so switching Hero off also reaches an animator on Sprite.
class AnimatorSystemTest : public ::testing::Test {
  protected:
    void RunFrames(int count) { engine::testing::RunFrames(runtime, count); }

    NullPlatform platform;  // 1/64 s per frame
    Runtime runtime{platform};
    GameObject& root = runtime.CreateGameObject("Hero");
    GameObject& sprite = runtime.CreateGameObject("Sprite", &root);
};

TEST_F(AnimatorSystemTest, AnEventFiresOnceOnTheFirstFrameWhoseTimeReachesIt) {
    // Half of a 0.4 s clip at speed 2 is 0.1 s in: frame 7 (0.109 s), after frame 6
    // (0.094 s) fell short; the clip does not loop, so never again.
    auto& recorder = root.AddComponent<EventRecorder>(std::vector<std::string>{"OnAttackTiming"});
    sprite.AddComponent<Animator>(ControllerFromText(kAttackAtDoubleSpeed));
    RunFrames(64);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].frame, 7);
    EXPECT_EQ(recorder.seen[0].state, "Attack");
}

// Sets the trigger from its Update on one frame and notes what LateUpdate sees.
class DeathOnFrame : public Component {
  public:
    DeathOnFrame(Animator& animator, int64_t frame) : animator_(animator), frame_(frame) {}
    std::vector<std::string> lateStates;

  protected:
    void Update() override {
        if (Time::frameCount() == frame_) animator_.SetTrigger("Die");
    }
    // Runs after the animator pass, so an entry is the state this frame's pass settled on; the
    // first entry belongs to frame 1.
    void LateUpdate() override { lateStates.push_back(animator_.currentStateName()); }

  private:
    Animator& animator_;
    int64_t frame_;
};

TEST_F(AnimatorSystemTest, ATriggerSetInUpdateIsTakenByTheSameFramesAnimatorPass) {
    Animator& animator = sprite.AddComponent<Animator>(ControllerFromText(kHero));
    auto& driver = root.AddComponent<DeathOnFrame>(animator, 3);
    RunFrames(4);
    EXPECT_EQ(driver.lateStates, (std::vector<std::string>{"Idle", "Idle", "Die", "Die"}));
    EXPECT_FALSE(animator.GetBool("Die"));
    // Die was entered in frame 3 and given that frame's time too, so after frame 4 it stands at
    // 2/32 = 0.0625.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 2 * testing::kStep / 0.5f);
}

// Plays a one-shot state from a routine and waits for it to end, as summoning circles
// and dying enemies do.
class PlayAndWait : public Component {
  public:
    explicit PlayAndWait(Animator& animator) : animator_(animator) {}
    std::vector<std::string> seen;

  protected:
    void Start() override { StartRoutine(Watch()); }

  private:
    Routine Watch() {
        animator_.Play("Die");
        // Play is only a request until the animator pass. Without this wait the loop would still
        // find Idle and end at once with nothing but "done".
        co_await NextFrame();
        // The state is tested as well as the time, so the wait also ends if something else takes
        // the animator out of Die.
        while (animator_.IsInState("Die") && animator_.normalizedTime() < 1) {
            seen.push_back(animator_.currentStateName());
            co_await NextFrame();
        }
        seen.push_back("done");
    }

    Animator& animator_;
};

TEST_F(AnimatorSystemTest, ARoutineSeesTheStateItPlayedAfterWaitingAFrame) {
    Animator& animator = sprite.AddComponent<Animator>(ControllerFromText(kHero));
    RunFrames(1);
    auto& watcher = root.AddComponent<PlayAndWait>(animator);
    RunFrames(40);
    // The Play lands in the animator pass of the frame that asked; 0.5 s is 32 frames,
    // so the routine watches normalized 1/32 .. 31/32 and then sees 1.
    ASSERT_EQ(watcher.seen.size(), 32u);
    EXPECT_EQ(watcher.seen.front(), "Die");
    EXPECT_EQ(watcher.seen.back(), "done");
}

TEST_F(AnimatorSystemTest, OnlyActiveAndEnabledAnimatorsAdvanceAndDisablingRewinds) {
    Animator& animator = sprite.AddComponent<Animator>(ControllerFromText(kHero));
    GameObject& other = runtime.CreateGameObject("Chest");
    Animator& kept = other.AddComponent<Animator>(ControllerFromText(kHero));
    kept.keepStateOnDisable = true;
    RunFrames(8);
    animator.SetTrigger("Die");
    kept.SetTrigger("Die");
    RunFrames(4);
    ASSERT_EQ(animator.currentStateName(), "Die");

    // Switches off the parent, not the animator's own object: inactivity inherited from above has
    // to rewind it just the same. The checks come before any further frame, so the rewind must
    // happen inside the call.
    root.SetActive(false);
    kept.SetEnabled(false);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    EXPECT_EQ(kept.currentStateName(), "Die");
    float keptTime = kept.normalizedTime();
    RunFrames(4);
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    EXPECT_EQ(kept.normalizedTime(), keptTime);

    root.SetActive(true);
    kept.SetEnabled(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), testing::kStep / 0.5f);
    // Die ran for four frames before the disabling, 4/32 = 0.125, and continues from there: 0.125
    // + 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(kept.normalizedTime(), keptTime + testing::kStep / 0.5f);
}

TEST_F(AnimatorSystemTest, UnscaledAnimatorsKeepPlayingWhileTheGameIsPaused) {
    Animator& game = sprite.AddComponent<Animator>(ControllerFromText(kHero));
    Animator& menu =
        runtime.CreateGameObject("Menu").AddComponent<Animator>(ControllerFromText(kHero));
    menu.useUnscaledTime = true;
    Time::SetTimeScale(0);
    RunFrames(16);
    // The time scale is set through a static call, not on the fixture's runtime, so it goes back
    // to 1 before the checks.
    Time::SetTimeScale(1);
    EXPECT_EQ(game.normalizedTime(), 0.0f);
    // 16 frames are 0.25 s of unscaled time, half of the 0.5 s Idle clip.
    EXPECT_FLOAT_EQ(menu.normalizedTime(), 0.5f);
}

TEST_F(AnimatorSystemTest, DestroyedAnimatorsLeaveTheSystem) {
    Animator& animator = sprite.AddComponent<Animator>(ControllerFromText(kHero));
    AnimatorSystem& system = runtime.Service<AnimatorSystem>();
    EXPECT_EQ(system.animatorCount(), 1u);
    runtime.Destroy(animator);
    // Checked before a frame runs: Destroy must take the animator out of the count at once, and
    // the frames after it must not bring it back.
    EXPECT_EQ(system.animatorCount(), 0u);
    RunFrames(2);
    EXPECT_EQ(system.animatorCount(), 0u);
}

}  // namespace
}  // namespace engine
