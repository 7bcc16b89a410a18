#include "world/items/item_entity.h"

#include <cmath>

#include "core/data/item.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "world/grid/grid_repository.h"
#include "world/grid/sorting_order.h"
#include "world/room/room_controller.h"

void ItemEntity::Awake() {
    GridCover::Awake();
    sortOder = itemSortOrder;
}

void ItemEntity::SetItemData(const Item& item, RoomController* spawnerRoom,
                             engine::Vec3 worldPosition) {
    item_ = &item;
    if (engine::SpriteRenderer* renderer = thisRenderer(); renderer && !item.itemIcon.empty())
        renderer->SetSprite(item.itemIcon);
    const engine::Vec3 position{worldPosition.x, worldPosition.y, transform().position().z};
    transform().SetPosition(position);
    if (parentRoom_) parentRoom_->UnregisterGridCover(this);
    GridClear();
    // Halves go to the even neighbour, as the cells' own rounding does.
    const engine::Int2 cell{int(std::nearbyint(position.x)), int(std::nearbyint(position.y))};
    initialYPosition_ = cell.y;
    parentRoom_ = spawnerRoom;
    GridRepository* cells = GridRepository::TryGetInstance();
    Grid* grid = cells ? cells->GetGridAt(cell) : nullptr;
    const bool joined = grid && Initialize(grid);
    if (joined && spawnerRoom) spawnerRoom->RegisterGridCover(this);
    UpdateSortingOrder();
}

void ItemEntity::UpdateSortingOrder() {
    if (engine::SpriteRenderer* renderer = thisRenderer())
        renderer->SetSortingOrder(WorldSortingOrder(itemSortOrder, initialYPosition_));
}

void ItemEntity::OnDisable() {
    // Back in the pools: the cell and the room forget it.
    if (parentRoom_) parentRoom_->UnregisterGridCover(this);
    if (GridRepository::TryGetInstance()) GridClear();
    parentRoom_ = nullptr;
    item_ = nullptr;
}
