#pragma once

#include "combat/ai/ai_assets.h"
#include "combat/attacks/attack_enums.h"

// The questions a state graph asks. All but the detection read only the blackboard.

// An attack was recorded as reaching the target.
class AttackableDecision : public DecisionSO {
  public:
    bool Decide(StateMachine& machine) const override;
};

// The recorded attack moves the enemy the required way (a jump, or not at all).
class CheckMovementTypeDecision : public DecisionSO {
  public:
    AIMovementType requiredType = AIMovementType::None;
    bool Decide(StateMachine& machine) const override;
};

// A character of another side stands in the sight square. Features (without a character)
// never count. Writes nothing, and allocates nothing, so it may run every tick.
class DetectEnemyDecision : public DecisionSO {
  public:
    bool Decide(StateMachine& machine) const override;
};

class HasTargetDecision : public DecisionSO {
  public:
    bool Decide(StateMachine& machine) const override;
};

// An action of the AI is running; only true inside the transition pass that started it.
class IsActionDecision : public DecisionSO {
  public:
    bool Decide(StateMachine& machine) const override;
};
