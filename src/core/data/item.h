#pragma once

#include <string>

#include "core/data/poolable_data.h"

class RecordReader;
class PrefabLibrary;

// An item definition. Blessings and other item kinds derive from it and read their own
// fields by overriding ReadFields.
class Item : public IPoolableData {
  public:
    ~Item() override = default;

    // The asset's name, used in messages.
    std::string name;
    // The id the pools and loot tables use; 0 is "no item".
    int itemID = 0;
    // Sprite name of the item's icon.
    std::string itemIcon;
    // The item's own world template; null for items dropped with the common template.
    const engine::ObjectTemplate* worldPrefab = nullptr;

    int PoolID() const override { return itemID; }
    // worldPrefab, else the registered item database's common template, else an error line.
    const engine::ObjectTemplate* PoolPrefab() const override;

    // Reads this record's fields from its entry in the items file. Overrides call the base
    // first, then read their own keys.
    virtual void ReadFields(RecordReader& reader, const PrefabLibrary& prefabs);
};
