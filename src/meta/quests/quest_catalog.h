#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/quests/quest_types.h"

namespace QuestSystem {

struct QuestData {
    std::string questId;  // compared exactly
    std::string titleKey;
    std::string descriptionKey;
    std::string icon;
    QuestType type = QuestType::KillEnemy;
    int targetValue = 1;
    int order = 1;  // position in the chain
    std::string nextQuestId;
    std::string storyDialogKey;
    std::string storyImage;
    bool showStoryOnComplete = false;
    QuestRewardData reward;
};

struct QuestCatalog {
    std::string catalogId = "default";
    std::vector<std::shared_ptr<QuestData>> quests;

    const QuestData* GetQuestById(const std::string& questId) const;
    // The first quest of order 1, else the list's first entry; null for an empty list.
    const QuestData* GetFirstQuest() const;
};

struct DisplayInfo {
    std::string titleKey;
    std::string descriptionKey;
};

struct AchievementTier {
    int tierOrder = 1;  // 1-based
    int targetValue = 1;
    QuestRewardData reward;
    DisplayInfo displayInfo;
};

struct AchievementData {
    std::string achievementId;  // compared exactly
    std::string titleKey;
    std::string descriptionKey;
    std::string icon;
    QuestType type = QuestType::KillEnemy;
    std::vector<std::shared_ptr<AchievementTier>> tiers;  // ascending

    // The first or last tier's target; 1 without tiers or for a null tier.
    int GetFirstTargetValue() const;
    int GetLastTargetValue() const;
};

struct AchievementCatalog {
    std::string catalogId = "default";
    std::vector<std::shared_ptr<AchievementData>> achievements;

    const AchievementData* GetAchievementById(const std::string& achievementId) const;
    std::vector<const AchievementData*> GetAchievementsByType(QuestType type) const;
};

// A tier's key in the claims and the completion event: "<achievementId>_<tierOrder>".
std::string TierKey(const std::string& achievementId, int tierOrder);

}  // namespace QuestSystem
