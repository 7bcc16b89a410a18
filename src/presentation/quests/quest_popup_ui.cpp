/*
 * Fills in the quest popup's parts from their child paths and links the popup to its controller. A
 * part assigned beforehand is kept, and a path that finds nothing leaves it null without a
 * warning, which is why the tab switch tests for null.
 */
#include "presentation/quests/quest_popup_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "presentation/quests/quest_ui_controller.h"

namespace QuestSystem {

namespace {

engine::GameObject* ObjectAt(engine::Transform& from, const std::string& path) {
    engine::Transform* child = path.empty() ? nullptr : from.Find(path);
    return child ? &child->gameObject() : nullptr;
}

engine::ui::Button* ButtonAt(engine::Transform& from, const std::string& path) {
    engine::GameObject* object = ObjectAt(from, path);
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

void QuestPopupUI::Awake() {
    // The base calls the virtual InitializeIfNeeded, so a controller not assigned beforehand is
    // still null there; it is found below and initialised when the popup opens.
    PopupUI::Awake();
    ResolvePaths();
    if (!controller) controller = GetComponent<QuestUIController>();
}

void QuestPopupUI::ResolvePaths() {
    engine::Transform& self = transform();
    if (!questTabButton) questTabButton = ButtonAt(self, questTabButtonPath);
    if (!achievementTabButton) achievementTabButton = ButtonAt(self, achievementTabButtonPath);
    if (!questTabContent) questTabContent = ObjectAt(self, questTabContentPath);
    if (!questSlotParent) questSlotParent = ObjectAt(self, questSlotParentPath);
    if (!achievementTabContent) achievementTabContent = ObjectAt(self, achievementTabContentPath);
    if (!achievementSlotParent) achievementSlotParent = ObjectAt(self, achievementSlotParentPath);
}

void QuestPopupUI::InitializeIfNeeded() {
    PopupUI::InitializeIfNeeded();
    // Runs on every pass, not once, so Initialize must put up with being called again for the same
    // popup.
    if (controller) controller->Initialize(this);
}

void QuestPopupUI::SetActiveTab(bool isQuestTab) {
    if (questTabContent) questTabContent->SetActive(isQuestTab);
    if (achievementTabContent) achievementTabContent->SetActive(!isQuestTab);
}

void QuestPopupUI::OnLeftStack() {
    if (controller) controller->ReleasePause();
}

}  // namespace QuestSystem
