#pragma once

#include "combat/ai/ai_assets.h"
#include "engine/core/object.h"

class Character;
class Grid;

// The actions that attack, vanish and come down again. Each marks the blackboard while it
// runs; one that cannot begin clears the mark at once, so the machine never waits for a
// completion that will not come.

// Turns to the target and attacks with the recorded attack; after it, the machine waits
// attackDelay.
class AttackAction : public ActionSO {
  public:
    void EnterAction(StateMachine& machine) const override;
    void Act(StateMachine&) const override {}
};

// Comes down beside the target (off walls), grows its shadow back, then attacks. The
// attack's push puts the enemy on the landing cell; an enemy left without a cell (no
// target, the attack refused, or a landing its footprint does not fit) is seated on the
// nearest cells it fits, so it can still be hit and its room can still clear.
class JumpAttackAction : public AttackAction {
  public:
    float shadowAppearTime = 0;  // seconds of the shadow's grow-in

    void EnterAction(StateMachine& machine) const override;
};

// Leaves the cells, plays "Disappear" and shrinks the shadow; the enemy holds no cell and
// cannot be hit until something places it again.
class DisappearAction : public ActionSO {
  public:
    float shadowDisappearTime = 0;  // seconds of the shadow's shrink-out
    float delayTime = 0;            // extra wait after the vanish animation

    void EnterAction(StateMachine& machine) const override;
    void Act(StateMachine&) const override {}
};
