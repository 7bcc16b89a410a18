/*
 * Draws loot by weight. A roll first picks the number of draws, then makes that many independent
 * draws, each of which may come up empty. Nothing is removed from the list, so one roll can give
 * the same item twice. The returned pointers are borrowed from dropList.
 */
#include "core/data/loot_table.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/util/random.h"

const Item* LootTable::GetDrop() const {
    if (dropList.empty()) return nullptr;
    float total = emptyWeight;
    for (const LootTableEntry& entry : dropList)
        total += entry.weight;
    // The negated comparison also refuses a NaN total, which "total <= 0" would let through.
    if (!(total > 0)) return nullptr;
    float roll = engine::Random::Range(0.0f, total);
    if (roll < emptyWeight) return nullptr;
    roll -= emptyWeight;
    // With emptyWeight 100 and entries of 100 and 50, a roll of 230 is 130 here, 30 after the
    // first entry and -20 after the second, which drops.
    for (const LootTableEntry& entry : dropList) {
        roll -= entry.weight;
        if (roll < 0) return entry.item.get();
    }
    return nullptr;
}

int LootTable::GetRandomDropCount() const {
    if (dropCountTable.empty()) return 0;
    long long total = 0;
    for (const DropCountEntry& entry : dropCountTable)
        total += entry.weight;
    if (total <= 0) return 0;
    // The weights are loaded non-negative, so the sum of a sane table fits an int.
    long long draw =
        engine::Random::Range(0, static_cast<int>(std::min<long long>(total, INT_MAX)));
    // With weights 70 and 30, draws 0 to 69 take the first entry and 70 to 99 the second.
    for (const DropCountEntry& entry : dropCountTable) {
        draw -= entry.weight;
        if (draw < 0) return entry.dropCount;
    }
    return dropCountTable.back().dropCount;
}

std::vector<const Item*> LootTable::GetMultipleDrops(int count) const {
    std::vector<const Item*> result;
    for (int i = 0; i < count; ++i)
        if (const Item* item = GetDrop()) result.push_back(item);
    return result;
}

std::vector<const Item*> LootTable::RollAndGetDrops() const {
    return GetMultipleDrops(GetRandomDropCount());
}
