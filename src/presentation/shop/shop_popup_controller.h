#pragma once

#include <vector>

#include "core/data/loot_table_id.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "presentation/shop/shop_item_runtime_data.h"

class LootTable;
class NPCShopPopupUI;
class Player;
class Room;

// The shop keeper's stock and its sale. The stock is drawn from the shop's loot table at the
// first opening, one offer per slot, each with a one-in-ten chance of 30 % off, and stays
// (prices, sold offers) until the game flow resets it on the next room entry. A purchase
// spends gold through the item manager and hands the item to the player as a pickup would.
//
// While it is open the currency texts follow the item manager's changes; the listeners go
// when the popup's object is switched off.
class ShopPopupController : public engine::Component {
  public:
    // A pool that gives nothing is drawn again, as often as this, before a slot stays empty.
    static constexpr int kMaxDraws = 50;
    static constexpr float kDiscountChance = 0.1f;

    engine::Ref<NPCShopPopupUI> view;
    // The pool, by id in the data registry's loot tables, unless a table is set directly.
    LootTableID shopItemPoolID = LootTableID::Shop_Item_Pool;
    const LootTable* shopItemPool = nullptr;

    void Open(Player& player);
    // Called on every room entry (the room is not used): the next opening draws anew.
    void ResetShopInventory(const Room* room);
    void AttemptPurchase(int itemIndex);
    void GenerateShopInventory();
    void RefreshShopSlots();
    void UpdateAllCurrencyTexts();
    void UpdateGoldText(int amount);
    void UpdateKeyText(int amount);
    void UpdatePickaxeText(int amount);

    const std::vector<ShopItemRuntimeData>& shopItems() const { return shopItems_; }
    bool isInventoryGenerated() const { return isInventoryGenerated_; }
    Player* targetPlayer() const { return targetPlayer_.get(); }

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    const LootTable* Pool() const;
    void AddListeners();
    void RemoveListeners();

    engine::Ref<Player> targetPlayer_;
    std::vector<ShopItemRuntimeData> shopItems_;
    bool isInventoryGenerated_ = false;
    bool listening_ = false;
    engine::HandlerId goldHandler_{}, keyHandler_{}, pickaxeHandler_{};
};
