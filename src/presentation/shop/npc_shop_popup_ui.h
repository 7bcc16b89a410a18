#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "presentation/popups/popup_ui.h"

namespace engine::ui {
class Text;
}
class ShopSlotUI;

// The shop keeper's popup: the player's gold, keys and pickaxes and the offers on display,
// in order. Layout files name the currency texts by child path; the slots are the ShopSlotUI
// below it, in the order they are laid out, unless set.
class NPCShopPopupUI : public PopupUI {
  public:
    engine::Ref<engine::ui::Text> goldText;
    engine::Ref<engine::ui::Text> keyText;
    engine::Ref<engine::ui::Text> pickaxeText;
    std::vector<engine::Ref<ShopSlotUI>> shopSlots;

    std::string goldTextPath;
    std::string keyTextPath;
    std::string pickaxeTextPath;

    void InitializeIfNeeded() override;
};
