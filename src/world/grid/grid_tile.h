#pragma once

#include "engine/core/component.h"
#include "world/grid/i_grid_entity.h"

class Character;

// The single ground tile of a cell.
class GridTile : public engine::Component, public IGridEntity {
  public:
    engine::Int2 gridPosition() const override { return gridPosition_; }
    engine::Vec3 vector3Pos() const override { return vector3Pos_; }
    Grid* thisGrid() const override { return thisGrid_; }
    Grid* prevGrid() const override { return prevGrid_; }

    // Set per tile template; only Hole has an effect.
    TerrainType thisTerrainType = TerrainType::Normal;

    // The cell keeps a copy of both answers: a kind of tile whose answers change once it
    // stands on its cell calls WalkabilityChanged.
    virtual bool IsWalkable() const { return true; }
    virtual bool IsFlyable() const { return true; }
    void WalkabilityChanged();
    bool Initialize(Grid* newGrid) override;
    bool SetGrid(Grid* newGrid) final;
    bool GridClear() final;
    virtual void OnCharacterEnter(Character*) {}
    virtual void OnCharacterLeave(Character*) {}

  protected:
    GridTile() = default;

  private:
    engine::Int2 gridPosition_;
    engine::Vec3 vector3Pos_;
    Grid* thisGrid_ = nullptr;
    Grid* prevGrid_ = nullptr;
};

// The ordinary ground tile.
class Floor : public GridTile {};
