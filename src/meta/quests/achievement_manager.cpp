/*
 * Takes achievements from per-type totals through completed tiers to claimed rewards.
 * IndexAchievements builds the id lookup and BuildTypeCache the per-type lists; both hold plain
 * pointers into the catalog, so they must run after it is set and again when it is replaced.
 * CheckAchievements then hands each newly reached tier to HandleTierCompleted, which records it
 * and raises the event, and ClaimReward later pays it out. Completions and claims live in the save
 * data object, while the running totals are a separate copy filled by LoadSaveData.
 */
#include "meta/quests/achievement_manager.h"

#include <algorithm>

#include "core/save/save_load_data_manager.h"
#include "engine/core/application.h"
#include "engine/util/log.h"
#include "meta/quests/quest_content.h"
#include "meta/quests/quest_reward_helper.h"

namespace QuestSystem {

namespace {

// Without a save manager this does nothing, and completions and claims still take effect in
// memory.
void RequestMetaCheckpoint(bool immediate) {
    if (auto* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::MetaOnly, immediate);
}

// Whether `key` is the key of one of `id`'s tiers: the id, "_" and a tier number only.
bool IsOwnTierKey(const std::string& key, const std::string& id) {
    // The length test comes first because it keeps the index of the underscore in range and
    // demands at least one digit after it: for "kill", the key "kill_" is refused and "kill_2"
    // goes on to the digit test.
    if (key.size() <= id.size() + 1 || key.compare(0, id.size(), id) != 0 || key[id.size()] != '_')
        return false;
    return std::all_of(key.begin() + static_cast<long>(id.size()) + 1, key.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void AchievementManager::OnSingletonAwake() {
    // With no content file or content root, a catalog assigned beforehand is kept; otherwise the
    // loaded one replaces it.
    if (!contentFile.empty() && !engine::Application::contentRoot().empty()) {
        DataLoadReport report;
        report.logTag = "[AchievementManager] ";
        achievementCatalog =
            LoadQuestContent(engine::Application::contentRoot(), contentFile, report)
                .achievementCatalog;
    }
    if (!achievementCatalog)
        engine::Log::Warning("[AchievementManager] AchievementCatalog가 할당되지 않았습니다.");
}

// The catalog argument is ignored and nothing is indexed, so id lookups find nothing until
// IndexAchievements is called directly.
void AchievementManager::Initialize(std::shared_ptr<AchievementCatalog>) {
    engine::Log::Info("[AchievementManager] TEST_BUILD: AchievementManager disabled.");
    initialized_ = false;
}

void AchievementManager::UpdateProgress(QuestType, int) {
    engine::Log::Info("[AchievementManager] TEST_BUILD: UpdateProgress disabled.");
}

// Created on first use. ResetAchievements replaces the object, so a reference obtained here must
// not be kept across a reset.
AchievementSaveData& AchievementManager::SaveData() {
    if (!saveData_) saveData_ = std::make_unique<AchievementSaveData>();
    return *saveData_;
}

void AchievementManager::LoadSaveData() {
    // This is a copy: later SetTotalProgress calls leave the save data's totals as they were.
    totalProgress_ = SaveData().totalProgress;
}

void AchievementManager::IndexAchievements() {
    achievementLookup_.clear();
    if (!achievementCatalog) return;
    for (const auto& achievement : achievementCatalog->achievements) {
        if (!achievement || achievement->achievementId.empty()) continue;
        // emplace does not overwrite, so the first achievement with a given id wins and later ones
        // only cause a warning.
        if (!achievementLookup_.emplace(achievement->achievementId, achievement.get()).second)
            engine::Log::Warning("[AchievementManager] 중복된 도전과제 ID: ",
                                 achievement->achievementId);
    }
}

void AchievementManager::BuildTypeCache() {
    achievementsByTypeCache_.clear();
    if (!achievementCatalog) return;
    for (int i = 0; i < kQuestTypeCount; ++i) {
        const auto type = static_cast<QuestType>(i);
        // Each type gets an entry, even an empty one, so a type missing from the cache means it
        // has not been built.
        achievementsByTypeCache_[type] = achievementCatalog->GetAchievementsByType(type);
    }
}

std::vector<const AchievementData*> AchievementManager::GetAchievementsByType(
    QuestType type) const {
    if (auto it = achievementsByTypeCache_.find(type); it != achievementsByTypeCache_.end())
        return it->second;
    // Before the cache is built the catalog is searched directly; CheckAchievements has no such
    // fallback and does nothing then.
    if (achievementCatalog) return achievementCatalog->GetAchievementsByType(type);
    return {};
}

void AchievementManager::CheckAchievements(QuestType type) {
    auto cached = achievementsByTypeCache_.find(type);
    if (cached == achievementsByTypeCache_.end()) return;
    const int total = GetTotalProgress(type);
    for (const AchievementData* achievement : cached->second) {
        if (!achievement || achievement->tiers.empty()) continue;
        // Read once before the loop, so one call can complete several tiers. With targets 10, 50
        // and 100, a total of 60 and nothing completed, tiers 1 and 2 complete in turn, each with
        // its own event.
        const int completed = GetCompletedTier(achievement->achievementId);
        for (const auto& tier : achievement->tiers)
            if (tier && tier->tierOrder > completed && total >= tier->targetValue)
                HandleTierCompleted(achievement->achievementId, tier->tierOrder, nullptr);
    }
}

void AchievementManager::CheckAllAchievements() {
    for (int i = 0; i < kQuestTypeCount; ++i)
        CheckAchievements(static_cast<QuestType>(i));
}

void AchievementManager::HandleTierCompleted(const std::string& achievementId, int tierOrder,
                                             const QuestRewardData*) {
    const AchievementData* achievement = GetAchievement(achievementId);
    // Makes repeated calls harmless and keeps the recorded tier from ever dropping, even if the
    // tiers are listed out of order.
    if (!achievement || GetCompletedTier(achievementId) >= tierOrder) return;
    AchievementSaveData& data = SaveData();
    // Only the highest tier is stored, so completing tier 3 directly also makes tiers 1 and 2
    // count as completed, without events for them.
    data.completedTiers[achievementId] = tierOrder;
    if (tierOrder >= static_cast<int>(achievement->tiers.size()))
        data.completedAchievements.insert(achievementId);
    int target = 0;
    // Tier numbers are expected to start at 1 and follow list order, since tier N is read from
    // position N - 1. The target is used only in the log line and stays 0 for a number outside the
    // list.
    if (tierOrder >= 1 && tierOrder <= static_cast<int>(achievement->tiers.size()))
        if (const auto& tier = achievement->tiers[static_cast<size_t>(tierOrder - 1)])
            target = tier->targetValue;
    engine::Log::Info("[AchievementManager] ✅ 도전과제 '", achievementId, "' ", tierOrder,
                      "단계 완료! (목표: ", target, ") - 보상 수령 대기 중");
    // Raised after the records are updated, so a listener that asks about this tier already sees
    // it completed.
    OnAchievementCompleted.Invoke(TierKey(achievementId, tierOrder));
    if (saveImmediatelyOnComplete) RequestMetaCheckpoint(true);
}

void AchievementManager::HandleAchievementCompleted(const std::string& achievementId) {
    const AchievementData* achievement = GetAchievement(achievementId);
    if (!achievement) return;
    if (!achievement->tiers.empty()) {
        // An achievement with tiers only gets its first tier completed here; the rest depend on
        // the totals.
        HandleTierCompleted(achievementId, 1, nullptr);
        return;
    }
    // insert reports whether the id was new, so the event is raised once until a reset.
    if (!SaveData().completedAchievements.insert(achievementId).second) return;
    OnAchievementCompleted.Invoke(achievementId);
}

int AchievementManager::GetTotalProgress(QuestType type) const {
    auto it = totalProgress_.find(type);
    return it == totalProgress_.end() ? 0 : it->second;
}

int AchievementManager::GetProgress(const std::string& achievementId) {
    const AchievementData* achievement = GetAchievement(achievementId);
    if (!achievement) return 0;
    const int total = GetTotalProgress(achievement->type);
    if (achievement->tiers.empty()) return total;
    const int completed = GetCompletedTier(achievementId);
    // Shows progress towards the first listed tier not yet completed, capped at its target. With
    // tier 1 completed and a tier 2 target of 100, a total of 70 gives 70 and a total of 120 gives
    // 100.
    for (const auto& tier : achievement->tiers)
        if (tier && tier->tierOrder > completed) return std::min(total, tier->targetValue);
    // With all tiers completed, the last target is shown instead of the total, which may have
    // grown past it.
    const auto& last = achievement->tiers.back();
    return last ? last->targetValue : total;
}

int AchievementManager::GetTierProgress(const std::string& achievementId, int tierOrder) const {
    const AchievementData* achievement = GetAchievement(achievementId);
    if (!achievement || tierOrder <= 0 || tierOrder > static_cast<int>(achievement->tiers.size()))
        return 0;
    const auto& tier = achievement->tiers[static_cast<size_t>(tierOrder - 1)];
    if (!tier) return 0;
    // Depends on the total alone, so a tier can show its full target before CheckAchievements has
    // recorded it as completed.
    return std::min(GetTotalProgress(achievement->type), tier->targetValue);
}

int AchievementManager::GetCompletedTier(const std::string& achievementId) {
    const auto& tiers = SaveData().completedTiers;
    auto it = tiers.find(achievementId);
    return it == tiers.end() ? 0 : it->second;
}

bool AchievementManager::IsCompleted(const std::string& achievementId) {
    const AchievementData* achievement = GetAchievement(achievementId);
    if (!achievement) return false;
    // Tiered achievements are judged by their highest completed tier; the completed set decides
    // only for those without tiers.
    if (!achievement->tiers.empty())
        return GetCompletedTier(achievementId) >= static_cast<int>(achievement->tiers.size());
    return SaveData().completedAchievements.count(achievementId) > 0;
}

bool AchievementManager::IsClaimed(const std::string& achievementId, int tierOrder) {
    // A tier number of 0 or less means the achievement as a whole, whose claim is kept in a
    // different set from the tier claims.
    if (tierOrder <= 0) return SaveData().claimedAchievements.count(achievementId) > 0;
    return SaveData().claimedTiers.count(TierKey(achievementId, tierOrder)) > 0;
}

std::vector<const AchievementData*> AchievementManager::GetAllAchievements() const {
    std::vector<const AchievementData*> all;
    if (!achievementCatalog) return all;
    for (const auto& achievement : achievementCatalog->achievements)
        if (achievement) all.push_back(achievement.get());
    return all;
}

const AchievementData* AchievementManager::GetAchievement(const std::string& achievementId) const {
    if (achievementId.empty()) return nullptr;
    auto it = achievementLookup_.find(achievementId);
    return it == achievementLookup_.end() ? nullptr : it->second;
}

bool AchievementManager::ClaimReward(const std::string& achievementId, int tierOrder) {
    const AchievementData* achievement = GetAchievement(achievementId);
    if (!achievement) return false;
    // Stays null when no tier supplies a reward; the claim is still recorded and the call returns
    // true.
    const QuestRewardData* reward = nullptr;
    AchievementSaveData& data = SaveData();
    if (tierOrder <= 0) {
        if (!IsCompleted(achievementId) || IsClaimed(achievementId, 0)) return false;
        if (!achievement->tiers.empty() && achievement->tiers.front())
            reward = &achievement->tiers.front()->reward;
        data.claimedAchievements.insert(achievementId);
    } else {
        // Any tier up to the highest completed one can be claimed, in any order, and each only
        // once.
        if (!IsTierCompleted(achievementId, tierOrder) || IsClaimed(achievementId, tierOrder))
            return false;
        if (tierOrder <= static_cast<int>(achievement->tiers.size()))
            if (const auto& tier = achievement->tiers[static_cast<size_t>(tierOrder - 1)])
                reward = &tier->reward;
        data.claimedTiers.insert(TierKey(achievementId, tierOrder));
    }
    // The claim is recorded before the reward is granted, so a second claim made while granting is
    // refused.
    QuestRewardHelper::GrantReward(reward);
    RequestMetaCheckpoint(false);
    return true;
}

void AchievementManager::ResetAchievements() {
    // Progress goes, but the catalog, the id lookup and the type cache stay usable without
    // indexing again.
    saveData_ = std::make_unique<AchievementSaveData>();
    totalProgress_.clear();
    engine::Log::Info("[AchievementManager] 도전과제 데이터 초기화 완료");
    RequestMetaCheckpoint(true);
}

void AchievementManager::ResetAchievement(const std::string& achievementId) {
    if (!saveData_) return;
    AchievementSaveData& data = *saveData_;
    // The running total is left alone because achievements of the same type share it. Tiers whose
    // targets it still reaches therefore complete again at the next CheckAchievements.
    data.completedTiers.erase(achievementId);
    std::erase_if(data.claimedTiers,
                  [&](const std::string& key) { return IsOwnTierKey(key, achievementId); });
    data.completedAchievements.erase(achievementId);
    data.claimedAchievements.erase(achievementId);
    engine::Log::Info("[AchievementManager] 도전과제 '", achievementId, "' 초기화 완료");
    RequestMetaCheckpoint(true);
}

}  // namespace QuestSystem
