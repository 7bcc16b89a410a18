#include "core/data/item_database.h"

void ItemDatabase::Initialize() {
    itemLookup_.clear();
    for (const ItemCategoryGroup& group : categories)
        for (const std::shared_ptr<Item>& item : group.items)
            if (item) itemLookup_.try_emplace(item->itemID, item);
    initialized_ = true;
}

std::shared_ptr<Item> ItemDatabase::GetSharedItemByID(int id) {
    if (id == 0) return nullptr;
    if (!initialized_) Initialize();
    auto it = itemLookup_.find(id);
    return it == itemLookup_.end() ? nullptr : it->second;
}
