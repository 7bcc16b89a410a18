/*
 * Passes keys to the controller on the same object; submit and info both ask for the tooltip, and
 * without a controller these keys do nothing.
 */
#include "presentation/bingo/bless_inventory_popup.h"

#include "engine/core/game_object.h"
#include "presentation/bingo/bless_inventory_controller.h"

BlessInventoryController* BlessInventoryPopup::Controller() const {
    return GetComponent<BlessInventoryController>();
}

void BlessInventoryPopup::OnNavigate(engine::Vec2 direction) {
    if (auto* c = Controller()) c->KeyMove(direction);
}

void BlessInventoryPopup::OnSubmit() {
    if (auto* c = Controller()) c->KeyInfo();
}

void BlessInventoryPopup::OnInfo() {
    if (auto* c = Controller()) c->KeyInfo();
}
