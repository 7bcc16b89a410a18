#pragma once

#include "core/data/item.h"

// An item kept in the run inventory's stacks when picked up.
class InventoryItem : public Item {
  public:
    void OnPickup(Character& character, engine::Vec3 itemPosition) const override;
};
