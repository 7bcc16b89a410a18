#include "combat/player/player_warrior.h"

#include <utility>

void PlayerWarrior::PerformSkillActionFromCasting(const AttackData* attackData,
                                                  Callback onAttackStart,
                                                  Callback onAttackComplete) {
    if (!LeaveCastingForSkill()) return;
    // The strike is chained from the dash's completion, so anything that stops the dash (a
    // flush, a reset) also takes the strike away.
    PerformDashAction(direction(), kSkillDashCells, {},
                      [this, attackData, onAttackStart = std::move(onAttackStart),
                       onAttackComplete = std::move(onAttackComplete)] {
                          PerformAttackAction(attackData, onAttackStart, onAttackComplete);
                      });
}
