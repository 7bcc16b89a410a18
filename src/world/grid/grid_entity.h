#pragma once

#include <optional>

#include "engine/core/component.h"
#include "world/grid/i_grid_entity.h"

// Main occupant of a cell: a character, a dungeon feature or an installed trap. At most one
// per cell. The mover (not this class) leaves the old cell and updates gridPosition and
// prevGrid during a step.
class GridEntity : public engine::Component, public IGridEntity, public IBlocker {
  public:
    engine::Int2 gridPosition() const override { return gridPosition_; }
    engine::Vec3 vector3Pos() const override { return vector3Pos_; }
    Grid* thisGrid() const override { return thisGrid_; }
    Grid* prevGrid() const override { return prevGrid_; }
    void SetGridPosition(engine::Int2 position) { gridPosition_ = position; }
    void SetPrevGrid(Grid* grid) { prevGrid_ = grid; }

    virtual Direction direction() const { return direction_; }
    virtual void SetDirection(Direction direction) { direction_ = direction; }

    bool Initialize(Grid* newGrid) override;
    bool SetGrid(Grid* newGrid) override;
    bool GridClear() override;
    bool BlocksMovement(MovementType moveType) const override;

    // What the cell rules need to know of the subclass, so the world layer does not depend
    // on characters and features. A character answers IsCharacter true; a feature answers
    // its break type; anything else answers neither.
    virtual bool IsCharacter() const { return false; }
    virtual std::optional<BreakType> FeatureBreakType() const { return std::nullopt; }
    // A character's own movement type and its footprint in cells (columns, rows).
    virtual MovementType MoveType() const { return MovementType::Ground; }
    virtual engine::Int2 FootprintSize() const { return {1, 1}; }

  protected:
    GridEntity() = default;

  private:
    engine::Int2 gridPosition_;
    engine::Vec3 vector3Pos_;
    Grid* thisGrid_ = nullptr;
    Grid* prevGrid_ = nullptr;
    Direction direction_ = Direction::Down;
};
