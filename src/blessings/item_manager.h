#pragma once

#include <optional>

#include "core/data/item_enums.h"
#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

// The currency selector of TryConsume.
enum class ItemType : int { Gold = 0, Key = 1, Pickaxe = 2 };

// The run inventory's one door: gold, keys, pickaxes and item stacks live in the save
// manager's live run mirror, and everything that reads or changes them goes through here, so
// every change asks for a checkpoint, tells the displays and is logged ("[ItemManager] gold
// +5 -> 12"). Without a save manager reads give 0, additions do nothing and spending a
// positive amount fails.
class ItemManager : public Singleton<ItemManager>, public IItemManager {
  public:
    // The new count after every change.
    engine::Delegate<void(int gold)> OnGoldChanged;
    engine::Delegate<void(int keys)> OnKeysChanged;
    engine::Delegate<void(int pickaxes)> OnPickaxesChanged;
    // A stack's new count after AddItem (0 when it is gone).
    engine::Delegate<void(ItemIDType id, int count)> OnItemCountChanged;
    engine::Delegate<void()> OnInventoryReset;

    // What ResetRunInventory sets when no start value is given (a fresh run's own amounts
    // are set by the game flow).
    int defaultGold = 0;
    int defaultKeys = 2;
    int defaultPickaxes = 3;
    bool autoSaveOnChange = true;
    TESSERA_FIELDS(defaultGold, defaultKeys, defaultPickaxes, autoSaveOnChange)

    int Gold() const;
    int Keys() const;
    int Pickaxes() const override;

    // Adds `amount` (a negative amount takes away at most what there is; the sum saturates
    // at the largest int), asks for a checkpoint and raises the currency's event with the
    // new count. Nothing for 0 or without a run inventory.
    void AddGold(int amount) override;
    void AddKeys(int amount) override;
    void AddPickaxes(int amount) override;

    // true without a change for amount <= 0; false, changing nothing and raising nothing,
    // when fewer are held or there is no run inventory; otherwise subtracts, asks for a
    // checkpoint and raises the currency's event with the new count.
    bool SpendGold(int amount);
    bool UseKey(int amount) override;
    bool UsePickaxe(int amount) override;
    // SpendGold, UseKey or UsePickaxe by type; false for any other value.
    bool TryConsume(ItemType type, int amount);

    // Changes the first stack of the id by `amount` (saturating), dropping it at 0 or less;
    // a positive amount without a stack makes one. Then OnItemCountChanged with the count
    // and a checkpoint. Nothing for 0 or without a run inventory.
    void AddItem(int itemID, int amount) override;
    // The first stack's quantity, 0 without one.
    int GetItemCount(int itemID) const;

    // OnGoldChanged, OnKeysChanged, OnPickaxesChanged, in this order, with the counts.
    void FireAllChangedEvents() override;
    void BootFromSave(bool emitEvents);
    // Gold, keys and pickaxes to the given values or the defaults; with clearStacks the
    // stacks are emptied. Then OnInventoryReset and FireAllChangedEvents; no checkpoint.
    void ResetRunInventory(std::optional<int> startGold = std::nullopt,
                           std::optional<int> startKeys = std::nullopt,
                           std::optional<int> startPickaxes = std::nullopt,
                           bool clearStacks = true);
    // A deferred checkpoint when autoSaveOnChange is on.
    void MaybeSave();

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    // `count` is the mirror's field, null without a save manager.
    void Add(int* count, int amount, const char* what, engine::Delegate<void(int)>& changed);
    bool Spend(int* count, int amount, const char* what, engine::Delegate<void(int)>& changed);
};
