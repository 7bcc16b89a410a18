/*
 * Holds the state of the quest chain and moves quests from unlocked to completed to claimed. Ids
 * are resolved through questLookup_, which stays empty until IndexQuests runs; loading the catalog
 * in OnSingletonAwake does not fill it. HandleQuestCompleted records a completion and unlocks the
 * next quest, and ClaimReward later pays out once. Both, like ResetQuest, can end by asking the
 * save manager for a checkpoint.
 */
#include "meta/quests/quest_manager.h"

#include <algorithm>

#include "core/save/save_load_data_manager.h"
#include "engine/core/application.h"
#include "engine/util/log.h"
#include "meta/quests/quest_content.h"
#include "meta/quests/quest_reward_helper.h"

namespace QuestSystem {

namespace {

// Does nothing when there is no save manager.
void RequestMetaCheckpoint(bool immediate) {
    if (auto* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::MetaOnly, immediate);
}

}  // namespace

void QuestManager::OnSingletonAwake() {
    // With either path empty, a catalog assigned beforehand is kept. Otherwise the load result
    // replaces it, even when that result is null.
    if (!contentFile.empty() && !engine::Application::contentRoot().empty()) {
        DataLoadReport report;
        report.logTag = "[QuestManager] ";
        questCatalog =
            LoadQuestContent(engine::Application::contentRoot(), contentFile, report).questCatalog;
    }
    if (!questCatalog) engine::Log::Warning("[QuestManager] QuestCatalog가 할당되지 않았습니다.");
}

void QuestManager::Initialize(std::shared_ptr<QuestCatalog>) {
    engine::Log::Info("[QuestManager] TEST_BUILD: QuestManager disabled.");
    // Also undoes an earlier SetInitializedForTests(true).
    initialized_ = false;
}

void QuestManager::UpdateProgress(QuestType, int) {
    engine::Log::Info("[QuestManager] TEST_BUILD: UpdateProgress disabled.");
}

// Creates the data on first use, so the other methods work without LoadSaveData. An existing
// object is never replaced, which keeps returned references good for the manager's lifetime.
QuestSaveData& QuestManager::SaveData() {
    if (!saveData_) saveData_ = std::make_unique<QuestSaveData>();
    return *saveData_;
}

void QuestManager::LoadSaveData() {
    SaveData();
}

// Run it again whenever questCatalog is replaced or its list changes: the map holds raw pointers
// into the catalog and does not keep the quests alive.
void QuestManager::IndexQuests() {
    questLookup_.clear();
    if (!questCatalog) return;
    for (const auto& quest : questCatalog->quests) {
        if (!quest || quest->questId.empty()) continue;
        // emplace leaves the first quest in place when an id repeats.
        if (!questLookup_.emplace(quest->questId, quest.get()).second)
            engine::Log::Warning("[QuestManager] 중복된 퀘스트 ID: ", quest->questId);
    }
}

const QuestData* QuestManager::GetQuest(const std::string& questId) const {
    if (questId.empty()) return nullptr;
    auto it = questLookup_.find(questId);
    return it == questLookup_.end() ? nullptr : it->second;
}

int QuestManager::GetProgress(const std::string& questId) {
    auto& progress = SaveData().questProgress;
    auto it = progress.find(questId);
    return it == progress.end() ? 0 : it->second;
}

bool QuestManager::IsCompleted(const std::string& questId) {
    return SaveData().completedQuests.count(questId) > 0;
}

bool QuestManager::IsClaimed(const std::string& questId) {
    return SaveData().claimedQuests.count(questId) > 0;
}

bool QuestManager::IsUnlocked(const std::string& questId) {
    const auto& unlocked = SaveData().unlockedQuests;
    return std::find(unlocked.begin(), unlocked.end(), questId) != unlocked.end();
}

const QuestData* QuestManager::GetCurrentQuest() {
    QuestSaveData& data = SaveData();
    // With no current quest, the unlocked one of lowest order is chosen and its id stored, so
    // later calls return the same quest. Unlocked orders 3, 1, 2 give the quest of order 1. A
    // stored id that is not in the lookup yields null and is not replaced.
    if (data.currentQuestId.empty()) {
        std::vector<const QuestData*> unlocked;
        for (const std::string& id : data.unlockedQuests)
            if (const QuestData* quest = GetQuest(id)) unlocked.push_back(quest);
        std::stable_sort(
            unlocked.begin(), unlocked.end(),
            [](const QuestData* a, const QuestData* b) { return a->order < b->order; });
        if (!unlocked.empty()) data.currentQuestId = unlocked.front()->questId;
    }
    return GetQuest(data.currentQuestId);
}

std::vector<const QuestData*> QuestManager::GetAvailableQuests() {
    std::vector<const QuestData*> available;
    for (const std::string& id : SaveData().unlockedQuests)
        if (const QuestData* quest = GetQuest(id); quest && !IsCompleted(id))
            available.push_back(quest);
    std::stable_sort(available.begin(), available.end(),
                     [](const QuestData* a, const QuestData* b) { return a->order < b->order; });
    return available;
}

void QuestManager::HandleQuestCompleted(const std::string& questId) {
    const QuestData* quest = GetQuest(questId);
    // The completion check makes a repeated call harmless: no second unlock and no second event.
    if (!quest || IsCompleted(questId)) return;
    QuestSaveData& data = SaveData();
    data.completedQuests.insert(questId);
    if (!quest->nextQuestId.empty()) UnlockQuest(quest->nextQuestId);
    // At the end of the chain this is empty, which makes GetCurrentQuest choose afresh. It is set
    // before the event so that listeners already see the new state.
    data.currentQuestId = quest->nextQuestId;
    OnQuestCompleted.Invoke(questId);
    if (saveImmediatelyOnComplete) RequestMetaCheckpoint(true);
}

void QuestManager::UnlockQuest(const std::string& questId) {
    if (!IsUnlocked(questId)) SaveData().unlockedQuests.push_back(questId);
}

// Removes the unlock too, so the quest is not available again until UnlockQuest is called for it.
// Quests it unlocked earlier keep their state.
void QuestManager::ResetQuest(const std::string& questId) {
    QuestSaveData& data = SaveData();
    data.questProgress.erase(questId);
    data.completedQuests.erase(questId);
    data.claimedQuests.erase(questId);
    std::erase(data.unlockedQuests, questId);
    if (data.currentQuestId == questId) data.currentQuestId.clear();
    engine::Log::Info("[QuestManager] 퀘스트 '", questId, "' 진행도 초기화 완료");
    RequestMetaCheckpoint(true);
}

bool QuestManager::ClaimReward(const std::string& questId) {
    const QuestData* quest = GetQuest(questId);
    if (!quest || !IsCompleted(questId) || IsClaimed(questId)) return false;
    // Recorded before the grant, so a further claim of this quest is refused from here on.
    SaveData().claimedQuests.insert(questId);
    QuestRewardHelper::GrantReward(&quest->reward);
    RequestMetaCheckpoint(false);
    return true;
}

}  // namespace QuestSystem
