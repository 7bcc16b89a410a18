/*
 * Linear lookups over the quest and achievement lists. The searches skip null entries and compare
 * ids exactly, and the raw pointers they return stay owned by the catalog's shared_ptrs, so each
 * is good only while its entry lives.
 */
#include "meta/quests/quest_catalog.h"

namespace QuestSystem {

const QuestData* QuestCatalog::GetQuestById(const std::string& questId) const {
    for (const auto& quest : quests)
        if (quest && quest->questId == questId) return quest.get();
    return nullptr;
}

const QuestData* QuestCatalog::GetFirstQuest() const {
    if (quests.empty()) return nullptr;
    for (const auto& quest : quests)
        if (quest && quest->order == 1) return quest.get();
    // No quest has order 1 here, so list position decides; the result is null if the front slot
    // itself holds null.
    return quests.front().get();
}

int AchievementData::GetFirstTargetValue() const {
    if (tiers.empty() || !tiers.front()) return 1;
    return tiers.front()->targetValue;
}

int AchievementData::GetLastTargetValue() const {
    if (tiers.empty() || !tiers.back()) return 1;
    return tiers.back()->targetValue;
}

const AchievementData* AchievementCatalog::GetAchievementById(
    const std::string& achievementId) const {
    for (const auto& achievement : achievements)
        if (achievement && achievement->achievementId == achievementId) return achievement.get();
    return nullptr;
}

std::vector<const AchievementData*> AchievementCatalog::GetAchievementsByType(
    QuestType type) const {
    // Catalog order is kept, and no match gives an empty vector.
    std::vector<const AchievementData*> found;
    for (const auto& achievement : achievements)
        if (achievement && achievement->type == type) found.push_back(achievement.get());
    return found;
}

// TierKey("slayer", 2) gives "slayer_2".
std::string TierKey(const std::string& achievementId, int tierOrder) {
    return achievementId + "_" + std::to_string(tierOrder);
}

}  // namespace QuestSystem
