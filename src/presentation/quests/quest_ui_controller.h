#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "meta/quests/quest_types.h"

namespace engine::ui {
class Button;
}

namespace QuestSystem {

class QuestPopupUI;
class QuestSlotUI;
class AchievementSlotUI;
class QuestManager;
class AchievementManager;

// Builds and refreshes the quest popup's rows: the quest chain (a completed current quest
// first, until its claim) and the achievements (ready for their next tier, in progress, not
// begun, completed). Rows are rebuilt on every refresh of their list. It listens to the two
// managers once, however often the popup opens, and holds its own share of the play pause
// from Open until the popup leaves the stack.
class QuestUIController : public engine::Component {
  public:
    engine::Ref<QuestPopupUI> popup;
    engine::Ref<engine::ui::Button> questTabButton;
    engine::Ref<engine::ui::Button> achievementTabButton;

    void Initialize(QuestPopupUI* popupUI);
    void Open();
    void Close();
    void SwitchTab(bool isQuestTab);
    void RefreshAll();
    void RefreshQuests();
    void RefreshAchievements();
    void ClaimQuest(const std::string& questId);
    void ClaimAchievement(const std::string& achievementId, int tierOrder);
    void OnQuestCompleted(const std::string& questId);
    void OnQuestProgressChanged(const std::string& questId);
    void OnAchievementCompleted(const std::string& key);
    void OnAchievementProgressChanged(QuestType type);
    void ReleasePause();

    bool isQuestTab() const { return isQuestTab_; }
    const std::vector<engine::Ref<QuestSlotUI>>& questSlots() const { return questSlots_; }
    const std::vector<engine::Ref<AchievementSlotUI>>& achievementSlots() const {
        return achievementSlots_;
    }

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Listen();
    void StopListening();

    bool isQuestTab_ = true;
    bool holdsPause_ = false;
    std::vector<engine::Ref<QuestSlotUI>> questSlots_;
    std::vector<engine::Ref<AchievementSlotUI>> achievementSlots_;
    engine::Ref<QuestManager> quests_;
    engine::Ref<AchievementManager> achievements_;
    engine::HandlerId questDone_{}, questProgress_{}, achievementDone_{}, achievementProgress_{};
};

}  // namespace QuestSystem
