/*
 * Keeps the flames' sprite in step with the fire's row and turns an interaction into a popup
 * request, which is dropped when no popup manager is present.
 */
#include "world/features/camp_fire.h"

#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/render/sprite_renderer.h"
#include "world/grid/grid.h"
#include "world/grid/sorting_order.h"

void CampFire::UpdateSortingOrder() {
    GridFeature::UpdateSortingOrder();
    if (fireRenderer && thisGrid())
        fireRenderer->SetSortingOrder(WorldSortingOrder(sortOder, thisGrid()->y()));
}

void CampFire::Interact(Player&) {
    auto* popups = Neighbour<IPopupCanvasManager>();
    if (!popups || popups->IsCharacterSelectOnTop()) return;
    popups->OpenCharacterSelectPopup();
}
