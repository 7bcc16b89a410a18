#pragma once

#include <span>
#include <string>
#include <vector>

#include "combat/ai/ai_types.h"
#include "engine/math/color.h"

class StateMachine;

// The building blocks of an enemy's state graph. Each is a shared, read-only asset: one
// object serves every enemy whose graph names it, so none of them keeps state of its own;
// everything that changes in play lives in the enemy's StateMachine and AIBlackboard.

// Something a state does: on entering the state, and on every tick while it is current.
class ActionSO {
  public:
    virtual ~ActionSO() = default;
    virtual void EnterAction(StateMachine& machine) const = 0;
    virtual void Act(StateMachine& machine) const = 0;
    virtual void ExitAction(StateMachine& machine) const { (void)machine; }

    // The asset's name in its graph file, for messages.
    std::string name;
};

// A yes-or-no question about the enemy and what it knows.
class DecisionSO {
  public:
    virtual ~DecisionSO() = default;
    virtual bool Decide(StateMachine& machine) const = 0;

    std::string name;
};

// A decision as one entry of a transition or a composite: its answer, inverted by negate.
// An entry without a decision answers false, negated or not.
struct DecisionEntry {
    const DecisionSO* decision = nullptr;
    bool negate = false;

    bool Evaluate(StateMachine& controller) const;
};

// Joins entries left to right, stopping at the deciding one (AND at the first false, OR at
// the first true). No entry at all answers true; an operator other than AND and OR, false.
bool CombineDecisions(Operator logicalOperator, std::span<const DecisionEntry> decisions,
                      StateMachine& machine);

// A decision made of other decisions.
class CompositeDecisionSO : public DecisionSO {
  public:
    Operator logicalOperator = Operator::AND;
    std::vector<DecisionEntry> decisions;

    bool Decide(StateMachine& machine) const override;
};

class StateSO;

// One way out of a state: the joined decisions choose trueState or falseState. Either may
// be empty (no change).
struct StateTransition {
    Operator logicalOperator = Operator::AND;
    std::vector<DecisionEntry> decisions;
    const StateSO* trueState = nullptr;
    const StateSO* falseState = nullptr;

    bool Evaluate(StateMachine& controller) const;
};

class StateSO {
  public:
    std::string name;
    std::vector<const ActionSO*> actions;
    std::vector<StateTransition> transitions;
    // A colour for graph views; play never reads it.
    engine::Color sceneGizmoColor = engine::Color::White();

    void EnterState(StateMachine& controller) const;
    void UpdateState(StateMachine& controller) const;
    void ExitState(StateMachine& controller) const;
    // Tries the transitions in order until one really moves the machine elsewhere. A
    // transition that stays (empty target, the stay marker, refused) or re-enters this
    // state lets the next one be tried too.
    void CheckTransitions(StateMachine& controller) const;
};
