/*
 * Runs the shared state graph assets against one enemy's StateMachine. A state forwards enter,
 * update and exit to its actions in list order, and its transitions join their decisions into one
 * answer that picks the next state.
 */
#include "combat/ai/ai_assets.h"

#include "combat/ai/state_machine.h"

bool DecisionEntry::Evaluate(StateMachine& controller) const {
    if (!decision) return false;
    // Comparing with negate inverts the answer: true with negate set gives false, false with
    // negate set gives true.
    return decision->Decide(controller) != negate;
}

bool CombineDecisions(Operator logicalOperator, std::span<const DecisionEntry> decisions,
                      StateMachine& machine) {
    // A transition without decisions therefore takes its trueState each time it is tried.
    if (decisions.empty()) return true;
    switch (logicalOperator) {
        case Operator::AND:
            for (const DecisionEntry& entry : decisions)
                if (!entry.Evaluate(machine)) return false;
            return true;
        case Operator::OR:
            for (const DecisionEntry& entry : decisions)
                if (entry.Evaluate(machine)) return true;
            return false;
    }
    return false;
}

bool CompositeDecisionSO::Decide(StateMachine& machine) const {
    return CombineDecisions(logicalOperator, decisions, machine);
}

bool StateTransition::Evaluate(StateMachine& controller) const {
    return CombineDecisions(logicalOperator, decisions, controller);
}

void StateSO::EnterState(StateMachine& controller) const {
    for (const ActionSO* action : actions)
        if (action) action->EnterAction(controller);
}

void StateSO::UpdateState(StateMachine& controller) const {
    for (const ActionSO* action : actions)
        if (action) action->Act(controller);
}

void StateSO::ExitState(StateMachine& controller) const {
    for (const ActionSO* action : actions)
        if (action) action->ExitAction(controller);
}

void StateSO::CheckTransitions(StateMachine& controller) const {
    for (const StateTransition& transition : transitions) {
        const bool result = transition.Evaluate(controller);
        controller.TransitionToState(result ? transition.trueState : transition.falseState);
        // The machine is asked rather than the target compared, because the call may leave it
        // where it was. Once it has moved, the remaining transitions belong to a state that is no
        // longer current.
        if (controller.currentState() != this) return;
    }
}
