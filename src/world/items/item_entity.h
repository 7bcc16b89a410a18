#pragma once

#include "engine/math/vec.h"
#include "world/grid/grid_cover.h"

class Item;
class RoomController;

// A dropped item lying on a cell: a walk-over object owned by the pools, listed by the room
// it was dropped in, which gives it back when the player leaves.
class ItemEntity : public GridCover {
  public:
    const Item* itemData() const { return item_; }
    RoomController* parentRoom() const { return parentRoom_; }

    // Shows the item, moves to `worldPosition` (keeping its own depth), joins the cell there
    // as a cover, registers with the room's covers and remembers the room.
    virtual void SetItemData(const Item& item, RoomController* spawnerRoom,
                             engine::Vec3 worldPosition);

    void OnCharacterEnter(Character*) override {}
    void OnCharacterLeave(Character*) override {}

  protected:
    void OnDisable() override;

  private:
    const Item* item_ = nullptr;
    RoomController* parentRoom_ = nullptr;
};
