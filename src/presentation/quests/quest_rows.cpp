/*
 * Builds the rows of the quest popup in code and fills them from the quest and achievement
 * managers. Create makes the object and its parts, Setup hands over the data and controller, and
 * Refresh redraws the row from current progress, so it can be called again when that changes.
 * Parts that are null are skipped while filling. A claim press is passed to the controller; the
 * handler itself does not redraw the row.
 */
#include "presentation/quests/quest_rows.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/localization/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "meta/quests/achievement_manager.h"
#include "meta/quests/quest_manager.h"
#include "presentation/quests/quest_ui_controller.h"

namespace QuestSystem {

namespace {

constexpr const char* kQuestTable = "Quest";

// Equal anchors pin the part to one point of the parent and size is its real size; with different
// anchors size is added to the stretched area.
engine::GameObject& Part(engine::GameObject& parent, const char* name, engine::Vec2 anchorMin,
                         engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& object = engine::CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return object;
}

// Anchored to the middle of the parent's left edge, so x counts from that edge and y from the
// centre line.
engine::ui::Text& Label(engine::GameObject& parent, const char* name, engine::Vec2 position,
                        engine::Vec2 size, engine::TextAlign align) {
    engine::GameObject& object = Part(parent, name, {0, 0.5f}, {0, 0.5f}, position, size);
    auto& text = object.AddComponent<engine::ui::Text>();
    text.SetAlignment(align);
    return text;
}

}  // namespace

// Gives empty text for an empty key, without a runtime, or when neither the selected nor the
// fallback locale has the key, so a row shows a blank in place of a missing string.
std::string QuestText(const std::string& key) {
    if (key.empty()) return {};
    auto* runtime = engine::Runtime::TryCurrent();
    if (!runtime) return {};
    auto& strings = runtime->Service<engine::Localization>();
    if (!strings.Has(strings.selectedLocale(), kQuestTable, key) &&
        !strings.Has(engine::Localization::kFallbackLocale, kQuestTable, key))
        return {};
    return strings.Get(kQuestTable, key);
}

void RewardSlotUI::Setup(const QuestRewardData* reward) {
    if (reward && amountText) amountText->SetText(std::to_string(reward->amount));
}

// Expects a bare object: it adds the RectTransform and background itself, so running it twice
// would double the parts.
void QuestRowParts::BuildParts(QuestRowParts& row, engine::GameObject& object, int index,
                               float height) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    // Rows hang from the top of the list and leave a gap of 4 units. At height 40, row 2 starts at
    // y = -80 and is 36 tall, ending at -116, with row 3 at -120.
    rect.sizeDelta = {0, height - 4};
    rect.SetAnchoredPosition({0, -height * static_cast<float>(index)});
    object.AddComponent<engine::ui::Image>(engine::Color{0.12f, 0.12f, 0.16f, 0.9f});
    row.iconImage = &Part(object, "Icon", {0, 0.5f}, {0, 0.5f}, {16, 0}, {24, 24})
                         .AddComponent<engine::ui::Image>();
    row.titleText = &Label(object, "Title", {150, 8}, {240, 16}, engine::TextAlign::Left);
    row.descriptionText =
        &Label(object, "Description", {150, -8}, {240, 14}, engine::TextAlign::Left);
    row.progressText = &Label(object, "Progress", {320, 8}, {60, 14}, engine::TextAlign::Center);
    engine::GameObject& bar = Part(object, "Bar", {0, 0.5f}, {0, 0.5f}, {320, -8}, {60, 6});
    bar.AddComponent<engine::ui::Image>(engine::Color{0.2f, 0.2f, 0.2f, 1});
    engine::GameObject& fill = Part(bar, "Fill", {0, 0}, {1, 1}, {}, {});
    fill.AddComponent<engine::ui::Image>(engine::Color{0.9f, 0.75f, 0.3f, 1});
    row.progressBar = &bar.AddComponent<engine::ui::Slider>();
    row.progressBar->SetFillRect(fill.GetComponent<engine::ui::RectTransform>());
    engine::GameObject& done = Part(object, "Completed", {1, 0.5f}, {1, 0.5f}, {-90, 0}, {16, 16});
    done.AddComponent<engine::ui::Image>(engine::Color{0.4f, 0.85f, 0.4f, 1});
    row.completedBadge = &done;
    engine::GameObject& locked = Part(object, "Locked", {1, 0.5f}, {1, 0.5f}, {-70, 0}, {16, 16});
    locked.AddComponent<engine::ui::Image>(engine::Color{0.5f, 0.5f, 0.5f, 1});
    row.lockedBadge = &locked;
    engine::GameObject& claim = Part(object, "Claim", {1, 0.5f}, {1, 0.5f}, {-34, 0}, {52, 20});
    claim.AddComponent<engine::ui::Image>();
    claim.AddComponent<engine::ui::Button>();
    // x is 26, half the button's width of 52, because Label counts from the left edge.
    Label(claim, "Label", {26, 0}, {52, 20}, engine::TextAlign::Center)
        .SetText(QuestText("UI_Quest_Claim"));
    row.claimButton = claim.GetComponent<engine::ui::Button>();
    row.rewardParent = &Part(object, "Rewards", {0, 0.5f}, {0, 0.5f}, {400, 0}, {40, 20});
}

