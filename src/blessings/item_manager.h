#pragma once

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

// The run inventory's one door: gold, keys and pickaxes live in the save manager's live run
// mirror, and everything that reads or spends them goes through here, so every change asks
// for a checkpoint and tells the displays. Without a save manager reads give 0 and spending
// succeeds without a change.
class ItemManager : public Singleton<ItemManager>, public IItemManager {
  public:
    // The new count after every change.
    engine::Delegate<void(int gold)> OnGoldChanged;
    engine::Delegate<void(int keys)> OnKeysChanged;
    engine::Delegate<void(int pickaxes)> OnPickaxesChanged;

    bool autoSaveOnChange = true;
    TESSERA_FIELDS(autoSaveOnChange)

    int Gold() const;
    int Keys() const;
    int Pickaxes() const override;

    // false, changing nothing, when fewer are held; true without a change for amount <= 0
    // or without a run inventory; otherwise subtracts, asks for a checkpoint and raises the
    // currency's event with the new count.
    bool UseKey(int amount) override;
    bool UsePickaxe(int amount) override;

    // OnGoldChanged, OnKeysChanged, OnPickaxesChanged, in this order, with the counts.
    void FireAllChangedEvents() override;
    // A deferred checkpoint when autoSaveOnChange is on.
    void MaybeSave();

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    // `count` is the mirror's field, null without a save manager.
    bool Spend(int* count, int amount, engine::Delegate<void(int)>& changed);
};
