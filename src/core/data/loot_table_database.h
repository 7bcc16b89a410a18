#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/data/loot_table.h"

// Every loot table, by id.
class LootTableDatabase {
  public:
    std::vector<std::shared_ptr<LootTable>> lootTables;  // entries may be null

    // Builds the id map from the list; the first table of an id wins.
    void Initialize();
    // The table of the id, or null; an id other than None without a table also logs a
    // warning. Builds the map on first use when Initialize has not run.
    LootTable* GetLootTable(LootTableID id);

  private:
    std::map<LootTableID, LootTable*> tableLookup_;
    bool initialized_ = false;
};
