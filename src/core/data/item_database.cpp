/*
 * Indexes the item groups by id and by category, on the first lookup if Initialize has not run.
 * The id index shares ownership of the items, while the category index points at the lists inside
 * the groups. The groups must therefore outlive the index, and Initialize must run again after
 * categorizedItems changes.
 */
#include "core/data/item_database.h"

#include "engine/util/log.h"

void ItemDatabase::Initialize() {
    itemDictionaryByID_.clear();
    itemsByCategory_.clear();
    initialized_ = true;
    for (const std::shared_ptr<ItemCategoryGroup>& group : categorizedItems) {
        if (!group) {
            engine::Log::Warning(
                "[ItemDatabase] 유효하지 않은 ItemCategoryGroup 발견. 건너뜁니다.");
            continue;
        }
        for (const std::shared_ptr<Item>& item : group->items) {
            if (!item) {
                engine::Log::Warning("[ItemDatabase] null 아이템 발견. 건너뜁니다.");
                continue;
            }
            itemDictionaryByID_.try_emplace(item->itemID, item);
        }
        // Stores the address of the group's own list, so null items skipped above are still in
        // what GetItemsByCategory returns.
        itemsByCategory_.try_emplace(group->category, &group->items);
    }
}

std::shared_ptr<Item> ItemDatabase::GetSharedItemByID(int id) {
    // Answered before the map is consulted, so an item recorded with id 0 is never found by id.
    if (id == 0) return nullptr;
    if (!initialized_) Initialize();
    auto it = itemDictionaryByID_.find(id);
    return it == itemDictionaryByID_.end() ? nullptr : it->second;
}

const std::vector<std::shared_ptr<Item>>& ItemDatabase::GetItemsByCategory(ItemCategory category) {
    static const std::vector<std::shared_ptr<Item>> kNone;
    if (!initialized_) Initialize();
    auto it = itemsByCategory_.find(category);
    return it == itemsByCategory_.end() ? kNone : *it->second;
}
