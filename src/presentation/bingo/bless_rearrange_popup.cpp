/*
 * Passes keys to the controller on the same object. Cancel is offered to it first and reaches the
 * base popup only when there is no controller or nothing was carried.
 */
#include "presentation/bingo/bless_rearrange_popup.h"

#include "engine/core/game_object.h"
#include "presentation/bingo/bless_rearrange_controller.h"

BlessRearrangeController* BlessRearrangePopup::Controller() const {
    return GetComponent<BlessRearrangeController>();
}

void BlessRearrangePopup::OnNavigate(engine::Vec2 direction) {
    if (auto* c = Controller()) c->KeyMove(direction);
}

void BlessRearrangePopup::OnSubmit() {
    if (auto* c = Controller()) c->KeySubmit();
}

void BlessRearrangePopup::OnInfo() {
    if (auto* c = Controller()) c->KeyInfo();
}

void BlessRearrangePopup::OnCancel() {
    auto* c = Controller();
    if (!c || !c->KeyCancel()) PopupUI::OnCancel();
}
