/*
 * Shows one shop offer, either as an item for sale or as sold out. Every public change goes
 * through FindParts first, so a slot can be filled before it has woken. DisplayItem and
 * SetAsSoldOut set the sprites and the discount marker, then leave the button and the visibility
 * of the other parts to SetAsPurchasable.
 */
#include "presentation/shop/shop_slot_ui.h"

#include <string>

#include "core/data/item.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Null for an empty path, a missing child or a child without a T; callers treat such a part as
// absent.
template <class T>
T* PartAt(engine::Transform& root, const std::string& path) {
    if (path.empty()) return nullptr;
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

void SetObjectActive(engine::Component* part, bool active) {
    if (part) part->gameObject().SetActive(active);
}

}  // namespace

void ShopSlotUI::Awake() {
    FindParts();
}

void ShopSlotUI::FindParts() {
    // Runs once, even if some parts were not found. A second pass would add another click handler,
    // and one click would then buy twice.
    if (partsFound_) return;
    partsFound_ = true;
    engine::Transform& root = transform();
    if (!itemIcon) itemIcon = PartAt<engine::ui::Image>(root, itemIconPath);
    if (!itemFrame) itemFrame = PartAt<engine::ui::Image>(root, itemFramePath);
    if (!itemNameLocalizer) itemNameLocalizer = PartAt<engine::LocalizedText>(root, itemNamePath);
    if (!priceText) priceText = PartAt<engine::ui::Text>(root, priceTextPath);
    // The marker is a whole object rather than a component, so PartAt does not fit here.
    if (!discountIndicator && !discountIndicatorPath.empty())
        if (engine::Transform* marker = root.Find(discountIndicatorPath))
            discountIndicator = &marker->gameObject();
    if (!purchaseButton) purchaseButton = PartAt<engine::ui::Button>(root, purchaseButtonPath);
    if (!backgroundSlotImage) backgroundSlotImage = GetComponent<engine::ui::Image>();
    if (purchaseButton)
        clickHandler_ = purchaseButton->onClick.Add([this] {
            // Read at click time, so the callback may be set or replaced after the button is
            // hooked up.
            if (OnPurchaseClick) OnPurchaseClick();
        });
}

void ShopSlotUI::OnDestroy() {
    if (purchaseButton) purchaseButton->onClick.Remove(clickHandler_);
}

void ShopSlotUI::DisplayItem(const Item& item, int finalPrice, bool isDiscounted) {
    FindParts();
    if (backgroundSlotImage) backgroundSlotImage->SetSprite(defaultSlotSprite);
    if (itemIcon) itemIcon->SetSprite(item.itemIcon);
    if (itemNameLocalizer) itemNameLocalizer->SetEntry(nameTable, item.localizedName);
    if (priceText) {
        priceText->SetText(std::to_string(finalPrice));
        // Green for a discounted price. White is set explicitly because the slot may have shown a
        // discount before.
        priceText->SetColor(isDiscounted ? engine::Color{0, 1, 0, 1} : engine::Color::White());
    }
    if (discountIndicator) discountIndicator->SetActive(isDiscounted);
    // Also switches the name, price, icon and frame back on if the slot was sold out.
    SetAsPurchasable(true);
}

void ShopSlotUI::SetAsSoldOut() {
    FindParts();
    if (backgroundSlotImage) backgroundSlotImage->SetSprite(soldOutSprite);
    if (discountIndicator) discountIndicator->SetActive(false);
    SetAsPurchasable(false);
}

void ShopSlotUI::SetAsPurchasable(bool purchasable) {
    FindParts();
    purchasable_ = purchasable;
    if (purchaseButton) purchaseButton->interactable = purchasable;
    SetObjectActive(itemNameLocalizer.get(), purchasable);
    SetObjectActive(priceText.get(), purchasable);
    SetObjectActive(itemIcon.get(), purchasable);
    SetObjectActive(itemFrame.get(), purchasable);
}
