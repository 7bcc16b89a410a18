#include "core/data/loot_table.h"

#include "engine/util/random.h"

const Item* LootTable::GetDrop() const {
    if (drops.empty()) return nullptr;
    float total = emptyWeight;
    for (const LootDrop& drop : drops)
        total += drop.weight;
    if (!(total > 0)) return nullptr;
    float roll = engine::Random::Range(0.0f, total);
    if (roll < emptyWeight) return nullptr;
    roll -= emptyWeight;
    for (const LootDrop& drop : drops) {
        roll -= drop.weight;
        if (roll < 0) return drop.item.get();
    }
    return nullptr;
}
