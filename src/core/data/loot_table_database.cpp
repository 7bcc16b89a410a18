/*
 * Finds loot tables by id through a map of plain pointers to tables that lootTables owns, so
 * Initialize must run again after that list changes.
 */
#include "core/data/loot_table_database.h"

#include "engine/util/log.h"

void LootTableDatabase::Initialize() {
    tableLookup_.clear();
    for (const std::shared_ptr<LootTable>& table : lootTables)
        if (table) tableLookup_.try_emplace(table->tableID, table.get());
    initialized_ = true;
}

LootTable* LootTableDatabase::GetLootTable(LootTableID id) {
    if (!initialized_) Initialize();
    auto it = tableLookup_.find(id);
    if (it != tableLookup_.end()) return it->second;
    // None is a legitimate way to ask for no loot, so only other ids are reported.
    if (id != LootTableID::None)
        engine::Log::Warning("LootTableDatabase에서 ID '", EnumName(id), "'를 찾을 수 없습니다.");
    return nullptr;
}
