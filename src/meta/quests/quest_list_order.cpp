/*
 * Builds the row order of the quest and achievement lists from the managers' current state. Quest
 * rows come already sorted from GetAvailableQuests; achievement rows are classed by RowState,
 * whose enum values serve as the sort key.
 */
#include "meta/quests/quest_list_order.h"

#include <algorithm>

#include "meta/quests/achievement_manager.h"
#include "meta/quests/quest_manager.h"

namespace QuestSystem {

std::vector<const QuestData*> QuestRowsInOrder(QuestManager& quests) {
    std::vector<const QuestData*> rows = quests.GetAvailableQuests();
    const QuestData* current = quests.GetCurrentQuest();
    if (current && std::find(rows.begin(), rows.end(), current) == rows.end())
        rows.insert(rows.begin(), current);
    return rows;
}

AchievementRowState RowState(AchievementManager& achievements, const AchievementData& achievement) {
    const std::string& id = achievement.achievementId;
    if (achievements.IsCompleted(id)) return AchievementRowState::Completed;
    // Progress is counted per QuestType, so achievements of the same type share one total.
    const int total = achievements.GetTotalProgress(achievement.type);
    const auto begun = total <= 0 ? AchievementRowState::NotBegun : AchievementRowState::InProgress;
    if (achievement.tiers.empty()) return begun;
    const int completed = achievements.GetCompletedTier(id);
    // Finds the next tier's target. With targets 10, 50, 100 and tier 1 completed it is 50: a
    // total of 60 gives Ready, 30 gives InProgress.
    int target = 0;
    for (const auto& tier : achievement.tiers)
        if (tier && tier->tierOrder > completed) {
            target = tier->targetValue;
            break;
        }
    // Still 0 when no tier lies above the completed one; the last tier's target then stands in.
    if (target == 0 && achievement.tiers.back()) target = achievement.tiers.back()->targetValue;
    if (target > 0 && total >= target) return AchievementRowState::Ready;
    return begun;
}

std::vector<const AchievementData*> AchievementRowsInOrder(AchievementManager& achievements) {
    std::vector<const AchievementData*> rows = achievements.GetAllAchievements();
    // The comparator dereferences both pointers, so the list must hold no nulls.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const AchievementData* a, const AchievementData* b) {
                         return RowState(achievements, *a) < RowState(achievements, *b);
                     });
    return rows;
}

}  // namespace QuestSystem
