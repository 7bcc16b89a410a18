/*
 * Runs the shop from opening to sale. Open ties the controller to a player, has the view find its
 * parts, draws stock if none is held and then fills the slots and currency texts. A slot's click
 * comes back as AttemptPurchase with the slot's index, so shopItems_ and the view's shopSlots must
 * stay in the same order. Stock outlives closing; clearing isInventoryGenerated_ is what makes the
 * next Open draw again.
 */
#include "presentation/shop/shop_popup_controller.h"

#include <string>

#include "blessings/item_manager.h"
#include "combat/player/player.h"
#include "core/data/data_manager.h"
#include "core/data/item.h"
#include "core/data/loot_table.h"
#include "core/data/loot_table_database.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/shop/npc_shop_popup_ui.h"
#include "presentation/shop/shop_slot_ui.h"

void ShopPopupController::Awake() {
    if (!view) view = GetComponent<NPCShopPopupUI>();
}

void ShopPopupController::Open(Player& player) {
    // A second opening while open would otherwise hear every change twice.
    RemoveListeners();
    AddListeners();
    targetPlayer_ = &player;
    // Must come before the stock is drawn: it fills the view's slot list, whose size decides how
    // many offers are made. With an empty list the stock would be empty and still count as
    // generated.
    if (view) view->InitializeIfNeeded();
    if (!isInventoryGenerated_) GenerateShopInventory();
    // Runs on every opening, also with kept stock, so offers sold earlier show as sold out again.
    RefreshShopSlots();
    UpdateAllCurrencyTexts();
    if (auto* stack = UIManager::TryGetInstance()) stack->OpenPopup(view.get());
}

void ShopPopupController::OnDisable() {
    RemoveListeners();
}

void ShopPopupController::AddListeners() {
    ItemManager* items = ItemManager::TryGetInstance();
    // Without an item manager listening_ stays false, and RemoveListeners then has nothing to
    // undo.
    if (!items) return;
    goldHandler_ = items->OnGoldChanged.Add([this](int n) { UpdateGoldText(n); });
    keyHandler_ = items->OnKeysChanged.Add([this](int n) { UpdateKeyText(n); });
    pickaxeHandler_ = items->OnPickaxesChanged.Add([this](int n) { UpdatePickaxeText(n); });
    listening_ = true;
}

void ShopPopupController::RemoveListeners() {
    if (!listening_) return;
    // Cleared before the manager is looked up, so the state is right even if the manager has
    // already gone.
    listening_ = false;
    ItemManager* items = ItemManager::TryGetInstance();
    if (!items) return;
    items->OnGoldChanged.Remove(goldHandler_);
    items->OnKeysChanged.Remove(keyHandler_);
    items->OnPickaxesChanged.Remove(pickaxeHandler_);
}

void ShopPopupController::ResetShopInventory(const Room*) {
    // The old offers stay in the list until the next draw; the flag alone marks them as out of
    // date.
    isInventoryGenerated_ = false;
    engine::Log::Info("상점 인벤토리가 초기화되었습니다. 다음에 열릴 때 리롤됩니다.");
}

// A table set directly wins over the id. Null when there is no data manager, no loot database or
// no such table.
const LootTable* ShopPopupController::Pool() const {
    if (shopItemPool) return shopItemPool;
    DataManager* data = DataManager::TryGetInstance();
    return data && data->LootDB ? data->LootDB->GetLootTable(shopItemPoolID) : nullptr;
}

