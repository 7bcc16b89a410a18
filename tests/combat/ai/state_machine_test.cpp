// The machine's rules: transitions, counted switching and locking, the wait timer and the
// timed switch-off.

#include "combat/ai/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/combat/ai/ai_fixture.h"

namespace {

using ai_testing::AiTest;
using Log = std::vector<std::string>;

// Writes each call to a log shared with the decisions, so a test can compare the order of entries,
// acts, exits and questions in one list. The log is not owned and must outlive the action.
class RecordingAction : public ActionSO {
  public:
    RecordingAction(std::string tag, Log& log) : tag_(std::move(tag)), log_(&log) {}
    void EnterAction(StateMachine&) const override { log_->push_back("enter " + tag_); }
    void Act(StateMachine&) const override { log_->push_back("act " + tag_); }
    void ExitAction(StateMachine&) const override { log_->push_back("exit " + tag_); }

  private:
    std::string tag_;
    // A pointer, so that the const methods can still append to the log.
    Log* log_;
};

// Gives a fixed answer and logs that it was asked, which makes a decision that was skipped visible
// as a missing entry.
class FixedDecision : public DecisionSO {
  public:
    FixedDecision(bool answer, Log& log, std::string tag)
        : answer_(answer), log_(&log), tag_(std::move(tag)) {}
    bool Decide(StateMachine&) const override {
        log_->push_back("ask " + tag_);
        return answer_;
    }

  private:
    bool answer_;
    Log* log_;
    std::string tag_;
};

// Not among the parts SpawnFighter adds, so a first lookup finds none.
class LateComponent : public engine::Component {};

class StateMachineTest : public AiTest {
  protected:
    // Declared before the recorders below, which keep its address, so it is destroyed after them.
    Log calls;
    RecordingAction actionA{"A", calls};
    RecordingAction actionB{"B", calls};
    FixedDecision yes{true, calls, "yes"};
    FixedDecision no{false, calls, "no"};
    StateSO stay;
    ai_testing::Fighter f;

