#pragma once

#include <string>

#include "presentation/popups/popup_ui.h"

namespace engine {
class GameObject;
}

namespace QuestSystem {

class QuestUIController;

// The quest popup: a quest tab and an achievement tab, each a list of rows. Its keys are the
// base popup's ("UI/Navigate" over the tab and claim buttons, Enter presses, Escape closes).
// However it leaves the stack, the controller lets go of the play pause it took at Open.
class QuestPopupUI : public PopupUI {
  public:
    engine::Ref<engine::ui::Button> questTabButton;
    engine::Ref<engine::ui::Button> achievementTabButton;
    engine::Ref<engine::GameObject> questTabContent;
    engine::Ref<engine::GameObject> questSlotParent;
    engine::Ref<engine::GameObject> achievementTabContent;
    engine::Ref<engine::GameObject> achievementSlotParent;
    engine::Ref<QuestUIController> controller;
    // Scene data names the parts by child path.
    std::string questTabButtonPath = "Panel/QuestTab";
    std::string achievementTabButtonPath = "Panel/AchievementTab";
    std::string questTabContentPath = "Panel/Quests";
    std::string questSlotParentPath = "Panel/Quests/Rows";
    std::string achievementTabContentPath = "Panel/Achievements";
    std::string achievementSlotParentPath = "Panel/Achievements/Rows";
    // The height of one row, in canvas units.
    float rowHeight = 40;

    void InitializeIfNeeded() override;
    void SetActiveTab(bool isQuestTab);
    engine::GameObject* GetQuestSlotParent() const { return questSlotParent.get(); }
    engine::GameObject* GetAchievementSlotParent() const { return achievementSlotParent.get(); }
    void OnLeftStack() override;

  protected:
    void Awake() override;

  private:
    void ResolvePaths();
};

}  // namespace QuestSystem
