/*
 * Ties a ground tile to its cell from both sides: the tile points at the cell and the cell at the
 * tile.
 */
#include "world/grid/grid_tile.h"

#include "world/grid/grid.h"

bool GridTile::Initialize(Grid* newGrid) {
    if (!SetGrid(newGrid)) return false;
    gridPosition_ = newGrid->pos();
    vector3Pos_ = newGrid->vector3Pos();
    prevGrid_ = newGrid;
    return true;
}

bool GridTile::SetGrid(Grid* newGrid) {
    if (!newGrid || newGrid->gridTile()) return false;
    thisGrid_ = newGrid;
    newGrid->SetGridTile(this);
    return true;
}

void GridTile::WalkabilityChanged() {
    // GridClear leaves thisGrid_ set, so the second test stops a departed tile from refreshing a
    // cell it no longer holds.
    if (thisGrid_ && thisGrid_->gridTile() == this) thisGrid_->RefreshTileFlags();
}

bool GridTile::GridClear() {
    if (thisGrid_) thisGrid_->SetGridTile(nullptr);
    return true;
}
