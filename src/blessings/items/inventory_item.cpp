/*
 * Runs the shared pickup, then adds one to the item's stack; without an ItemManager only the stack
 * is skipped.
 */
#include "blessings/items/inventory_item.h"

#include "blessings/item_manager.h"
#include "engine/util/log.h"

void InventoryItem::OnPickup(Character& character, engine::Vec3 itemPosition) const {
    Item::OnPickup(character, itemPosition);
    engine::Log::Info("아이템 [", name, "] 획득! 인벤토리에 보관합니다.");
    if (ItemManager* items = ItemManager::TryGetInstance()) items->AddItem(itemID, 1);
}
