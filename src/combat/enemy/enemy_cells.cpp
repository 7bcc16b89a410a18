/*
 * Keeps the set of cells an enemy covers in step with the grid while it moves. StartMoveToGrid
 * saves the held cells and claims the new ones, ReleasePreviousGrid frees those no longer covered,
 * and CompleteMoveToGrid announces the newly entered ones. Moving from cells A, B to B, C thus
 * leaves A, enters C and sends no notice for B.
 */
#include <algorithm>

#include "combat/enemy/enemy.h"
#include "combat/movement/grid_footprint.h"
#include "world/grid/grid.h"

bool Enemy::AlreadyHolds(const Grid* cell) const {
    return std::find(occupiedGrids_.begin(), occupiedGrids_.end(), cell) != occupiedGrids_.end();
}

bool Enemy::WasHolding(const Grid* cell) const {
    return std::find(prevOccupiedGrids_.begin(), prevOccupiedGrids_.end(), cell) !=
           prevOccupiedGrids_.end();
}

bool Enemy::SetGrid(Grid* newGrid) {
    // Every cell is checked before any is touched, so a refused claim needs no undo.
    auto cells = FootprintCells(newGrid, FootprintSize());
    if (!cells) return false;
    for (const Grid* cell : *cells)
        if (!cell->IsOccupiable(this)) return false;

    occupiedGrids_.clear();
    // The anchor may be a cell it already holds (a step within its own footprint).
    if (newGrid->gridEntity() == this) newGrid->ClearMainEntity();
    GridEntity::SetGrid(newGrid);
    for (Grid* cell : *cells) {
        cell->SetGridEntity(this);
        occupiedGrids_.push_back(cell);
    }
    SetGridPosition(newGrid->pos());
    UpdateSortingOrder();
    return true;
}

bool Enemy::GridClear() {
    // Both lists are walked because cells of both can be held in mid-move; a cell that now names
    // another occupant is left alone.
    for (Grid* cell : occupiedGrids_)
        if (cell->gridEntity() == this) cell->ClearMainEntity();
    for (Grid* cell : prevOccupiedGrids_)
        if (cell->gridEntity() == this) cell->ClearMainEntity();
    occupiedGrids_.clear();
    prevOccupiedGrids_.clear();
    return GridEntity::GridClear();
}

bool Enemy::StartMoveToGrid(Grid* newGrid) {
    // Saved before SetGrid replaces the list. If the claim is refused both lists stay equal, so a
    // later release frees nothing.
    prevOccupiedGrids_ = occupiedGrids_;
    SetPrevGrid(thisGrid());
    return SetGrid(newGrid);
}

void Enemy::ReleasePreviousGrid() {
    if (isDie()) return;
    for (Grid* cell : prevOccupiedGrids_) {
        if (AlreadyHolds(cell)) continue;
        NotifyLeave(cell);
        if (cell->gridEntity() == this) cell->ClearMainEntity();
    }
    UpdateSortingOrder();
}

void Enemy::CompleteMoveToGrid(Grid*) {
    if (isDie()) return;
    for (Grid* cell : occupiedGrids_)
        if (!WasHolding(cell)) NotifyEnter(cell);
}

void Enemy::NotifyLeavingCells() {
    for (Grid* cell : occupiedGrids_)
        NotifyLeave(cell);
    // The saved list is not emptied after a release, so the occupant check keeps released cells
    // from getting a second leave notice.
    for (Grid* cell : prevOccupiedGrids_)
        if (!AlreadyHolds(cell) && cell->gridEntity() == this) NotifyLeave(cell);
}
