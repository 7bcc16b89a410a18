#include "blessings/item_manager.h"

#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"

namespace {

SaveLoadDataManager::InventoryRuntime* RunInventory() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    return save ? &save->Runtime().inventory : nullptr;
}

}  // namespace

void ItemManager::OnSingletonAwake() {
    GameServices::Current().Provide<IItemManager>(*this, *this);
}

void ItemManager::OnSingletonDestroy() {
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<IItemManager>(*this);
}

int ItemManager::Gold() const {
    auto* inventory = RunInventory();
    return inventory ? inventory->gold : 0;
}

int ItemManager::Keys() const {
    auto* inventory = RunInventory();
    return inventory ? inventory->keys : 0;
}

int ItemManager::Pickaxes() const {
    auto* inventory = RunInventory();
    return inventory ? inventory->pickaxes : 0;
}

bool ItemManager::UseKey(int amount) {
    auto* inventory = RunInventory();
    return Spend(inventory ? &inventory->keys : nullptr, amount, OnKeysChanged);
}

bool ItemManager::UsePickaxe(int amount) {
    auto* inventory = RunInventory();
    return Spend(inventory ? &inventory->pickaxes : nullptr, amount, OnPickaxesChanged);
}

bool ItemManager::Spend(int* count, int amount, engine::Delegate<void(int)>& changed) {
    if (!count || amount <= 0) return true;
    if (*count < amount) return false;
    *count -= amount;
    MaybeSave();
    changed.Invoke(*count);
    return true;
}

void ItemManager::FireAllChangedEvents() {
    OnGoldChanged.Invoke(Gold());
    OnKeysChanged.Invoke(Keys());
    OnPickaxesChanged.Invoke(Pickaxes());
}

void ItemManager::MaybeSave() {
    if (!autoSaveOnChange) return;
    if (SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, false);
}
