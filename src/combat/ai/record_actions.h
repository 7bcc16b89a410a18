#pragma once

#include "combat/ai/ai_assets.h"

// The actions that look and remember, all at the state's entry; their ticks do nothing.

// Who stands in the sight square, nearest first; the nearest of another side becomes the
// target and the enemy turns to it.
class RecordNearCharacter : public ActionSO {
  public:
    void EnterAction(StateMachine& machine) const override;
    void Act(StateMachine&) const override {}
};

// The first ready action attack whose reach covers the target's cell, with a target.
class RecordPossibleAttack : public ActionSO {
  public:
    void EnterAction(StateMachine& machine) const override;
    void Act(StateMachine&) const override {}
};

// Forgets everything the blackboard holds.
class RecordClearAction : public ActionSO {
  public:
    void EnterAction(StateMachine& machine) const override;
    void Act(StateMachine&) const override {}
};

// Waits the kind's actDelayTime, unless a wait already runs.
class SetActDelayTimeAction : public ActionSO {
  public:
    void EnterAction(StateMachine& machine) const override;
    void Act(StateMachine&) const override {}
};