void QuestRowParts::ShowTexts(const std::string& titleKey, const std::string& descriptionKey,
                              const std::string& icon) {
    if (titleText) titleText->SetText(QuestText(titleKey));
    if (descriptionText) descriptionText->SetText(QuestText(descriptionKey));
    // An empty icon name keeps the sprite the row already has.
    if (iconImage && !icon.empty()) iconImage->SetSprite(icon);
}

void QuestRowParts::ShowProgress(int value, int target) {
    if (progressText) progressText->SetText(std::to_string(value) + "/" + std::to_string(target));
    // The text shows the raw numbers while the bar is held to 0..1: 3 of 4 gives 0.75, and 60 of
    // 50 reads 60/50 with a full bar. A target of 0 or less gives an empty bar and avoids dividing
    // by zero.
    if (progressBar)
        progressBar->SetValue(
            target <= 0
                ? 0.0f
                : std::clamp(static_cast<float>(value) / static_cast<float>(target), 0.0f, 1.0f));
}

// Clears the old cell before anything else, so repeated refreshes do not pile up cells and a null
// reward leaves the place empty.
void QuestRowParts::ShowReward(const QuestRewardData* reward) {
    if (!rewardParent) return;
    while (rewardParent->transform().childCount() > 0)
        engine::Destroy(&rewardParent->transform().GetChild(0)->gameObject());
    if (!reward) return;
    engine::GameObject& cell = engine::CreateGameObject("Reward", rewardParent.get());
    auto& cellRect = cell.AddComponent<engine::ui::RectTransform>();
    cellRect.anchorMin = {0, 0};
    cellRect.anchorMax = {1, 1};
    auto& slot = cell.AddComponent<RewardSlotUI>();
    // Setup writes through amountText, so it has to be set first.
    slot.amountText = &cell.AddComponent<engine::ui::Text>();
    slot.Setup(reward);
}

// ---- quest rows

QuestSlotUI& QuestSlotUI::Create(engine::GameObject& parent, int index, float height) {
    engine::GameObject& object = engine::CreateGameObject("QuestSlot", &parent);
    auto& row = object.AddComponent<QuestSlotUI>();
    BuildParts(row, object, index, height);
    return row;
}

void QuestSlotUI::Setup(const QuestData* questData, QuestUIController* controller) {
    questData_ = questData;
    controller_ = controller;
    Refresh();
}

// Without a QuestManager the texts and reward are still updated, while progress, badges and the
// claim button keep their state.
void QuestSlotUI::Refresh() {
    if (!questData_) return;
    const QuestData& quest = *questData_;
    ShowTexts(quest.titleKey, quest.descriptionKey, quest.icon);
    if (auto* quests = QuestManager::TryGetInstance()) {
        ShowProgress(quests->GetProgress(quest.questId), quest.targetValue);
        const bool completed = quests->IsCompleted(quest.questId);
        if (completedBadge) completedBadge->SetActive(completed);
        if (lockedBadge) lockedBadge->SetActive(false);
        if (claimButton) {
            const bool claimable = completed && !quests->IsClaimed(quest.questId);
            claimButton->gameObject().SetActive(claimable);
            // Refresh can run many times on one button; old handlers are cleared so one press
            // claims once.
            claimButton->onClick.Clear();
            if (claimable) {
                // The handler keeps its own copy of the id, so it does not depend on the quest
                // data later.
                std::string id = quest.questId;
                claimButton->onClick.Add([this, id] {
                    if (controller_) controller_->ClaimQuest(id);
                });
            }
        }
    }
    ShowReward(&quest.reward);
}

