/*
 * Keeps the quest and achievement lists of a popup in step with their managers. Listen subscribes
 * to manager events; a completion or a claim rebuilds the affected list, while a progress event
 * only refreshes rows that already exist. Both rebuilds follow the same path: destroy the old
 * rows, ask the manager for its entries in order, then create and set up one row per entry.
 * Initialize has to run before events or tab clicks reach this object, and Open fills both lists
 * before it hands the popup to the UIManager stack.
 */
#include "presentation/quests/quest_ui_controller.h"

#include <charconv>
#include <string>

#include "core/flow/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/util/log.h"
#include "meta/quests/achievement_manager.h"
#include "meta/quests/quest_list_order.h"
#include "meta/quests/quest_manager.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/quests/quest_popup_ui.h"
#include "presentation/quests/quest_rows.h"

namespace QuestSystem {

using engine::Log;

// References that are already set win over the ones found on the popup. The tab buttons must be
// filled in before Initialize, which wires only the members of this object and never looks at the
// popup's own buttons.
void QuestUIController::Awake() {
    if (!popup) popup = GetComponent<QuestPopupUI>();
    if (!popup) return;
    if (!questTabButton) questTabButton = popup->questTabButton;
    if (!achievementTabButton) achievementTabButton = popup->achievementTabButton;
    Initialize(popup.get());
}

// The manager handlers capture this, so they are removed here and do not call into a disabled
// controller.
void QuestUIController::OnDisable() {
    StopListening();
}

// The pause share is registered under this pointer, so it is given back before the object goes
// away; otherwise the game would keep a share that nobody can release.
void QuestUIController::OnDestroy() {
    ReleasePause();
}

void QuestUIController::Initialize(QuestPopupUI* popupUI) {
    popup = popupUI;
    if (questTabButton) {
        // Clearing first keeps repeated calls from stacking handlers, which would make one click
        // switch the tab several times. It also drops handlers that others put on this button.
        questTabButton->onClick.Clear();
        questTabButton->onClick.Add([this] { SwitchTab(true); });
    }
    if (achievementTabButton) {
        achievementTabButton->onClick.Clear();
        achievementTabButton->onClick.Add([this] { SwitchTab(false); });
    }
    Listen();
}

void QuestUIController::Listen() {
    // Once per manager: every opening initialises again, and a second listener would
    // rebuild each list twice.
    if (auto* quests = QuestManager::TryGetInstance(); quests && quests_.get() != quests) {
        // StopListening forgets both managers, not just the quest one. The achievement block below
        // then finds achievements_ null and subscribes afresh, so a replaced quest manager does
        // not cost the achievement events.
        StopListening();
        quests_ = quests;
        questDone_ =
            quests->OnQuestCompleted.Add([this](const std::string& id) { OnQuestCompleted(id); });
        questProgress_ = quests->OnQuestProgressChanged.Add(
            [this](const std::string& id) { OnQuestProgressChanged(id); });
    }
    if (auto* achievements = AchievementManager::TryGetInstance();
        achievements && achievements_.get() != achievements) {
        // Reached with a non-null achievements_ only when the achievement manager alone was
        // replaced; the old handler ids belong to the old manager and must be removed there before
        // they are overwritten.
        if (achievements_) {
            achievements_->OnAchievementCompleted.Remove(achievementDone_);
            achievements_->OnProgressChanged.Remove(achievementProgress_);
        }
        achievements_ = achievements;
        achievementDone_ = achievements->OnAchievementCompleted.Add(
            [this](const std::string& key) { OnAchievementCompleted(key); });
        achievementProgress_ = achievements->OnProgressChanged.Add(
            [this](QuestType type) { OnAchievementProgressChanged(type); });
    }
}

// Can be called repeatedly: once the references are null a second call removes nothing. Setting
// them to null is also what lets a later Listen subscribe again to the same manager.
void QuestUIController::StopListening() {
    if (quests_) {
        quests_->OnQuestCompleted.Remove(questDone_);
        quests_->OnQuestProgressChanged.Remove(questProgress_);
    }
    if (achievements_) {
        achievements_->OnAchievementCompleted.Remove(achievementDone_);
        achievements_->OnProgressChanged.Remove(achievementProgress_);
    }
    quests_ = nullptr;
    achievements_ = nullptr;
}

void QuestUIController::Open() {
    if (!popup) {
        Log::Error("[QuestUIController] PopupUI가 할당되지 않았습니다.");
        return;
    }
    RefreshQuests();
    RefreshAchievements();
    // Passing the stored flag reopens the popup on the tab that was last shown, and sets the
    // button states to match.
    SwitchTab(isQuestTab_);
    if (popup->Behavior() == PopupBehavior::Modal)
        if (auto* game = GameManager::TryGetInstance()) {
            // The flag is set only when a GameManager took the request, so ReleasePause never
            // gives back a share that was not taken. A popup that is not modal leaves the game's
            // pause untouched.
            game->SetPopupPause(this, true);
            holdsPause_ = true;
        }
    UIManager* stack = UIManager::TryGetInstance();
    if (stack) stack->OpenPopup(popup.get());
    // A popup the stack did not take never leaves it either: its share goes now.
    if (!stack || !stack->Contains(popup.get())) ReleasePause();
}

// Only asks the stack to close the popup; holdsPause_ stays set until ReleasePause runs.
void QuestUIController::Close() {
    if (!popup || !popup->IsOpen()) return;
    if (auto* stack = UIManager::TryGetInstance()) stack->CloseSpecificPopup(popup.get());
}

void QuestUIController::ReleasePause() {
    if (!holdsPause_) return;
    // Cleared before the call, so a second or nested ReleasePause returns at once and the share is
    // given back a single time.
    holdsPause_ = false;
    if (auto* game = GameManager::TryGetInstance()) game->SetPopupPause(this, false);
}

void QuestUIController::SwitchTab(bool isQuestTab) {
    isQuestTab_ = isQuestTab;
    if (popup) popup->SetActiveTab(isQuestTab);
    // The button of the shown tab is disabled and the other enabled, so a click can only lead to
    // the other tab. Only the list of the chosen tab is rebuilt.
    if (questTabButton) questTabButton->interactable = !isQuestTab;
    if (achievementTabButton) achievementTabButton->interactable = isQuestTab;
    if (isQuestTab)
        RefreshQuests();
    else
        RefreshAchievements();
}

void QuestUIController::RefreshAll() {
    RefreshQuests();
    RefreshAchievements();
}

void QuestUIController::RefreshQuests() {
    if (!popup) {
        Log::Warning("[QuestUIController] RefreshQuests: popup이 null입니다.");
        return;
    }
    engine::GameObject* parent = popup->GetQuestSlotParent();
    if (!parent) {
        Log::Warning("[QuestUIController] RefreshQuests: questSlotParent가 null입니다.");
        return;
    }
    // Old rows go before the manager is checked: with no manager, or one not yet initialised, the
    // list ends up empty instead of showing stale rows. A missing popup or parent returns earlier
    // and leaves the rows as they were.
    for (auto& row : questSlots_)
        if (row) engine::Destroy(&row->gameObject());
    questSlots_.clear();
    QuestManager* quests = QuestManager::TryGetInstance();
    if (!quests) {
        Log::Warning("[QuestUIController] RefreshQuests: QuestManager.Instance가 null입니다.");
        return;
    }
    if (!quests->IsInitialized()) {
        Log::Warning("[QuestUIController] RefreshQuests: QuestManager가 초기화되지 않았습니다.");
        return;
    }
    const QuestData* current = quests->GetCurrentQuest();
    Log::Info(
        "[QuestUIController] RefreshQuests: availableQuests=", quests->GetAvailableQuests().size(),
        ", currentQuest=", current ? current->questId : std::string("null"));
    int index = 0;
    // The index advances only for rows that are created, so null entries leave no gap: null, A, B
    // puts A at 0 and B at 1.
    for (const QuestData* quest : QuestRowsInOrder(*quests)) {
        if (!quest) continue;
        QuestSlotUI& row = QuestSlotUI::Create(*parent, index++, popup->rowHeight);
        row.Setup(quest, this);
        questSlots_.push_back(&row);
    }
}

void QuestUIController::RefreshAchievements() {
    if (!popup) {
        Log::Warning("[QuestUIController] RefreshAchievements: popup이 null입니다.");
        return;
    }
    engine::GameObject* parent = popup->GetAchievementSlotParent();
    if (!parent) {
        Log::Warning(
            "[QuestUIController] RefreshAchievements: achievementSlotParent가 null입니다.");
        return;
    }
    // Same order as in RefreshQuests: the rows are cleared first, so each early return below
    // leaves an empty list.
    for (auto& row : achievementSlots_)
        if (row) engine::Destroy(&row->gameObject());
    achievementSlots_.clear();
    AchievementManager* achievements = AchievementManager::TryGetInstance();
    if (!achievements) {
        Log::Warning(
            "[QuestUIController] RefreshAchievements: AchievementManager.Instance가 null입니다.");
        return;
    }
    if (!achievements->IsInitialized()) {
        Log::Warning(
            "[QuestUIController] RefreshAchievements: AchievementManager가 초기화되지 않았습니다.");
        return;
    }
    Log::Info("[QuestUIController] RefreshAchievements: allAchievements=",
              achievements->GetAllAchievements().size());
    int index = 0;
    for (const AchievementData* achievement : AchievementRowsInOrder(*achievements)) {
        if (!achievement) continue;
        AchievementSlotUI& row = AchievementSlotUI::Create(*parent, index++, popup->rowHeight);
        row.Setup(achievement, this);
        achievementSlots_.push_back(&row);
    }
}

void QuestUIController::ClaimQuest(const std::string& questId) {
    if (auto* quests = QuestManager::TryGetInstance()) {
        // The result of the claim is not examined; the rebuild reads the manager's state
        // afterwards, so the list is right whether or not the claim went through.
        quests->ClaimReward(questId);
        RefreshQuests();
    }
}

void QuestUIController::ClaimAchievement(const std::string& achievementId, int tierOrder) {
    if (auto* achievements = AchievementManager::TryGetInstance()) {
        achievements->ClaimReward(achievementId, tierOrder);
        RefreshAchievements();
    }
}

void QuestUIController::OnQuestCompleted(const std::string&) {
    RefreshQuests();
}

// Updates the one matching row in place, without rebuilding or reordering the list. An id that has
// no row is ignored.
void QuestUIController::OnQuestProgressChanged(const std::string& questId) {
    for (auto& row : questSlots_)
        if (row && row->data() && row->data()->questId == questId) {
            row->Refresh();
            return;
        }
}

void QuestUIController::OnAchievementCompleted(const std::string& key) {
    // The key is split at its last underscore, so ids may contain underscores themselves:
    // "kill_boss_3" gives id "kill_boss" and tier 3. The parts serve only the log line; the list
    // is rebuilt for any key.
    const size_t cut = key.rfind('_');
    int tier = 0;
    bool logged = false;
    if (cut != std::string::npos && cut + 1 < key.size()) {
        const char* first = key.data() + cut + 1;
        const char* last = key.data() + key.size();
        auto [end, error] = std::from_chars(first, last, tier);
        const std::string id = key.substr(0, cut);
        auto* achievements = AchievementManager::TryGetInstance();
        // end == last demands that the whole suffix is a number: "boss_3x" stops at the x and is
        // logged as the raw key. So are a number too large for int and an id the manager does not
        // know.
        if (error == std::errc{} && end == last && achievements &&
            achievements->GetAchievement(id)) {
            Log::Info("[QuestUIController] 도전과제 완료 이벤트 수신: ", id, " ", tier, "단계");
            logged = true;
        }
    }
    if (!logged) Log::Info("[QuestUIController] 도전과제 완료 이벤트 수신: ", key);
    RefreshAchievements();
}

// The type is not used to filter; every row re-reads its data. Rows keep their places until the
// next rebuild, even if the progress would sort them differently.
void QuestUIController::OnAchievementProgressChanged(QuestType) {
    for (auto& row : achievementSlots_)
        if (row) row->Refresh();
}

}  // namespace QuestSystem
