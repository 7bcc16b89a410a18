#pragma once

#include <string>
#include <vector>

#include "core/save/shared_record.h"
#include "engine/util/json_record.h"

// A rolled modifier of an item stack; nothing in the game rolls one yet.
struct AffixSave {
    std::string id;
    float value = 0.0f;

    TESSERA_FIELDS(id, value)
    bool operator==(const AffixSave&) const = default;
};

// One stack of an inventory item, one per item id. Only itemId and quantity are used
// by the game; the rest is kept as read.
struct ItemStackSave {
    int itemId = 0;
    int quantity = 0;  // above 0 while the stack exists
    std::string instanceId;
    int seed = 0;
    std::vector<AffixSave> affixes;

    TESSERA_FIELDS(itemId, quantity, instanceId, seed, affixes)
    bool operator==(const ItemStackSave&) const = default;
};

// The run's currencies and stacks. Stack entries are shared with the live run mirror.
struct InventorySave {
    int gold = 0;
    int keys = 0;
    int pickaxes = 0;
    std::vector<SharedRecord<ItemStackSave>> items;
    std::vector<SharedRecord<ItemStackSave>> stones;  // kept beside items; nothing fills it

    TESSERA_FIELDS(gold, keys, pickaxes, items, stones)
    bool operator==(const InventorySave&) const = default;
};
