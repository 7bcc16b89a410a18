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

// Progress of the quest chain; kept in memory only.
struct QuestSaveData {
    std::string currentQuestId;
    std::map<std::string, int> questProgress;
    std::set<std::string> completedQuests;
    std::set<std::string> claimedQuests;
    // In the order they were unlocked: ties of `order` keep it.
    std::vector<std::string> unlockedQuests;
};

// The quest chain: each quest unlocks the next named by it when completed, and its reward
// waits for a claim. In this build Initialize and UpdateProgress are switched off (they only
// log), so nothing feeds it in play; the model is reached through IndexQuests and
// LoadSaveData.
class QuestManager : public Singleton<QuestManager> {
  public:
    std::string contentFile;  // under the content root; empty: no catalog
    bool saveImmediatelyOnComplete = true;
    TESSERA_FIELDS(contentFile, saveImmediatelyOnComplete)

    std::shared_ptr<QuestCatalog> questCatalog;
    engine::Delegate<void(const std::string& questId)> OnQuestCompleted;
    engine::Delegate<void(const std::string& questId)> OnQuestProgressChanged;

    void Initialize(std::shared_ptr<QuestCatalog> overrideCatalog);
    void UpdateProgress(QuestType type, int amount);
    bool IsInitialized() const { return initialized_; }
    // For tests only: the game never initializes the managers in this build.
    void SetInitializedForTests(bool initialized) { initialized_ = initialized; }

    QuestSaveData& SaveData();
    void LoadSaveData();
    void IndexQuests();

    const QuestData* GetQuest(const std::string& questId) const;
    int GetProgress(const std::string& questId);
    bool IsCompleted(const std::string& questId);
    bool IsClaimed(const std::string& questId);
    bool IsUnlocked(const std::string& questId);
    const QuestData* GetCurrentQuest();
    std::vector<const QuestData*> GetAvailableQuests();
    void HandleQuestCompleted(const std::string& questId);
    void UnlockQuest(const std::string& questId);
    void ResetQuest(const std::string& questId);
    bool ClaimReward(const std::string& questId);

  protected:
    void OnSingletonAwake() override;

  private:
    std::map<std::string, const QuestData*> questLookup_;
    std::unique_ptr<QuestSaveData> saveData_;
    bool initialized_ = false;
};

}  // namespace QuestSystem
