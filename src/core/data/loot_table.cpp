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

std::vector<const Item*> LootTable::RollAndGetDrops() const {
    std::vector<const Item*> result;
    float total = 0;
    for (const LootDropCount& entry : dropCounts)
        if (entry.weight > 0) total += entry.weight;
    if (!(total > 0)) return result;
    float roll = engine::Random::Range(0.0f, total);
    int count = 0;
    for (const LootDropCount& entry : dropCounts) {
        if (!(entry.weight > 0)) continue;
        count = entry.count;
        roll -= entry.weight;
        if (roll < 0) break;
    }
    for (int i = 0; i < count; ++i)
        if (const Item* item = GetDrop()) result.push_back(item);
    return result;
}
