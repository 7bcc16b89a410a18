/*
 * Passes the popup's opening, navigation and submit on to the character select controller, and
 * does nothing with them while there is none.
 */
#include "presentation/character_select/character_select_popup_ui.h"

#include "engine/core/game_object.h"
#include "presentation/character_select/character_select_ui_controller.h"

void CharacterSelectPopupUI::InitializeIfNeeded() {
    PopupUI::InitializeIfNeeded();
    if (!controller) controller = GetComponent<CharacterSelectUIController>();
}

engine::Routine CharacterSelectPopupUI::OpenSequence() {
    InitializeIfNeeded();
    if (controller) controller->Open();
    co_await PopupUI::OpenSequence();
}

void CharacterSelectPopupUI::OnNavigate(engine::Vec2 direction) {
    if (!controller || direction.x == 0) return;
    const int count = static_cast<int>(PlayerType::Total);
    // Without a valid selection the walk starts from 0.
    const int current = CharacterSelectUIController::IsValidType(controller->currentSelection())
                            ? static_cast<int>(controller->currentSelection())
                            : 0;
    const int step = direction.x > 0 ? 1 : -1;
    // Adding count keeps the left step from going negative: from 0 it gives (0 - 1 + count) %
    // count, the last character.
    controller->Select(static_cast<PlayerType>((current + step + count) % count));
}

void CharacterSelectPopupUI::OnSubmit() {
    if (controller) controller->ConfirmSelection();
}