void ShopPopupController::GenerateShopInventory() {
    shopItems_.clear();
    const LootTable* pool = Pool();
    if (!pool) engine::Log::Warning("[ShopPopupController] no shop item pool; every slot is empty");
    const size_t slots = view ? view->shopSlots.size() : 0;
    for (size_t i = 0; i < slots; ++i) {
        const Item* item = nullptr;
        // Stops at the first item drawn. A null pool skips the loop, leaving the item null and the
        // offer marked sold.
        for (int draw = 0; pool && !item && draw < kMaxDraws; ++draw)
            item = pool->GetDrop();
        ShopItemRuntimeData offer;
        offer.item = item;
        if (!item) {
            offer.isSold = true;
            engine::Log::Warning("[ShopPopupController] slot ", i, ": the pool gave no item in ",
                                 kMaxDraws, " draws; it shows sold out");
        } else {
            // The price is fixed here and kept with the offer: a base of 50 costs 35 if the roll
            // falls below 0.1, otherwise 50.
            offer.isDiscounted = engine::Random::Value() < kDiscountChance;
            offer.finalPrice =
                offer.isDiscounted ? DiscountedShopPrice(item->basePrice) : item->basePrice;
        }
        // Pushed for failed draws too, so that offer i always belongs to slot i.
        shopItems_.push_back(offer);
    }
    isInventoryGenerated_ = true;
}

void ShopPopupController::RefreshShopSlots() {
    if (!view) return;
    for (size_t i = 0; i < view->shopSlots.size(); ++i) {
        ShopSlotUI* slot = view->shopSlots[i].get();
        if (!slot) continue;
        // Slots beyond the end of the stock have no offer and show sold out.
        const ShopItemRuntimeData* offer = i < shopItems_.size() ? &shopItems_[i] : nullptr;
        if (!offer || offer->isSold || !offer->item)
            slot->SetAsSoldOut();
        else
            slot->DisplayItem(*offer->item, offer->finalPrice, offer->isDiscounted);
        // Copied into the lambda, so the click keeps its own slot's number after the loop has
        // moved on.
        const int index = static_cast<int>(i);
        slot->OnPurchaseClick = [this, index] { AttemptPurchase(index); };
    }
}

void ShopPopupController::AttemptPurchase(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(shopItems_.size())) return;
    // A reference, so that marking the offer sold below changes the stock and not a copy.
    ShopItemRuntimeData& offer = shopItems_[static_cast<size_t>(itemIndex)];
    if (offer.isSold || !offer.item) return;
    Player* player = targetPlayer_.get();
    // Checked before any gold is spent, so a missing player costs nothing.
    if (!player) {
        engine::Log::Warning("[ShopPopupController] no player to hand the purchase to");
        return;
    }
    ItemManager* items = ItemManager::TryGetInstance();
    // SpendGold both tests and takes the payment; the item is handed over and the offer marked
    // sold only after it succeeds.
    if (!items || !items->SpendGold(offer.finalPrice)) {
        engine::Log::Info("골드가 부족합니다!");
        return;
    }
    engine::Log::Info(offer.item->name, " 구매 성공!");
    offer.item->OnPickup(*player, player->transform().position());
    offer.isSold = true;
    if (view && itemIndex < static_cast<int>(view->shopSlots.size()))
        if (ShopSlotUI* slot = view->shopSlots[static_cast<size_t>(itemIndex)].get())
            slot->SetAsSoldOut();
}

void ShopPopupController::UpdateAllCurrencyTexts() {
    ItemManager* items = ItemManager::TryGetInstance();
    // Shows 0 for all three counts when there is no item manager.
    UpdateGoldText(items ? items->Gold() : 0);
    UpdateKeyText(items ? items->Keys() : 0);
    UpdatePickaxeText(items ? items->Pickaxes() : 0);
}

namespace {

// The member pointer picks which of the view's texts to write, so one function serves all three
// currencies. A missing view or text is skipped.
void ShowCount(NPCShopPopupUI* view, engine::Ref<engine::ui::Text> NPCShopPopupUI::*text,
               int amount) {
    if (!view) return;
    if (engine::ui::Text* shown = (view->*text).get()) shown->SetText(std::to_string(amount));
}

}  // namespace

void ShopPopupController::UpdateGoldText(int amount) {
    ShowCount(view.get(), &NPCShopPopupUI::goldText, amount);
}

void ShopPopupController::UpdateKeyText(int amount) {
    ShowCount(view.get(), &NPCShopPopupUI::keyText, amount);
}

void ShopPopupController::UpdatePickaxeText(int amount) {
    ShowCount(view.get(), &NPCShopPopupUI::pickaxeText, amount);
}
