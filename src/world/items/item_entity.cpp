#include "world/items/item_entity.h"

#include <cmath>

#include "core/data/item.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "world/grid/grid_repository.h"
#include "world/room/room_controller.h"

void ItemEntity::SetItemData(const Item& item, RoomController* spawnerRoom,
                             engine::Vec3 worldPosition) {
    item_ = &item;
    parentRoom_ = spawnerRoom;
    if (engine::SpriteRenderer* renderer = thisRenderer(); renderer && !item.itemIcon.empty())
        renderer->SetSprite(item.itemIcon);
    const engine::Vec3 position{worldPosition.x, worldPosition.y, transform().position().z};
    transform().SetPosition(position);
    // Halves go to the even neighbour, as the cells' own rounding does.
    const engine::Int2 cell{int(std::nearbyint(position.x)), int(std::nearbyint(position.y))};
    GridRepository* cells = GridRepository::TryGetInstance();
    if (Grid* grid = cells ? cells->GetGridAt(cell) : nullptr) Initialize(grid);
    if (spawnerRoom) spawnerRoom->RegisterGridCover(this);
    UpdateSortingOrder();
}

void ItemEntity::OnDisable() {
    // Back in the pools: the cell and the room forget it.
    if (parentRoom_) parentRoom_->UnregisterGridCover(this);
    if (GridRepository::TryGetInstance()) GridClear();
    parentRoom_ = nullptr;
    item_ = nullptr;
}
