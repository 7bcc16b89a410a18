/*
 * Releases the controller's play pause when this popup leaves the popup stack.
 */
#include "presentation/karma/karma_shop_popup.h"

#include "engine/core/game_object.h"
#include "presentation/karma/karma_ui_controller.h"

void KarmaShopPopup::OnLeftStack() {
    if (auto* controller = GetComponent<KarmaUIController>()) controller->ReleasePause();
}
