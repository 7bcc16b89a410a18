#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/data/item.h"

// One group of item definitions, as the items file arranges them.
struct ItemCategoryGroup {
    ItemCategory category = ItemCategory::Blessing;
    std::vector<std::shared_ptr<Item>> items;  // entries may be null
};

// Every item definition, by id and by category.
class ItemDatabase {
  public:
    // The template of every dropped item that has no world template of its own.
    const engine::ObjectTemplate* commonItemObjectPrefab = nullptr;
    // Entries may be null (a group the file could not give).
    std::vector<std::shared_ptr<ItemCategoryGroup>> categorizedItems;

    // Builds both lookups from the groups in order. A null group or item is skipped with a
    // warning; the first item of an id wins; the first group of a category is the one found
    // by category (the items of a later group of that category are found by id only).
    void Initialize();
    // Null for id 0 and for an id the database does not hold. Builds the lookups on first
    // use when Initialize has not run.
    Item* GetItemByID(int id) { return GetSharedItemByID(id).get(); }
    // The same, sharing ownership (for records that keep an item, such as loot tables).
    std::shared_ptr<Item> GetSharedItemByID(int id);
    // The stored list of the category's first group, or an empty one.
    const std::vector<std::shared_ptr<Item>>& GetItemsByCategory(ItemCategory category);

  private:
    std::map<int, std::shared_ptr<Item>> itemDictionaryByID_;
    std::map<ItemCategory, const std::vector<std::shared_ptr<Item>>*> itemsByCategory_;
    bool initialized_ = false;
};