    void SetUp() override {
        BuildMap({"..."});
        f = SpawnFighter(0, 0);
        // The marker is recognized by its address: a transition whose outcome is this object does
        // not switch state.
        f.machine->remainState = &stay;
    }
    // One tick outside the frame loop (the ticker also ticks in frames).
    void Tick() { f.machine->UpdateMachine(); }
};

// Each case checks both the answer and who was asked. For AND over "yes" and a negated "no", the
// first gives true, the second gives false turned to true, so the result is true and both are
// logged. OR stops at the first true and AND at the first false. An empty list is true for both,
// and an operator value outside the two is false without asking.
TEST_F(StateMachineTest, DecisionsCombineInOrderAndStopAtTheDecidingOne) {
    const DecisionEntry yesE{&yes, false}, noE{&no, false};
    struct Case {
        Operator op;
        std::vector<DecisionEntry> entries;
        bool result;
        Log asked;
    };
    for (const Case& c : {
             Case{Operator::AND, {}, true, {}},
             Case{Operator::OR, {}, true, {}},
             Case{Operator::OR, {yesE, noE}, true, {"ask yes"}},
             Case{Operator::OR, {noE, noE}, false, {"ask no", "ask no"}},
             Case{Operator::AND, {noE, yesE}, false, {"ask no"}},
             Case{Operator::AND, {yesE, DecisionEntry{&no, true}}, true, {"ask yes", "ask no"}},
             Case{static_cast<Operator>(2), {yesE}, false, {}},
         }) {
        // The log is shared by all cases, so each starts with an empty one.
        calls.clear();
        CompositeDecisionSO composite;
        composite.logicalOperator = c.op;
        composite.decisions = c.entries;
        EXPECT_EQ(composite.Decide(*f.machine), c.result) << c.entries.size();
        EXPECT_EQ(calls, c.asked);
    }
    // No decision answers false, negated or not.
    EXPECT_FALSE((DecisionEntry{nullptr, true}.Evaluate(*f.machine)));
    EXPECT_FALSE((DecisionEntry{nullptr, false}.Evaluate(*f.machine)));
}

// The first transition asks "no", gets false and lands on the stay marker, so the second is tried.
// That one has no decisions, counts as true and leads to Target. The exit, the entry and the new
// state's first act all happen in the same tick.
TEST_F(StateMachineTest, AnEmptyTransitionTakesItsTrueStateAndTheStayMarkerLetsTheNextDecide) {
    StateSO& target = MakeState("Target", {&actionB});
    StateSO& other = MakeState("Other", {});
    StateSO& start = MakeState("Start", {&actionA});
    start.transitions = {StateTransition{Operator::AND, {{&no, false}}, &other, &stay},
                         StateTransition{Operator::AND, {}, &target, &other}};
    Start(f, start);
    // Drops the "enter A" that Start logged.
    calls.clear();
    Tick();
    EXPECT_EQ(f.machine->currentState(), &target);
    EXPECT_EQ(calls, (Log{"ask no", "exit A", "enter B", "act B"}));
}

// The transition is true on every tick, so a machine that kept following transitions within a tick
// would never finish. Start logs only the entry; the first act waits for a tick.
TEST_F(StateMachineTest, ASelfTransitionRunsExitAndEntryAgainOncePerTick) {
    StateSO& loop = MakeState("Loop", {&actionA});
    loop.transitions = {StateTransition{Operator::AND, {}, &loop, nullptr}};
    Start(f, loop);
    EXPECT_EQ(calls, (Log{"enter A"}));
    calls.clear();
    Tick();
    Tick();
    EXPECT_EQ(calls, (Log{"exit A", "enter A", "act A", "exit A", "enter A", "act A"}));
}

// Two disables need two enables. After the first enable one disable is still outstanding, so the
// machine stays off without a state; the second enable begins at First, although the machine was
// in Second when it was switched off.
TEST_F(StateMachineTest, SwitchingIsCountedAndEnablingAgainStartsFromTheInitialState) {
    StateSO& second = MakeState("Second", {&actionB});
    StateSO& first = MakeState("First", {&actionA}, &second);
    Start(f, first);
    Tick();
    ASSERT_EQ(f.machine->currentState(), &second);

    f.machine->OnDisableAI();
    f.machine->OnDisableAI();
    f.machine->OnEnableAI();
    EXPECT_FALSE(f.machine->isActiveAI());
    EXPECT_EQ(f.machine->currentState(), nullptr);
    calls.clear();
    f.machine->OnEnableAI();
    EXPECT_TRUE(f.machine->isActiveAI());
    EXPECT_EQ(f.machine->currentState(), &first);
    EXPECT_EQ(calls, (Log{"enter A"}));
}

TEST_F(StateMachineTest, LocksAreCountedAndEnablingClearsThem) {
    StateSO& second = MakeState("Second", {&actionB});
    StateSO& first = MakeState("First", {&actionA}, &second);
    Start(f, first);
    f.machine->LockTransition();
    f.machine->LockTransition();
    // Two locks less one unlock leave one, so the tick below still makes no transition.
    f.machine->UnLockTransition();
    calls.clear();
    Tick();
    // Locked: no transition, but the acts still run.
    EXPECT_EQ(f.machine->currentState(), &first);
    EXPECT_EQ(calls, (Log{"act A"}));
    f.machine->UnLockTransition();
    Tick();
    EXPECT_EQ(f.machine->currentState(), &second);

    f.machine->LockTransition();
    // The machine is already on here; enabling it still drops the outstanding lock.
    f.machine->OnEnableAI();
    EXPECT_FALSE(f.machine->isLockTransition());
}

// At a time scale of 0.1, a wait of 0.5 s of game time lasts 5 s of unscaled time. The log must
// therefore be empty up to 4.9 s and hold an act by 5.1 s.
TEST_F(StateMachineTest, TheWaitTimerCountsScaledGameTime) {
    StateSO& state = MakeState("Idle", {&actionA});
    Start(f, state);
    engine::Time::SetTimeScale(0.1f);
    f.machine->SetWaitTimer(0.5f);
    calls.clear();
    const double start = engine::Time::unscaledTime();
    while (engine::Time::unscaledTime() - start < 4.9)
        runtime.RunFrame();
    EXPECT_TRUE(calls.empty());
    while (engine::Time::unscaledTime() - start < 5.1)
        runtime.RunFrame();
    EXPECT_FALSE(calls.empty());
    // The scale is set through a static call and not on this test's objects, so it is put back to
    // 1 for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(StateMachineTest, DisablingForATimeExitsThenRestartsFromTheInitialState) {
    StateSO& second = MakeState("Second", {&actionB});
    StateSO& first = MakeState("First", {&actionA}, &second);
    Start(f, first);
    RunFrames(1);
    ASSERT_EQ(f.machine->currentState(), &second);
    calls.clear();
    // The exit runs inside this call, before any further frame.
    f.machine->OnDisableAiTime(1);
    EXPECT_EQ(calls, (Log{"exit B"}));
    EXPECT_FALSE(f.machine->isActiveAI());
    const double start = Now();
    RunUntil(start + 0.9);
    EXPECT_EQ(f.machine->currentState(), nullptr);
    RunUntil(start + 1.1);
    // Back on in First, and on to Second by the following ticks.
    ASSERT_TRUE(f.machine->isActiveAI());
    // Entry 0 is the "exit B" from above. The restart is read from the log because the machine may
    // have left First again by now.
    EXPECT_EQ(calls[1], "enter A");
}

TEST_F(StateMachineTest, TheComponentCacheKeepsItsFirstAnswer) {
    EXPECT_EQ(f.machine->GetCachedComponent<Character>(), f.character);
    // Looking up an interface finds the component that implements it, here the health system.
    EXPECT_EQ(f.machine->GetCachedComponent<IDamageable>(),
              static_cast<IDamageable*>(f.character->healthSystem()));
    // None is kept too: a part added later is not looked for again.
    EXPECT_EQ(f.machine->GetCachedComponent<LateComponent>(), nullptr);
    f.character->gameObject().AddComponent<LateComponent>();
    EXPECT_EQ(f.machine->GetCachedComponent<LateComponent>(), nullptr);
    // Character was cached by the first lookup in this test, so adding it again reports false.
    EXPECT_FALSE(f.machine->AddComponentToCache<Character>());
}

}  // namespace
