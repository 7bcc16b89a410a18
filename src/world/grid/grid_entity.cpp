/*
 * Keeps the two-way tie between a main occupant and its cell: SetGrid joins, GridClear leaves.
 */
#include "world/grid/grid_entity.h"

#include "world/grid/grid.h"

bool GridEntity::Initialize(Grid* newGrid) {
    if (!SetGrid(newGrid)) return false;
    prevGrid_ = newGrid;
    gridPosition_ = newGrid->pos();
    vector3Pos_ = newGrid->vector3Pos();
    return true;
}

bool GridEntity::SetGrid(Grid* newGrid) {
    // An occupied cell refuses, even when the occupant is this entity.
    if (!newGrid || newGrid->gridEntity()) return false;
    thisGrid_ = newGrid;
    vector3Pos_ = newGrid->vector3Pos();
    newGrid->SetGridEntity(this);
    return true;
}

bool GridEntity::GridClear() {
    // A cell someone else holds by now keeps its occupant.
    if (thisGrid_ && thisGrid_->gridEntity() == this) thisGrid_->ClearMainEntity();
    // During a step prevGrid_ can differ from thisGrid_ and still point back here, so both are
    // released.
    if (thisGrid_ && prevGrid_ && prevGrid_->gridEntity() == this) prevGrid_->ClearMainEntity();
    thisGrid_ = nullptr;
    prevGrid_ = nullptr;
    return true;
}

bool GridEntity::BlocksMovement(MovementType) const {
    return true;
}
