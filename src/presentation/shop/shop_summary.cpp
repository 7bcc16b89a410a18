/*
 * Reads the shop controller's stock through the popup canvas manager and turns it into JSON; it
 * never draws stock itself.
 */
#include "presentation/shop/shop_summary.h"

#include "core/data/item.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/shop/shop_popup_controller.h"

engine::Json DescribeShop() {
    PopupCanvasManager* popups = PopupCanvasManager::TryGetInstance();
    ShopPopupController* shop = popups ? popups->shopPopupController.get() : nullptr;
    if (!shop) return nullptr;
    engine::Json out = engine::Json::array();
    // A reset leaves the old offers in the list, so the flag, not the list's size, tells whether
    // there is stock to report.
    if (!shop->isInventoryGenerated()) return out;
    for (const ShopItemRuntimeData& offer : shop->shopItems()) {
        engine::Json entry = engine::Json::object();
        entry["item"] = offer.item ? engine::Json(offer.item->name) : engine::Json(nullptr);
        entry["itemId"] = offer.item ? offer.item->itemID : 0;
        entry["price"] = offer.finalPrice;
        entry["discount"] = offer.isDiscounted;
        entry["sold"] = offer.isSold;
        out.push_back(std::move(entry));
    }
    return out;
}
