#pragma once

#include <span>
#include <vector>

#include "engine/math/vec.h"
#include "world/grid/grid_types.h"
#include "world/grid/tile_check_info.h"

class GridCover;
class GridEntity;
class GridTile;

// One cell of the world map. It points at what stands on it but owns none of it: the
// objects are scene components that join with Initialize and leave with GridClear.
class Grid {
  public:
    Grid() : Grid(0, 0) {}
    Grid(int x, int y) : pos_(x, y), vector3Pos_(static_cast<float>(x), static_cast<float>(y), 0) {}

    int x() const { return pos_.x; }
    int y() const { return pos_.y; }
    engine::Int2 pos() const { return pos_; }
    engine::Vec3 vector3Pos() const { return vector3Pos_; }

    GridTile* gridTile() const { return gridTile_; }
    // Takes the tile's walkability with it (see RefreshTileFlags).
    void SetGridTile(GridTile* tile);
    // Reads the tile's IsWalkable and IsFlyable again. The cell keeps their answers, so the
    // movement rules, asked per cell by every path search, read a flag instead of making a
    // virtual call on the tile; a tile whose answers change calls it (GridTile does).
    void RefreshTileFlags();
    GridEntity* gridEntity() const { return gridEntity_; }
    void SetGridEntity(GridEntity* entity) { gridEntity_ = entity; }
    GridEntity* reservedBy() const { return reservedBy_; }
    void SetReservedBy(GridEntity* entity) { reservedBy_ = entity; }
    std::span<GridCover* const> gridCovers() const { return gridCovers_; }

    // Never set by the world itself; content may mark cells where nothing should appear.
    bool impossibleSpawn = false;

    bool AddGridCover(GridCover* cover);
    void RemoveGridCover(GridCover* cover);

    TileCheckInfo CheckTileState(MovementType moveType) const;
    bool IsPassableWithoutObjects(MovementType moveType) const;
    bool IsWalkable() const;
    bool IsPassable(MovementType moveType, const GridEntity* actorToIgnore) const;
    bool IsOccupiable(const GridEntity* character) const;
    bool IsSpawnable(const GridEntity* characterToSpawn) const;

    bool Reserve(GridEntity* entity);
    void ReleaseReservation(const GridEntity* entity);

    bool HasMainObject() const { return gridEntity_ != nullptr; }
    void ClearMainEntity() { gridEntity_ = nullptr; }
    bool IsEmpty() const {
        return !gridTile_ && !tileWalkable_ && !tileFlyable_ && gridCovers_.empty() &&
               !gridEntity_ && !reservedBy_ && !impossibleSpawn;
    }
    // Empty again, as when the cell was made, keeping the cover list's storage.
    void ResetContents() {
        gridTile_ = nullptr;
        tileWalkable_ = tileFlyable_ = false;
        gridCovers_.clear();
        gridEntity_ = nullptr;
        reservedBy_ = nullptr;
        impossibleSpawn = false;
    }

  private:
    bool AnyCoverBlocks(MovementType moveType) const;

    // First, so they share the padding after impossibleSpawn.
    bool tileWalkable_ = false;  // the tile's IsWalkable, false without a tile
    bool tileFlyable_ = false;   // the tile's IsFlyable, false without a tile
    engine::Int2 pos_;
    engine::Vec3 vector3Pos_;
    GridTile* gridTile_ = nullptr;
    std::vector<GridCover*> gridCovers_;
    GridEntity* gridEntity_ = nullptr;
    GridEntity* reservedBy_ = nullptr;
};
