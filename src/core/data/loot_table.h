#pragma once

#include <memory>
#include <vector>

#include "core/data/item.h"
#include "core/data/loot_table_id.h"

// One possible drop of a loot table and its weight.
struct LootDrop {
    std::shared_ptr<Item> item;
    float weight = 0;
};

// One possible number of drops of a loot table and its weight.
struct LootDropCount {
    int count = 0;
    float weight = 0;
};

// A weighted table of drops.
class LootTable {
  public:
    virtual ~LootTable() = default;

    LootTableID tableID = LootTableID::None;
    // Weight of rolling nothing at all.
    float emptyWeight = 0;
    std::vector<LootDrop> drops;
    // How many drops one roll gives; empty means none.
    std::vector<LootDropCount> dropCounts;

    // One weighted roll with the engine's random source: null when the table is empty, its
    // total weight is not above 0, or the roll lands on the empty weight.
    const Item* GetDrop() const;
    // A count drawn from dropCounts by weight (0 when it is empty or weighs nothing), then
    // that many GetDrop draws; empty draws are left out.
    std::vector<const Item*> RollAndGetDrops() const;
};
