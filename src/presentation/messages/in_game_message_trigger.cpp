/*
 * Turns a 2D contact into a message request: the entering object's layer is checked against the
 * mask, then the text goes to the message manager with this object's transform as anchor.
 */
#include "presentation/messages/in_game_message_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "presentation/messages/in_game_message_manager.h"

void InGameMessageTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    Enter(other.gameObject().layer());
}

void InGameMessageTrigger::Enter(int layer) {
    // With triggerLayers 5, layers 0 and 2 pass and 1 does not. The range check precedes the
    // shift, which is undefined for 32 or more.
    const bool allowed =
        triggerLayers == 0 || (layer >= 0 && layer < 32 && (triggerLayers >> layer) & 1u);
    if (!allowed || (showOnce && hasShown_)) return;
    InGameMessageManager* messages = InGameMessageManager::TryGetInstance();
    if (!messages) return;
    if (useLocalization && !localizationKey.empty())
        messages->ShowLocalizedMessage(localizationKey, &transform(), messageColor,
                                       std::optional<float>(verticalOffset));
    else if (!fallbackMessage.empty())
        messages->ShowMessage(fallbackMessage, &transform(), messageColor, verticalOffset);
    else
        return;
    // An entry that found no manager or no text leaves the one showing unspent.
    if (showOnce) hasShown_ = true;
}
