/*
 * Opens the shop on a talk and checks on every update whether player 0 is near enough for the name
 * to show. isPlayerInRange_ holds the last outcome, so the message layer is called only when the
 * range changes or the component is disabled.
 */
#include "world/features/npc.h"

#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "world/pathfinding/object_range_detector.h"

void NPC::Interact(Player& player) {
    auto* popups = Neighbour<IPopupCanvasManager>();
    if (!popups) {
        engine::Log::Warning("[NPC] no popup canvas manager; the shop cannot open.");
        return;
    }
    if (!popups->OpenShop(player))
        engine::Log::Warning("[NPC] the popup canvas manager has no shop controller.");
}

void NPC::TryShowNameMessage() {
    auto* messages = Neighbour<IInGameMessageManager>();
    if (!messages || nameLocalizationKey.empty() || !thisGrid()) return;
    // The player is looked up again once the kept one is gone or has lost its cell; an inactive
    // character is not taken.
    if (!currentPlayer_ || !currentPlayer_->thisGrid()) {
        currentPlayer_ = nullptr;
        GameManager* game = GameManager::TryGetInstance();
        engine::Component* first = game ? game->GetCharacterComponentByIndex(0) : nullptr;
        if (first && first->gameObject().activeInHierarchy())
            currentPlayer_ = first->gameObject().GetComponent<GridEntity>();
        if (!currentPlayer_ || !currentPlayer_->thisGrid()) return;
    }
    const bool inRange =
        ObjectRangeDetector::Plus(thisGrid(), currentPlayer_->thisGrid(), detectionRange);
    // With detectionRange 1, a player stepping from two cells away to one on the same row shows
    // the name once; standing there sends nothing more, and stepping back hides it.
    if (inRange && !isPlayerInRange_)
        messages->ShowPersistentLocalizedMessage(nameLocalizationKey, &transform(), nameColor,
                                                 messageYOffset);
    else if (!inRange && isPlayerInRange_)
        messages->HidePersistentMessage(&transform());
    isPlayerInRange_ = inRange;
}

void NPC::OnDisable() {
    currentPlayer_ = nullptr;
    // If this stayed true, a player still in range after re-enabling would count as no change and
    // the name would not return.
    isPlayerInRange_ = false;
    if (auto* messages = Neighbour<IInGameMessageManager>())
        messages->HidePersistentMessage(&transform());
}
