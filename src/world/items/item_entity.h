#pragma once

#include "engine/math/vec.h"
#include "world/grid/grid_cover.h"

class Item;
class RoomController;

// A dropped item lying on a cell: a walk-over object owned by the pools, listed by the room
// it was dropped in, which gives it back when the player leaves.
class ItemEntity : public GridCover {
  public:
    SortingOrder itemSortOrder = SortingOrder::Feature;

    const Item* itemData() const { return item_; }
    RoomController* parentRoom() const { return parentRoom_; }
    // The row it sorts by: the drop position's y rounded, halves to even.
    int initialYPosition() const { return initialYPosition_; }

    // Shows the item, moves to `worldPosition` (keeping its own depth), leaves any cell it
    // was on and joins the cell at the rounded position as a cover (registered with the
    // room's covers when it joined), and remembers the room. Without a cell it still shows
    // and sorts, on no cell.
    virtual void SetItemData(const Item& item, RoomController* spawnerRoom,
                             engine::Vec3 worldPosition);
    void UpdateSortingOrder() override;

    void OnCharacterEnter(Character*) override {}
    void OnCharacterLeave(Character*) override {}

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    const Item* item_ = nullptr;
    RoomController* parentRoom_ = nullptr;
    int initialYPosition_ = 0;
};
