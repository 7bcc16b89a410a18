/*
 * Checks a single animator step by step: a controller is built from JSON text, parameters or Play
 * are set, and Evaluate is called with a chosen number of seconds. SetTrigger, SetBool and Play
 * change no state by themselves; the next Evaluate first acts on a pending Play or looks for a
 * transition, then advances the clip and fires the events it passes. Rebind and SetController
 * instead take hold at once. Many expectations depend on that order, for example that an exit time
 * reached in one evaluation is only acted on in the next.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

using testing::ControllerFromText;
using testing::EventRecorder;
using testing::kStep;

// The animator sits on a "Sprite" child, as on characters; these tests call Evaluate
// themselves, one fixed step at a time.
class AnimatorTest : public ::testing::Test {
  protected:
    Animator& Make(std::string_view json) {
        return sprite.AddComponent<Animator>(ControllerFromText(json));
    }
    // The step is 1/64 s, a power of two, so sums such as 16 steps = 0.25 s come out exact and a
    // test can stop right on an event or exit time.
    static void Steps(Animator& animator, int count) {
        for (int i = 0; i < count; ++i)
            animator.Evaluate(kStep);
    }

    NullPlatform platform;
    Runtime runtime{platform};
    GameObject& root = runtime.CreateGameObject("Hero");
    GameObject& sprite = runtime.CreateGameObject("Sprite", &root);
};

// Not valid JSON until WithSelf fills in %SELF%. No transition tests Other, which makes it the
// trigger that must survive.
const char* kDeathMachine = R"({
    "parameters": [{"name": "Die", "kind": "trigger"}, {"name": "Other", "kind": "trigger"}],
    "states": [{"name": "Idle", "length": 0.5, "loop": true}, {"name": "Die", "length": 0.5}],
    "transitions": [{"from": "Any", "to": "Die", "canTransitionToSelf": %SELF%,
                     "conditions": [{"parameter": "Die"}]}]
})";

std::string WithSelf(bool self) {
    std::string json = kDeathMachine;
    // Swaps the six characters of the placeholder for a bare JSON literal. Were the placeholder
    // missing, find would give npos and replace would throw std::out_of_range.
    json.replace(json.find("%SELF%"), 6, self ? "true" : "false");
    return json;
}

TEST_F(AnimatorTest, AnAnyStateTriggerIsTakenByTheNextUpdateAndConsumed) {
    Animator& animator = Make(WithSelf(false));
    animator.Evaluate(kStep);
    animator.SetTrigger("Die");
    animator.SetTrigger("Other");
    EXPECT_EQ(animator.currentStateName(), "Idle");

    animator.Evaluate(kStep);
    EXPECT_EQ(animator.currentStateName(), "Die");
    EXPECT_FALSE(animator.GetBool("Die"));
    // A trigger no transition tested stays set until something takes it.
    EXPECT_TRUE(animator.GetBool("Other"));
    // The new state already ran this update's time.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), kStep / 0.5f);
}

TEST_F(AnimatorTest, AnAnyStateTransitionReentersItsTargetOnlyWhenAllowed) {
    for (bool self : {false, true}) {
        SCOPED_TRACE(self ? "may re-enter" : "may not re-enter");
        Animator& animator = Make(WithSelf(self));
        animator.SetTrigger("Die");
        // The first of these steps takes the trigger and already counts for Die, so Die stands at
        // 8/32 = 0.25 afterwards.
        Steps(animator, 8);
        ASSERT_EQ(animator.currentStateName(), "Die");
        animator.SetTrigger("Die");
        animator.Evaluate(kStep);
        if (self) {
            // Re-entry starts the clip over: 1/32, against 9/32 = 0.28125 when Die simply runs on.
            EXPECT_FLOAT_EQ(animator.normalizedTime(), kStep / 0.5f);
            EXPECT_FALSE(animator.GetBool("Die"));
        } else {
            EXPECT_FLOAT_EQ(animator.normalizedTime(), 9 * kStep / 0.5f);
            EXPECT_TRUE(animator.GetBool("Die"));  // not taken, so not consumed
        }
        runtime.Destroy(animator);
    }
}

// Go and Die both hold at the first evaluation, and Die wins although its transition is last in
// the list. Steps of zero seconds let transitions be taken without moving any clip.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstThenTheStatesOwnInFileOrder) {
    Animator& animator = Make(R"({
        "parameters": [{"name": "Go", "kind": "bool"}, {"name": "Die", "kind": "trigger"}],
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "A", "length": 1},
                   {"name": "B", "length": 1}, {"name": "Die", "length": 1}],
        "transitions": [
            {"from": "Idle", "to": "A", "conditions": [{"parameter": "Go", "mode": "true"}]},
            {"from": "Idle", "to": "B", "conditions": [{"parameter": "Go", "mode": "true"}]},
            {"from": "Any", "to": "Die", "conditions": [{"parameter": "Die"}]}]
    })");
    animator.SetBool("Go", true);
    animator.SetTrigger("Die");
    animator.Evaluate(0);
    EXPECT_EQ(animator.currentStateName(), "Die");
    animator.Play("Idle");
    animator.Evaluate(0);  // Play's evaluation takes no transition
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // Go is a bool and is not consumed, so it still holds here; A wins over B by standing earlier
    // in the list.
    animator.Evaluate(0);
    EXPECT_EQ(animator.currentStateName(), "A");
}

TEST_F(AnimatorTest, AnExitTimeTransitionWaitsForItsExitTime) {
    Animator& animator = Make(R"({
        "states": [{"name": "Attack", "length": 0.5}, {"name": "Idle", "length": 1, "loop": true}],
        "transitions": [{"from": "Attack", "to": "Idle", "exitTime": 0.5}]
    })");
    // 0.25 s of clip is 16 steps; the evaluation after the one that reached it leaves.
    Steps(animator, 16);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    // Transitions are looked at before time advances, so the 16th step could only reach 0.5; this
    // one finds it reached and leaves.
    animator.Evaluate(kStep);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

// With conditions, an exit time in a loop is a point to be crossed on each pass, not a threshold
// that stays met. At 0.75 the value 0.5 is already behind, so setting Go there must wait for 1.5.
TEST_F(AnimatorTest, AnExitTimeWithConditionsInALoopWaitsForTheNextPassCrossingIt) {
    Animator& animator = Make(R"({
        "parameters": [{"name": "Go", "kind": "bool"}],
        "states": [{"name": "Loop", "length": 0.5, "loop": true}, {"name": "Next", "length": 1}],
        "transitions": [{"from": "Loop", "to": "Next", "exitTime": 0.5,
                         "conditions": [{"parameter": "Go", "mode": "true"}]}]
    })");
    Steps(animator, 24);  // normalized 0.75: this pass's 0.5 went by while Go was false
    animator.SetBool("Go", true);
    Steps(animator, 24);  // reaches 1.5 exactly
    EXPECT_EQ(animator.currentStateName(), "Loop");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.5f);
    animator.Evaluate(kStep);
    EXPECT_EQ(animator.currentStateName(), "Next");
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsOnEveryPass) {
    auto& recorder = root.AddComponent<EventRecorder>(std::vector<std::string>{"Start", "Mid"});
    Animator& animator = Make(R"({
        "states": [{"name": "Walk", "length": 0.25, "loop": true,
                    "events": [{"time": 0, "handler": "Start"}, {"time": 0.5, "handler": "Mid"}]}]
    })");
    Steps(animator, 32);  // two passes, ending exactly on the third start
    // Walk takes 16 steps a pass. Start fires at 0, 1 and 2, Mid at 0.5 and 1.5; an event lying
    // exactly on the time reached belongs to that step.
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"Start", "Mid", "Start", "Mid", "Start"}));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 2.0f);

    // One long step crossing four passes fires each crossing in order.
    recorder.seen.clear();
    animator.Evaluate(1.0f);
    // 1 s is four passes, from 2 to 6. Start at 2 has fired already, so the list opens with Mid at
    // 2.5 and closes with Start at 6: an event on the border of two steps fires in the earlier one
    // only.
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Mid", "Start", "Mid", "Start", "Mid",
                                                          "Start", "Mid", "Start"}));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 6.0f);
}

TEST_F(AnimatorTest, ANonLoopingClipStopsAtItsEndAndFiresOnce) {
    auto& recorder = root.AddComponent<EventRecorder>(std::vector<std::string>{"End", "Half"});
    // End is listed before Half, yet must fire after it: time decides the order, not the position
    // in the file.
    Animator& animator = Make(R"({
        "states": [{"name": "Die", "length": 0.25,
                    "events": [{"time": 1, "handler": "End"}, {"time": 0.5, "handler": "Half"}]}]
    })");
    Steps(animator, 16);
    // The clip stood at exactly 1 already. The extra 5 s must neither push it further nor reach
    // End a second time.
    animator.Evaluate(5.0f);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Half", "End"}));
    EXPECT_EQ(animator.normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, AnEventAtZeroFiresOnEntryAndOnEveryReentry) {
    auto& recorder = root.AddComponent<EventRecorder>(std::vector<std::string>{"Begin"});
    // The transition leaves canTransitionToSelf out, and Again must still restart Hit, so re-entry
    // is allowed unless the controller forbids it.
    Animator& animator = Make(R"({
        "parameters": [{"name": "Again", "kind": "trigger"}],
        "states": [{"name": "Hit", "length": 1, "events": [{"time": 0, "handler": "Begin"}]}],
        "transitions": [{"from": "Any", "to": "Hit", "conditions": [{"parameter": "Again"}]}]
    })");
    // Entry fires Begin even with no time passing; the second zero step and the four after it must
    // not repeat it.
    animator.Evaluate(0);
    animator.Evaluate(0);
    Steps(animator, 4);
    EXPECT_EQ(recorder.seen.size(), 1u);
    animator.SetTrigger("Again");
    animator.Evaluate(kStep);
    EXPECT_EQ(recorder.seen.size(), 2u);
    // Playing the state that is already current restarts it, so its event at zero is reached anew.
    animator.Play("Hit");
    animator.Evaluate(0);
    EXPECT_EQ(recorder.seen.size(), 3u);
}

TEST_F(AnimatorTest, TheSpeedParameterScalesTime) {
    struct Case {
        float parameter;
        float globalSpeed;
        float expected;  // normalized time after 16 steps (0.25 s) of a 1 s clip at speed 0.5
    };
    // Expected time is 0.25 s * 0.5 * parameter * global speed; the third row gives 0.25 * 0.5 * 4
    // * 0.5 = 0.25. A negative parameter holds the clip still instead of running it backwards.
    const Case cases[] = {
        {1, 1, 0.125f}, {2, 1, 0.25f}, {4, 0.5f, 0.25f}, {0, 1, 0}, {-3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "parameter " << c.parameter << ", speed " << c.globalSpeed);
        Animator& animator = Make(R"({
            "parameters": [{"name": "AttackSpeed", "kind": "float", "default": 1}],
            "states": [{"name": "Attack", "length": 1, "speed": 0.5,
                        "speedParameter": "AttackSpeed"}]
        })");
        animator.SetFloat("AttackSpeed", c.parameter);
        animator.SetSpeed(c.globalSpeed);
        Steps(animator, 16);
        EXPECT_FLOAT_EQ(animator.normalizedTime(), c.expected);
        runtime.Destroy(animator);
    }
}

// A step covers 1/64 s of clip at first and 3/64 s after the change. The event at 0.25 s is thus
// passed by step 11, at 0.265625 s, where an unchanged speed would need 16 steps. Time already
// played is not rescaled.
TEST_F(AnimatorTest, ChangingTheSpeedParameterMidClipMovesTheEventsFrameAccordingly) {
    auto& recorder = root.AddComponent<EventRecorder>(std::vector<std::string>{"OnAttackTiming"});
    Animator& animator = Make(R"({
        "parameters": [{"name": "AttackSpeed", "kind": "float", "default": 1}],
        "states": [{"name": "Attack", "length": 0.5, "speedParameter": "AttackSpeed",
                    "events": [{"time": 0.5, "handler": "OnAttackTiming"}]}]
    })");
    Steps(animator, 8);  // 0.125 s of clip
    animator.SetFloat("AttackSpeed", 3);
    Steps(animator, 2);  // 0.21875 s: not yet at 0.25
    EXPECT_TRUE(recorder.seen.empty());
    animator.Evaluate(kStep);
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextEvaluationAtTheGivenTime) {
    auto& recorder = root.AddComponent<EventRecorder>(
        std::vector<std::string>{"Early", "OnAttackTiming", "Late"});
    Animator& animator = Make(R"({
        "states": [{"name": "Idle", "length": 1, "loop": true},
                   {"name": "Attack", "length": 0.4,
                    "events": [{"time": 0.25, "handler": "Early"},
                               {"time": 0.5, "handler": "OnAttackTiming"},
                               {"time": 0.75, "handler": "Late"}]}]
    })");
    animator.Evaluate(kStep);
    EXPECT_TRUE(animator.Play("Attack", 0.5f));
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.Evaluate(0);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(animator.currentClipLength(), 0.4f);
    // The entry point counts as reached; what lies before it does not fire.
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"OnAttackTiming"}));

    animator.Play("Attack", 7);  // a clip that does not loop clamps to its end
    animator.Evaluate(0);
    EXPECT_EQ(animator.normalizedTime(), 1.0f);

    LogCapture log(LogCapture::Silent);
    // An unknown name is refused with false and a log message, and leaves no request behind: the
    // evaluation that follows stays in Attack.
    EXPECT_FALSE(animator.Play("Jump"));
    animator.Evaluate(0);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    EXPECT_TRUE(log.ContainsSubstring("controller 'test' has no state 'Jump'"));
}

TEST_F(AnimatorTest, RebindRestoresTheDefaultStateAndParameters) {
    Animator& animator = Make(R"({
        "defaultState": "Idle",
        "parameters": [{"name": "Move", "kind": "bool", "default": false},
                       {"name": "Direction", "kind": "float", "default": 2},
                       {"name": "idleRandom", "kind": "int", "default": 1},
                       {"name": "Die", "kind": "trigger"}],
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Move", "length": 1}],
        "transitions": [{"from": "Idle", "to": "Move",
                         "conditions": [{"parameter": "Move", "mode": "true"}]}]
    })");
    std::vector<std::string> calls;
    animator.onStateEnter.Add(
        [&](Animator&, const std::string& state) { calls.push_back("enter " + state); });
    animator.onStateExit.Add(
        [&](Animator&, const std::string& state) { calls.push_back("exit " + state); });
    animator.SetBool("Move", true);
    animator.SetFloat("Direction", -1);
    animator.SetInt("idleRandom", 7);
    animator.SetTrigger("Die");
    Steps(animator, 10);
    ASSERT_EQ(animator.currentStateName(), "Move");
    // Leaves a request pending when Rebind comes; if it survived, the later evaluation would land
    // in Move at 0.5.
    animator.Play("Move", 0.5f);

    animator.Rebind();
    // These values are read with no evaluation in between, so Rebind itself must have restored
    // them.
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    EXPECT_FALSE(animator.GetBool("Move"));
    EXPECT_EQ(animator.GetFloat("Direction"), 2.0f);
    EXPECT_EQ(animator.GetInt("idleRandom"), 1);
    EXPECT_FALSE(animator.GetBool("Die"));
    animator.Evaluate(0);  // the pending Play was dropped; the entry is raised now
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // There is no "exit Move": Rebind drops the running state without raising its exit, and the
    // entry of the default state waits for the next evaluation.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"enter Idle", "exit Idle", "enter Move", "enter Idle"}));
}

TEST_F(AnimatorTest, ParametersOfTheWrongNameOrKindAreWarnedAboutOncePerController) {
    LogCapture log(LogCapture::Silent);
    Animator& animator = Make(R"({
        "parameters": [{"name": "Move", "kind": "bool"}, {"name": "Die", "kind": "trigger"},
                       {"name": "Speed", "kind": "float", "default": 1}],
        "states": [{"name": "Idle", "length": 1}]
    })");
    // The misspelt name is used three times, twice to set and once to get, and warned about once;
    // reading it yields false.
    animator.SetBool("Moev", true);
    animator.SetBool("Moev", true);
    EXPECT_FALSE(animator.GetBool("Moev"));
    animator.SetFloat("Move", 3);
    animator.SetInt("Speed", 3);
    // SetInt on a float parameter is refused, not converted, so the default 1 stays.
    EXPECT_EQ(animator.GetFloat("Speed"), 1.0f);
    // One each for Moev, for SetFloat on Move and for SetInt on Speed.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Animator] Sprite: SetBool('Moev'): controller 'test' has no "
                             "parameter 'Moev'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Animator] Sprite: SetInt('Speed'): parameter 'Speed' of "
                             "controller 'test' is a float, not an int"));
    // Triggers and bools are both flags and may be handled through each other.
    animator.SetBool("Die", true);
    EXPECT_TRUE(animator.GetBool("Die"));
    // Die was set through SetBool, but it is reset by its declared kind, not by the call that set
    // it; Move below is the mirror case.
    animator.ResetAllTriggers();
    EXPECT_FALSE(animator.GetBool("Die"));
    animator.SetTrigger("Move");
    EXPECT_TRUE(animator.GetBool("Move"));
    animator.ClearAllBools();
    EXPECT_FALSE(animator.GetBool("Move"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

// The objects are chained World, Hero, Sprite, with the animator on Sprite. Hero's recorder must
// hear events and World's, two levels up, must not.
TEST_F(AnimatorTest, EventsReachReceiversOnTheObjectAndItsParentOnly) {
    LogCapture log(LogCapture::Silent);
    GameObject& world = runtime.CreateGameObject("World");
    root.transform().SetParent(&world.transform());
    auto& onWorld = world.AddComponent<EventRecorder>(std::vector<std::string>{"OnAttackTiming"});
    auto& onRoot = root.AddComponent<EventRecorder>(std::vector<std::string>{"OnAttackTiming"});
    auto& onSprite = sprite.AddComponent<EventRecorder>(std::vector<std::string>{"OnResetColor"});
    Animator& animator = Make(R"({
        "states": [{"name": "Attack", "length": 0.25, "loop": true,
                    "events": [{"time": 0.5, "handler": "OnAttackTiming"},
                               {"time": 0.75, "handler": "OnResetColor", "argument": 0.1},
                               {"time": 0.9, "handler": "Footstep"}]}]
    })");
    std::vector<std::string> named;
    // Handlers added by name stand beside the component recorders and do not replace them: both
    // see OnAttackTiming twice.
    HandlerId id = animator.AddEventHandler(
        "OnAttackTiming", [&](const AnimationEvent& e) { named.push_back(std::string(e.state)); });
    Steps(animator, 32);  // two passes

    EXPECT_EQ(onRoot.seen.size(), 2u);
    EXPECT_EQ(named, (std::vector<std::string>{"Attack", "Attack"}));
    EXPECT_TRUE(onWorld.seen.empty());
    ASSERT_EQ(onSprite.seen.size(), 2u);
    EXPECT_EQ(onSprite.seen[0].argument, 0.1f);
    // Nobody takes "Footstep": one warning for the controller, however often it fires.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Animator] Sprite: no handler for animation event 'Footstep' "
                             "(state 'Attack' of controller 'test')"));

    EXPECT_TRUE(animator.RemoveEventHandler(id));
    EXPECT_FALSE(animator.RemoveEventHandler(id));
    Steps(animator, 16);
    EXPECT_EQ(named.size(), 2u);
    EXPECT_EQ(onRoot.seen.size(), 3u);
}

// A step of 1 s would pass both events. First acts on the animator while that step is still in
// progress, so once a handler returns, the advance must not carry on with the clip it had begun.
TEST_F(AnimatorTest, AHandlerThatRewindsOrDestroysTheAnimatorStopsTheRestOfTheAdvance) {
    Animator& animator = Make(R"({
        "states": [{"name": "Idle", "length": 1, "loop": true},
                   {"name": "Cast", "length": 1,
                    "events": [{"time": 0.25, "handler": "First"},
                               {"time": 0.75, "handler": "Second"}]}],
        "defaultState": "Cast"
    })");
    std::vector<std::string> fired;
    animator.AddEventHandler("First", [&](const AnimationEvent&) {
        fired.push_back("First");
        animator.Rebind();
    });
    animator.AddEventHandler("Second", [&](const AnimationEvent&) { fired.push_back("Second"); });
    animator.Evaluate(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"First"}));
    // Cast is the default state too, so the name alone would prove little; time 0 shows that the
    // rest of the step was not added after the rewind.
    EXPECT_EQ(animator.currentStateName(), "Cast");
    EXPECT_EQ(animator.normalizedTime(), 0.0f);

    fired.clear();
    Animator& other = Make(R"({
        "states": [{"name": "Cast", "length": 1,
                    "events": [{"time": 0.25, "handler": "First"},
                               {"time": 0.75, "handler": "Second"}]}]
    })");
    other.AddEventHandler("First", [&](const AnimationEvent&) {
        fired.push_back("First");
        runtime.Destroy(sprite);
    });
    other.AddEventHandler("Second", [&](const AnimationEvent&) { fired.push_back("Second"); });
    other.Evaluate(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"First"}));
    // The reference is still read after Destroy, so the test depends on a destroyed component
    // staying readable for now.
    EXPECT_FALSE(other.alive());
}

TEST_F(AnimatorTest, SwappingTheControllerStartsTheNewOneFresh) {
    Animator& animator = Make(R"({
        "parameters": [{"name": "Speed", "kind": "float", "default": 1}],
        "states": [{"name": "Idle", "length": 1, "loop": true}]
    })");
    animator.SetFloat("Speed", 5);
    Steps(animator, 8);
    // Shares the parameter name Speed with the old controller but has another default, so a value
    // of 5 carried over would show.
    auto arrow = ControllerFromText(R"({
        "parameters": [{"name": "Speed", "kind": "float", "default": 2}],
        "states": [{"name": "Fly", "length": 0.5, "loop": true}]
    })",
                                    "arrow");
    animator.SetController(arrow);
    // No evaluation has run since the swap: SetController itself puts the animator at the start of
    // the new controller's state.
    EXPECT_EQ(animator.currentStateName(), "Fly");
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    EXPECT_EQ(animator.GetFloat("Speed"), 2.0f);
    EXPECT_FALSE(animator.HasState("Idle"));
    EXPECT_TRUE(animator.HasState("Fly"));
    Steps(animator, 8);
    animator.SetController(arrow);  // the same controller again changes nothing
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 8 * kStep / 0.5f);

    animator.SetController(nullptr);
    EXPECT_EQ(animator.currentStateName(), "");
    animator.Evaluate(kStep);
    EXPECT_FALSE(animator.HasState("Fly"));
}

// With no length there is nothing to divide elapsed time by, so normalized time goes straight to 1
// and the event at 0.5 is reached in the entry evaluation, even at zero seconds.
TEST_F(AnimatorTest, AZeroLengthStateIsCompleteAtOnce) {
    auto& recorder = root.AddComponent<EventRecorder>(std::vector<std::string>{"Done"});
    Animator& animator = Make(R"({
        "states": [{"name": "Snap", "length": 0, "events": [{"time": 0.5, "handler": "Done"}]},
                   {"name": "Idle", "length": 1, "loop": true}],
        "transitions": [{"from": "Snap", "to": "Idle", "hasExitTime": true}]
    })");
    animator.Evaluate(0);
    EXPECT_EQ(animator.normalizedTime(), 1.0f);
    EXPECT_EQ(recorder.seen.size(), 1u);
    // The exit is taken only in the evaluation after entry, so Snap stays visible for one, and its
    // event is not repeated on leaving.
    animator.Evaluate(0);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(recorder.seen.size(), 1u);
}

}  // namespace
}  // namespace engine