// ---- achievement rows

AchievementSlotUI& AchievementSlotUI::Create(engine::GameObject& parent, int index, float height) {
    engine::GameObject& object = engine::CreateGameObject("AchievementSlot", &parent);
    auto& row = object.AddComponent<AchievementSlotUI>();
    BuildParts(row, object, index, height);
    engine::GameObject& check = engine::CreateGameObject("TierCompleted", &object);
    auto& rect = check.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {1, 0.5f};
    rect.sizeDelta = {12, 12};
    rect.SetAnchoredPosition({-110, 0});
    check.AddComponent<engine::ui::Image>(engine::Color{1, 0.9f, 0.4f, 1});
    row.tierCompletedCheckmark = &check;
    return row;
}

void AchievementSlotUI::Setup(const AchievementData* achievementData,
                              QuestUIController* controller) {
    achievementData_ = achievementData;
    controller_ = controller;
    Refresh();
}

void AchievementSlotUI::Refresh() {
    if (!achievementData_) return;
    const AchievementData& a = *achievementData_;
    ShowTexts(a.titleKey, a.descriptionKey, a.icon);
    AchievementManager* achievements = AchievementManager::TryGetInstance();
    const AchievementTier* reward = nullptr;
    if (achievements) {
        const int total = achievements->GetTotalProgress(a.type);
        const int completedTier = achievements->GetCompletedTier(a.achievementId);
        // The tier shown is the first one reached and not yet claimed, else the first above the
        // completed tier, else the last. With targets 10, 50 and 100, a total of 60 and tier 1
        // claimed, tier 2 is shown as 60/50 and can be claimed; once it is, tier 3 is shown as
        // 60/100.
        const AchievementTier* current = nullptr;
        for (const auto& tier : a.tiers)
            if (tier && total >= tier->targetValue &&
                !achievements->IsClaimed(a.achievementId, tier->tierOrder)) {
                current = tier.get();
                break;
            }
        const AchievementTier* next = nullptr;
        // Takes the first match in list order, so tiers need to be listed by rising tierOrder.
        for (const auto& tier : a.tiers)
            if (tier && tier->tierOrder > completedTier) {
                next = tier.get();
                break;
            }
        if (!current) current = next;
        if (!current && !a.tiers.empty()) current = a.tiers.back().get();
        const int target = current ? current->targetValue : 0;
        ShowProgress(total, target);
        // The total alone is not enough: the manager must also have the tier marked completed.
        const bool reached = current && total >= target &&
                             achievements->IsTierCompleted(a.achievementId, current->tierOrder);
        if (completedBadge) completedBadge->SetActive(achievements->IsCompleted(a.achievementId));
        if (tierCompletedCheckmark) tierCompletedCheckmark->SetActive(reached);
        if (lockedBadge) lockedBadge->SetActive(false);
        if (claimButton) {
            // The claimed test matters for the fallback to the last tier, which can be reached and
            // already claimed: its checkmark shows but the button stays hidden.
            const bool claimable =
                reached && !achievements->IsClaimed(a.achievementId, current->tierOrder);
            claimButton->gameObject().SetActive(claimable);
            claimButton->onClick.Clear();
            if (claimable) {
                std::string id = a.achievementId;
                int order = current->tierOrder;
                claimButton->onClick.Add([this, id, order] {
                    if (controller_) controller_->ClaimAchievement(id, order);
                });
            }
        }
        // A next tier without a positive reward amount is passed over in favour of the last listed
        // tier's reward. With no tiers or no manager, ShowReward gets null and just clears the
        // cell.
        reward = next && next->reward.amount > 0 ? next : nullptr;
        if (!reward && !a.tiers.empty()) reward = a.tiers.back().get();
    }
    ShowReward(reward ? &reward->reward : nullptr);
}

}  // namespace QuestSystem
