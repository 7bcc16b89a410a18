/*
 * Ties a walk-over object to a cell's cover list and draws it by that cell's row. Initialize joins
 * through SetGrid, and GridClear leaves again.
 */
#include "world/grid/grid_cover.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "world/grid/grid.h"
#include "world/grid/sorting_order.h"

void GridCover::Awake() {
    thisRenderer_ = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

bool GridCover::Initialize(Grid* newGrid) {
    // Joining comes first, so a refused cover keeps its old position fields.
    if (!SetGrid(newGrid)) return false;
    gridPosition_ = newGrid->pos();
    vector3Pos_ = newGrid->vector3Pos();
    prevGrid_ = newGrid;
    UpdateSortingOrder();
    return true;
}

bool GridCover::SetGrid(Grid* newGrid) {
    if (!newGrid || !newGrid->AddGridCover(this)) return false;
    thisGrid_ = newGrid;
    return true;
}

bool GridCover::GridClear() {
    if (thisGrid_) thisGrid_->RemoveGridCover(this);
    thisGrid_ = nullptr;
    return true;
}

void GridCover::UpdateSortingOrder() {
    // The order depends on the cell's row, so there is nothing to compute before a cell is set.
    if (!thisRenderer_ || !thisGrid_) return;
    thisRenderer_->SetSortingOrder(WorldSortingOrder(sortOder, thisGrid_->y()));
}

bool GridCover::BlocksMovement(MovementType) const {
    return false;
}
