#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/item.h"

// One named group of item definitions, as the items file arranges them.
struct ItemCategoryGroup {
    std::string name;
    std::vector<std::shared_ptr<Item>> items;  // entries may be null
};

// Every item definition, by id.
class ItemDatabase {
  public:
    // The template of every dropped item that has no world template of its own.
    const engine::ObjectTemplate* commonItemObjectPrefab = nullptr;
    std::vector<ItemCategoryGroup> categories;

    // Builds the id map from the groups in order; the first item of an id wins.
    void Initialize();
    // Null for id 0 and for an id the database does not hold. Builds the map on first use
    // when Initialize has not run.
    Item* GetItemByID(int id) { return GetSharedItemByID(id).get(); }
    // The same, sharing ownership (for records that keep an item, such as loot tables).
    std::shared_ptr<Item> GetSharedItemByID(int id);

  private:
    std::map<int, std::shared_ptr<Item>> itemLookup_;
    bool initialized_ = false;
};
