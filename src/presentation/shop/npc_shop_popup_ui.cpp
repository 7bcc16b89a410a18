/*
 * Resolves the popup's currency texts from child paths and gathers its slots, once the base popup
 * has done its own set-up. References already set are kept, so a repeated call fills in just what
 * is still missing.
 */
#include "presentation/shop/npc_shop_popup_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "presentation/shop/shop_slot_ui.h"

namespace {

// Null for an empty path, a missing child or a child without a text.
engine::ui::Text* TextAt(engine::Transform& root, const std::string& path) {
    if (path.empty()) return nullptr;
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

void NPCShopPopupUI::InitializeIfNeeded() {
    PopupUI::InitializeIfNeeded();
    if (!goldText) goldText = TextAt(transform(), goldTextPath);
    if (!keyText) keyText = TextAt(transform(), keyTextPath);
    if (!pickaxeText) pickaxeText = TextAt(transform(), pickaxeTextPath);
    if (shopSlots.empty())
        for (ShopSlotUI* slot : gameObject().GetComponentsInChildren<ShopSlotUI>(true))
            shopSlots.emplace_back(slot);
}
