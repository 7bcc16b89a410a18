#pragma once

#include "engine/core/component.h"
#include "world/grid/i_grid_entity.h"

namespace engine {
class SpriteRenderer;
}
class Character;

// Walk-over object of a cell (exit, dropped item, summoning circle, trap). Many may share a
// cell, and with its main occupant.
class GridCover : public engine::Component, public IGridEntity, public IBlocker {
  public:
    engine::Int2 gridPosition() const override { return gridPosition_; }
    engine::Vec3 vector3Pos() const override { return vector3Pos_; }
    Grid* thisGrid() const override { return thisGrid_; }
    Grid* prevGrid() const override { return prevGrid_; }
    engine::SpriteRenderer* thisRenderer() const { return thisRenderer_; }

    // Set per template.
    SortingOrder sortOder = SortingOrder::UnderFeature;

    bool Initialize(Grid* newGrid) override;
    bool SetGrid(Grid* newGrid) final;
    bool GridClear() final;
    virtual void UpdateSortingOrder();
    // A character finished moving onto the cell or was placed on it.
    virtual void OnCharacterEnter(Character* character) = 0;
    virtual void OnCharacterLeave(Character* character) = 0;
    bool BlocksMovement(MovementType moveType) const override;

  protected:
    GridCover() = default;
    // Subclasses that override it call it first.
    void Awake() override;

  private:
    engine::Int2 gridPosition_;
    engine::Vec3 vector3Pos_;
    Grid* thisGrid_ = nullptr;
    Grid* prevGrid_ = nullptr;
    engine::SpriteRenderer* thisRenderer_ = nullptr;
};
