#pragma once

#include <memory>
#include <vector>

#include "core/data/item.h"
#include "core/data/loot_table_id.h"

// One possible drop of a loot table and its weight.
struct LootTableEntry {
    std::shared_ptr<Item> item;
    float weight = 100;
};

// One possible number of draws of a roll and its weight.
struct DropCountEntry {
    int dropCount = 1;
    int weight = 100;
};

// A weighted table of drops, drawn with the engine's shared random source.
class LootTable {
  public:
    virtual ~LootTable() = default;

    LootTableID tableID = LootTableID::None;
    // Weight of drawing nothing at all.
    float emptyWeight = 100;
    std::vector<DropCountEntry> dropCountTable;
    std::vector<LootTableEntry> dropList;

    // One draw: null for an empty list or a total weight not above 0; otherwise r in
    // [0, total] with both ends, nothing below emptyWeight, then the first entry whose
    // weight takes r below 0 (none when r lands on the very top).
    const Item* GetDrop() const;
    // How many draws one roll makes: 0 for an empty table or a total not above 0; otherwise
    // an integer a in [0, total) walked down the entries (the last entry when none catches).
    int GetRandomDropCount() const;
    // `count` draws, the empty ones left out, in draw order.
    std::vector<const Item*> GetMultipleDrops(int count) const;
    // GetMultipleDrops(GetRandomDropCount()): what a chest gives.
    std::vector<const Item*> RollAndGetDrops() const;
};
