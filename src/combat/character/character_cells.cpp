#include <vector>

#include "combat/character/character.h"
#include "combat/movement/character_move.h"
#include "world/grid/grid.h"
#include "world/grid/grid_cover.h"
#include "world/grid/grid_tile.h"

namespace {

// A cover's handler may add or remove covers of the same cell (a picked-up item leaves it),
// so the walk runs over a copy and skips covers destroyed on the way.
std::vector<GridCover*> CoversOf(const Grid& cell) {
    auto covers = cell.gridCovers();
    return {covers.begin(), covers.end()};
}

}  // namespace

void Character::NotifyEnter(Grid* cell) {
    if (!cell) return;
    if (GridTile* tile = cell->gridTile()) tile->OnCharacterEnter(this);
    for (GridCover* cover : CoversOf(*cell))
        if (cover->alive()) cover->OnCharacterEnter(this);
}

void Character::NotifyLeave(Grid* cell) {
    if (!cell) return;
    if (GridTile* tile = cell->gridTile()) tile->OnCharacterLeave(this);
    for (GridCover* cover : CoversOf(*cell))
        if (cover->alive()) cover->OnCharacterLeave(this);
}

bool Character::StartMoveToGrid(Grid* newGrid) {
    SetPrevGrid(thisGrid());
    if (!SetGrid(newGrid)) return false;
    SetGridPosition(newGrid->pos());
    return true;
}

void Character::ReleasePreviousGrid() {
    Grid* previous = prevGrid();
    // A step onto the cell it stands on, or a refused claim: it still holds that cell.
    if (!previous || previous == thisGrid()) return;
    NotifyLeave(previous);
    if (previous->gridEntity() == this) previous->ClearMainEntity();
    UpdateSortingOrder();
}

void Character::CompleteMoveToGrid(Grid* newGrid) {
    if (newGrid) newGrid->ReleaseReservation(this);
    NotifyEnter(thisGrid());
}

void Character::TeleportToGrid(Grid* newGrid) {
    // A step still under way is finished first: skipped, its start cell would keep naming
    // this character once the teleport has moved PrevGrid on.
    if (CharacterMove* mover = moveSystem()) mover->FinishRunningMotion();
    StartMoveToGrid(newGrid);
    ReleasePreviousGrid();
    CompleteMoveToGrid(newGrid);
}

void Character::NotifyLeavingCells() {
    Grid* current = thisGrid();
    NotifyLeave(current);
    Grid* previous = prevGrid();
    if (previous && previous != current && previous->gridEntity() == this) NotifyLeave(previous);
}
