#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"
#include "meta/quests/quest_catalog.h"

namespace QuestSystem {

// Progress of the achievements; kept in memory only.
struct AchievementSaveData {
    std::map<QuestType, int> totalProgress;
    std::map<std::string, int> completedTiers;  // id -> highest completed tierOrder
    std::set<std::string> claimedTiers;         // TierKey(id, tierOrder)
    std::set<std::string> completedAchievements;
    std::set<std::string> claimedAchievements;
};

// Tiered achievements: each counts one kind of progress across play, and each tier completes
// when the total reaches its target; rewards wait for a claim. In this build Initialize and
// UpdateProgress are switched off (they only log); the model is reached through
// IndexAchievements, BuildTypeCache and LoadSaveData.
class AchievementManager : public Singleton<AchievementManager> {
  public:
    std::string contentFile;  // under the content root; empty: no catalog
    bool saveImmediatelyOnComplete = true;
    TESSERA_FIELDS(contentFile, saveImmediatelyOnComplete)

    std::shared_ptr<AchievementCatalog> achievementCatalog;
    // A tier's key ("kill_2"), or the bare id of an achievement without tiers.
    engine::Delegate<void(const std::string& key)> OnAchievementCompleted;
    engine::Delegate<void(QuestType type)> OnProgressChanged;

    void Initialize(std::shared_ptr<AchievementCatalog> overrideCatalog);
    void UpdateProgress(QuestType type, int amount);
    bool IsInitialized() const { return initialized_; }
    // For tests only: the game never initializes the managers in this build.
    void SetInitializedForTests(bool initialized) { initialized_ = initialized; }

    AchievementSaveData& SaveData();
    void LoadSaveData();
    void IndexAchievements();
    void BuildTypeCache();
    // The live total of a kind; tests and a future progress flow set it.
    void SetTotalProgress(QuestType type, int total) { totalProgress_[type] = total; }

    std::vector<const AchievementData*> GetAchievementsByType(QuestType type) const;
    void CheckAchievements(QuestType type);
    void CheckAllAchievements();
    void HandleTierCompleted(const std::string& achievementId, int tierOrder,
                             const QuestRewardData* reward);
    void HandleAchievementCompleted(const std::string& achievementId);

    int GetTotalProgress(QuestType type) const;
    int GetProgress(const std::string& achievementId);
    int GetTierProgress(const std::string& achievementId, int tierOrder) const;
    int GetCompletedTier(const std::string& achievementId);
    bool IsTierCompleted(const std::string& achievementId, int tierOrder) {
        return GetCompletedTier(achievementId) >= tierOrder;
    }
    bool IsCompleted(const std::string& achievementId);
    bool IsClaimed(const std::string& achievementId, int tierOrder);
    std::vector<const AchievementData*> GetAllAchievements() const;
    const AchievementData* GetAchievement(const std::string& achievementId) const;
    bool ClaimReward(const std::string& achievementId, int tierOrder);
    void ResetAchievements();
    // Only this achievement's own tier keys go: "kill" leaves "kill_boss_1" alone.
    void ResetAchievement(const std::string& achievementId);

  protected:
    void OnSingletonAwake() override;

  private:
    std::map<std::string, const AchievementData*> achievementLookup_;
    std::map<QuestType, int> totalProgress_;
    std::map<QuestType, std::vector<const AchievementData*>> achievementsByTypeCache_;
    std::unique_ptr<AchievementSaveData> saveData_;
    bool initialized_ = false;
};

}  // namespace QuestSystem
