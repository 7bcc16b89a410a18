/*
 * Connects loot tables, object pools and the room for features that drop items or show effects.
 * DropOne runs the whole chain: FindTable looks up the table, the table draws an item and
 * SpawnDroppedItem puts it into the world. Services are looked up on every call, and a missing one
 * simply ends the work, so callers need no checks of their own.
 */
#include "world/features/feature_drops.h"

#include "core/data/data_manager.h"
#include "core/data/effect.h"
#include "core/data/item.h"
#include "core/data/loot_table.h"
#include "core/data/loot_table_database.h"
#include "core/pool/object_pool_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/game_object.h"
#include "world/items/item_entity.h"
#include "world/room/room_controller.h"

namespace feature_drops {

LootTable* FindTable(LootTableID id) {
    // Answered before the registry is asked, so a feature that has no drops does not set off the
    // database's missing-table warning.
    if (id == LootTableID::None) return nullptr;
    DataManager* registry = DataManager::TryGetInstance();
    return registry && registry->LootDB ? registry->LootDB->GetLootTable(id) : nullptr;
}

void SpawnDroppedItem(const Item& item, RoomController* room, engine::Vec3 position) {
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    engine::GameObject* object = pools ? pools->Get<Item>(item.itemID, position, 0) : nullptr;
    if (!object) return;
    auto* entity = object->GetComponent<ItemEntity>();
    if (!entity) return;
    // The entity gets its item, room and position first, so the room lists one that is already set
    // up.
    entity->SetItemData(item, room, position);
    if (room) room->RegisterSpawnedItem(entity);
}

void DropOne(LootTableID id, RoomController* room, engine::Vec3 position) {
    LootTable* table = FindTable(id);
    const Item* item = table ? table->GetDrop() : nullptr;
    if (item) SpawnDroppedItem(*item, room, position);
}

void ShowEnvironmentEffect(int effectId, engine::Vec3 position) {
    if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance())
        pools->Get<Effect>(effectId, position, 0, EffectCategory::Environment);
}

void ShowMissingToolMessage(const char* key, engine::Transform& anchor) {
    if (auto* messages = Neighbour<IInGameMessageManager>())
        messages->ShowLocalizedMessage(key, &anchor, kMissingToolColor, std::nullopt);
}

}  // namespace feature_drops
