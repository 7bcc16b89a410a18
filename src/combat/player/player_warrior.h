#pragma once

#include "combat/player/player.h"

// The warrior. Its skill is a charge: a dash of up to kSkillDashCells cells in its facing,
// then the skill strikes from where the dash ended. A dash stopped by the first cell ahead
// strikes at once from the spot; a refused dash (rooted) ends the cast with neither.
class PlayerWarrior : public Player {
  public:
    static constexpr int kSkillDashCells = 3;

    void PerformSkillActionFromCasting(const AttackData* attackData, Callback onAttackStart = {},
                                       Callback onAttackComplete = {}) override;
};
