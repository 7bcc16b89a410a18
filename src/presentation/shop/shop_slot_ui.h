#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"

namespace engine {
class GameObject;
class LocalizedText;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class Item;

// One offer on the shop's shelf: the item's icon in its frame, its name and price, a marker
// when it is discounted and the purchase button, whose click calls OnPurchaseClick. A sold
// out slot hides all but its background and cannot be clicked.
class ShopSlotUI : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> itemIcon;
    engine::Ref<engine::ui::Image> itemFrame;
    engine::Ref<engine::LocalizedText> itemNameLocalizer;
    engine::Ref<engine::ui::Text> priceText;
    engine::Ref<engine::GameObject> discountIndicator;
    engine::Ref<engine::ui::Button> purchaseButton;
    engine::Ref<engine::ui::Image> backgroundSlotImage;
    std::string defaultSlotSprite;
    std::string soldOutSprite;
    // The string table of the items' names.
    std::string nameTable = "LuStringTable";
    std::function<void()> OnPurchaseClick;

    // Layout files name the parts by child path, looked up when the slot wakes; the
    // background is the image on the slot's own object.
    std::string itemIconPath = "Icon";
    std::string itemFramePath = "Frame";
    std::string itemNamePath = "Name";
    std::string priceTextPath = "Price";
    std::string discountIndicatorPath = "Discount";
    std::string purchaseButtonPath = "BuyButton";

    void DisplayItem(const Item& item, int finalPrice, bool isDiscounted);
    void SetAsSoldOut();
    void SetAsPurchasable(bool purchasable);
    bool isPurchasable() const { return purchasable_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void FindParts();
    bool purchasable_ = false;
    bool partsFound_ = false;
    engine::HandlerId clickHandler_{};
};
