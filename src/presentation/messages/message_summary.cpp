/*
 * Turns the manager's active views into a JSON array in their order; an empty array means a
 * manager with nothing to show, unlike the null given without one.
 */
#include "presentation/messages/message_summary.h"

#include "engine/core/game_object.h"
#include "presentation/messages/in_game_message_manager.h"
#include "presentation/messages/in_game_message_view.h"

engine::Json DescribeWorldMessages() {
    InGameMessageManager* manager = InGameMessageManager::TryGetInstance();
    if (!manager) return nullptr;
    engine::Json out = engine::Json::array();
    for (const engine::Ref<InGameMessageView>& view : manager->activeViews()) {
        if (!view) continue;
        // Also null when the anchor was destroyed after the message appeared.
        engine::GameObject* anchor = view->followTarget();
        out.push_back({{"text", view->currentMessage()},
                       {"persistent", view->isPersistent()},
                       {"anchor", anchor ? engine::Json(anchor->name()) : engine::Json(nullptr)}});
    }
    return out;
}
