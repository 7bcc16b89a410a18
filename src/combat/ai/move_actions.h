#pragma once

#include "combat/ai/ai_assets.h"

// The actions that step the enemy one cell. Each marks the blackboard while its step runs,
// so the machine waits for the step to end.

// Every patrolActionTime seconds of ticking, one step to a random neighbour that is free.
class PatrolAction : public ActionSO {
  public:
    void EnterAction(StateMachine& machine) const override;
    void Act(StateMachine& machine) const override;
};

// One step along the path to the target, unless it already stands next to it. Every
// moveCount steps the enemy pauses moveDelayTime seconds.
class ChaseTargetAction : public ActionSO {
  public:
    void EnterAction(StateMachine& machine) const override;
    void Act(StateMachine&) const override {}
};

// One step toward the nearest cell from which some ready attack's centre falls on the
// target.
class FindBestPositionAction : public ActionSO {
  public:
    void EnterAction(StateMachine& machine) const override;
    void Act(StateMachine&) const override {}
};
