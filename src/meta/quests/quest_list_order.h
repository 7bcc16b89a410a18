#pragma once

#include <vector>

#include "meta/quests/quest_catalog.h"

namespace QuestSystem {

class QuestManager;
class AchievementManager;

// The rows of the quest list in the order the quest popup shows them: the available quests
// by order, with the current quest in front when it is not among them (a completed current
// quest still shows, first, until its claim).
std::vector<const QuestData*> QuestRowsInOrder(QuestManager& quests);

// Where an achievement's row stands: ready for its next tier, in progress, not begun, done.
enum class AchievementRowState : int { Ready = 0, InProgress = 1, NotBegun = 2, Completed = 3 };
AchievementRowState RowState(AchievementManager& achievements, const AchievementData& achievement);

// Every achievement, sorted stably by its row state (catalog order within a state).
std::vector<const AchievementData*> AchievementRowsInOrder(AchievementManager& achievements);

}  // namespace QuestSystem
