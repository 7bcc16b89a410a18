/*
 * Reads and changes the gold, keys, pickaxes and item stacks of the current run. The counts live
 * in the save manager's runtime inventory and not here, so every call fetches that inventory first
 * and copes with its absence. The three plain counts share Add and Spend, which log, save and then
 * announce the new total; item stacks take their own path through AddItem.
 */
#include "blessings/item_manager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/util/log.h"

namespace {

// Null when there is no save manager. The readers then report 0 and the changes do nothing.
SaveLoadDataManager::InventoryRuntime* RunInventory() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    return save ? &save->Runtime().inventory : nullptr;
}

// old + amount, kept within [0, INT_MAX].
int SaturatingAdd(int old, int amount) {
    // Summed in 64 bits because an int sum could overflow before the clamp sees it: INT_MAX + 5
    // becomes INT_MAX, and 3 + -5 becomes 0.
    const long long sum = static_cast<long long>(old) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

// A change as the log shows it: "+5", "-3", "+0".
std::string Signed(int change) {
    // to_string writes the minus itself, so only the plus has to be added.
    return (change < 0 ? "" : "+") + std::to_string(change);
}

}  // namespace

void ItemManager::OnSingletonAwake() {
    GameServices::Current().Provide<IItemManager>(*this, *this);
}

void ItemManager::OnSingletonDestroy() {
    // The runtime may already be gone at this point, in which case there is nothing to withdraw
    // from.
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

void ItemManager::AddGold(int amount) {
    auto* inventory = RunInventory();
    Add(inventory ? &inventory->gold : nullptr, amount, "gold", OnGoldChanged);
}

void ItemManager::AddKeys(int amount) {
    auto* inventory = RunInventory();
    Add(inventory ? &inventory->keys : nullptr, amount, "keys", OnKeysChanged);
}

void ItemManager::AddPickaxes(int amount) {
    auto* inventory = RunInventory();
    Add(inventory ? &inventory->pickaxes : nullptr, amount, "pickaxes", OnPickaxesChanged);
}

bool ItemManager::SpendGold(int amount) {
    auto* inventory = RunInventory();
    return Spend(inventory ? &inventory->gold : nullptr, amount, "gold", OnGoldChanged);
}

bool ItemManager::UseKey(int amount) {
    auto* inventory = RunInventory();
    return Spend(inventory ? &inventory->keys : nullptr, amount, "keys", OnKeysChanged);
}

bool ItemManager::UsePickaxe(int amount) {
    auto* inventory = RunInventory();
    return Spend(inventory ? &inventory->pickaxes : nullptr, amount, "pickaxes", OnPickaxesChanged);
}

bool ItemManager::TryConsume(ItemType type, int amount) {
    switch (type) {
        case ItemType::Gold:
            return SpendGold(amount);
        case ItemType::Key:
            return UseKey(amount);
        case ItemType::Pickaxe:
            return UsePickaxe(amount);
    }
    // Reached only by a value outside the three cases; it counts as not paid.
    return false;
}

void ItemManager::Add(int* count, int amount, const char* what,
                      engine::Delegate<void(int)>& changed) {
    // A negative amount is allowed and stops at 0. The log shows the real change, so 3 keys with
    // -5 reads "-3 -> 0". Listeners are told even if the clamp left the count as it was.
    if (!count || amount == 0) return;
    const int old = *count;
    *count = SaturatingAdd(old, amount);
    engine::Log::Info("[ItemManager] ", what, " ", Signed(*count - old), " -> ", *count);
    MaybeSave();
    changed.Invoke(*count);
}

bool ItemManager::Spend(int* count, int amount, const char* what,
                        engine::Delegate<void(int)>& changed) {
    // Costing nothing always succeeds, even without an inventory. This also keeps a negative
    // amount from raising the count in the subtraction below.
    if (amount <= 0) return true;
    // Without a run inventory nothing is held, so nothing can be paid: a chest must not
    // open without a key.
    if (!count || *count < amount) return false;
    *count -= amount;
    engine::Log::Info("[ItemManager] ", what, " -", amount, " -> ", *count);
    MaybeSave();
    changed.Invoke(*count);
    return true;
}

void ItemManager::AddItem(int itemID, int amount) {
    auto* inventory = RunInventory();
    if (!inventory || amount == 0) return;
    const int before = GetItemCount(itemID);
    auto& stacks = inventory->items;
    auto stack = std::find_if(stacks.begin(), stacks.end(),
                              [&](const auto& entry) { return entry->itemId == itemID; });
    if (stack != stacks.end()) {
        (*stack)->quantity = SaturatingAdd((*stack)->quantity, amount);
        // Used-up stacks are erased, so none stays behind with a quantity of 0. The iterator is
        // invalid from here on, which is why the count is looked up afresh below.
        if ((*stack)->quantity <= 0) stacks.erase(stack);
    } else if (amount > 0) {
        ItemStackSave added;
        added.itemId = itemID;
        added.quantity = amount;
        stacks.emplace_back(std::move(added));
    }
    const int count = GetItemCount(itemID);
    engine::Log::Info("[ItemManager] item ", itemID, " ", Signed(count - before), " -> ", count);
    // Also raised when a negative amount meets an item that is not held: no stack is made, and the
    // count reported is 0.
    OnItemCountChanged.Invoke(static_cast<ItemIDType>(itemID), count);
    MaybeSave();
}

int ItemManager::GetItemCount(int itemID) const {
    auto* inventory = RunInventory();
    if (!inventory) return 0;
    for (const auto& entry : inventory->items)
        if (entry->itemId == itemID) return entry->quantity;
    return 0;
}

void ItemManager::FireAllChangedEvents() {
    OnGoldChanged.Invoke(Gold());
    OnKeysChanged.Invoke(Keys());
    OnPickaxesChanged.Invoke(Pickaxes());
}

void ItemManager::BootFromSave(bool emitEvents) {
    // The counts are read straight from the runtime inventory, so there is nothing to copy;
    // listeners just need the current totals.
    if (emitEvents) FireAllChangedEvents();
}

void ItemManager::ResetRunInventory(std::optional<int> startGold, std::optional<int> startKeys,
                                    std::optional<int> startPickaxes, bool clearStacks) {
    auto* inventory = RunInventory();
    if (!inventory) return;
    // Only an absent value selects the default; an explicit 0 is kept as 0.
    inventory->gold = startGold.value_or(defaultGold);
    inventory->keys = startKeys.value_or(defaultKeys);
    inventory->pickaxes = startPickaxes.value_or(defaultPickaxes);
    if (clearStacks) {
        inventory->items.clear();
        inventory->stones.clear();
    }
    engine::Log::Info("[ItemManager] reset: gold ", inventory->gold, ", keys ", inventory->keys,
                      ", pickaxes ", inventory->pickaxes);
    // Cleared stacks raise no OnItemCountChanged, so this event is the one that tells item
    // listeners; the three totals follow it.
    OnInventoryReset.Invoke();
    FireAllChangedEvents();
}

void ItemManager::MaybeSave() {
    if (!autoSaveOnChange) return;
    if (SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, false);
}
