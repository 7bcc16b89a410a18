#pragma once

#include "meta/quests/quest_types.h"

namespace QuestSystem {

// Hands a claimed reward to the run inventory or the karma manager; a manager that is not
// there gets nothing.
class QuestRewardHelper {
  public:
    // Nothing for null. An Item reward takes only a defined ItemIDType, by its name (case
    // matters) or its number; anything else is warned about and grants nothing.
    static void GrantReward(const QuestRewardData* reward);
};

}  // namespace QuestSystem
