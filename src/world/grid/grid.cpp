/*
 * Answers whether a cell can be entered, from four layers: the tile's cached flags, the covers,
 * the main occupant and the reservation. IsPassableWithoutObjects handles tile and covers;
 * IsPassable adds occupant and reservation, IsOccupiable tightens that, and IsSpawnable adds the
 * content's own mark. CheckTileState tells a mover the reason instead of a yes or no.
 */
#include "world/grid/grid.h"

#include <algorithm>
#include <optional>

#include "world/grid/grid_cover.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_tile.h"

// A null tile clears both flags, which makes the cell impassable on the ground and in the air.
void Grid::SetGridTile(GridTile* tile) {
    gridTile_ = tile;
    RefreshTileFlags();
}

void Grid::RefreshTileFlags() {
    tileWalkable_ = gridTile_ && gridTile_->IsWalkable();
    tileFlyable_ = gridTile_ && gridTile_->IsFlyable();
}

bool Grid::AddGridCover(GridCover* cover) {
    if (!cover) return false;
    // A cover is listed once per cell; GridCover::SetGrid passes this refusal on to its caller.
    if (std::find(gridCovers_.begin(), gridCovers_.end(), cover) != gridCovers_.end()) return false;
    gridCovers_.push_back(cover);
    return true;
}

void Grid::RemoveGridCover(GridCover* cover) {
    if (!cover) return;
    auto it = std::find(gridCovers_.begin(), gridCovers_.end(), cover);
    if (it != gridCovers_.end()) gridCovers_.erase(it);
}

// The order decides the answer: occupant, then reservation, then ground. There is no actor to
// ignore, so an entity asking about its own cell is told of itself.
TileCheckInfo Grid::CheckTileState(MovementType moveType) const {
    if (gridEntity_) {
        if (gridEntity_->IsCharacter()) return {TileCheckResult::BlockedByCharacter, gridEntity_};
        // Occupants that are neither characters nor features (installed traps) fall through
        // to the reservation and ground rules, as does an unknown break type.
        if (std::optional<BreakType> breakType = gridEntity_->FeatureBreakType()) {
            switch (*breakType) {
                case BreakType::SoftBreakable:
                    return {TileCheckResult::PassableWithSoftBreakable, gridEntity_};
                case BreakType::AttackBreakable:
                    return {TileCheckResult::BlockedByAttackBreakable, gridEntity_};
                case BreakType::UnBreakable:
                    return {TileCheckResult::BlockedByUnbreakable, gridEntity_};
                case BreakType::Interact:
                    return {TileCheckResult::BlockedByInteract, gridEntity_};
                default:
                    break;
            }
        }
    }
    // The reserver is told too: a player must not walk into the cell it is already taking.
    if (reservedBy_) return {TileCheckResult::BlockedByReserved, reservedBy_};
    // Tested before moveType is looked at, so a Flying mover gets EmptyHole even over a hole its
    // tile lets it fly across.
    if (!gridTile_ || gridTile_->thisTerrainType == TerrainType::Hole)
        return {TileCheckResult::EmptyHole, nullptr};
    if (IsPassableWithoutObjects(moveType)) return {TileCheckResult::Passable, nullptr};
    return {TileCheckResult::BlockedByImpassable, nullptr};
}

bool Grid::AnyCoverBlocks(MovementType moveType) const {
    return std::any_of(gridCovers_.begin(), gridCovers_.end(),
                       [moveType](const GridCover* c) { return c->BlocksMovement(moveType); });
}

// Ground and Flying are checked against their tile flag; another movement type needs just a tile
// and no blocking cover.
bool Grid::IsPassableWithoutObjects(MovementType moveType) const {
    if (!gridTile_) return false;
    if (moveType == MovementType::Ground && !tileWalkable_) return false;
    if (moveType == MovementType::Flying && !tileFlyable_) return false;
    return !AnyCoverBlocks(moveType);
}

// Occupants and reservations do not count here. A missing tile needs no test, since its flag is
// false.
bool Grid::IsWalkable() const {
    return tileWalkable_ && !AnyCoverBlocks(MovementType::Ground);
}

// An occupant may let the mover through by its BlocksMovement, but a reservation by someone else
// stops every movement type. With a null actorToIgnore any reservation blocks.
bool Grid::IsPassable(MovementType moveType, const GridEntity* actorToIgnore) const {
    if (!IsPassableWithoutObjects(moveType)) return false;
    if (gridEntity_ && gridEntity_ != actorToIgnore && gridEntity_->BlocksMovement(moveType))
        return false;
    return !reservedBy_ || reservedBy_ == actorToIgnore;
}

bool Grid::IsOccupiable(const GridEntity* character) const {
    // Stricter than IsPassable: another occupant refuses the cell even when it would not block
    // movement, because a cell holds one main entity. A null character is judged as a Ground
    // mover.
    if (gridEntity_ && gridEntity_ != character) return false;
    if (reservedBy_ && reservedBy_ != character) return false;
    MovementType moveType = character ? character->MoveType() : MovementType::Ground;
    return IsPassable(moveType, character);
}

bool Grid::IsSpawnable(const GridEntity* characterToSpawn) const {
    return !impossibleSpawn && IsOccupiable(characterToSpawn);
}

// Reserving again for the same holder succeeds, so a mover may repeat the call. Someone else's
// reservation is left untouched.
bool Grid::Reserve(GridEntity* entity) {
    if (reservedBy_ && reservedBy_ != entity) return false;
    reservedBy_ = entity;
    return true;
}

void Grid::ReleaseReservation(const GridEntity* entity) {
    // A late release from an entity that no longer holds the cell must not drop the present
    // holder's reservation.
    if (reservedBy_ == entity) reservedBy_ = nullptr;
}
