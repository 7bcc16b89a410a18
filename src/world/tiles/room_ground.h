#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "world/grid/grid_tile.h"

namespace engine {
struct DrawContext;
}
class Grid;
class RoomController;
struct GroundLook;

// The plain ground of one room, kept without a scene object per cell.
//
// A room is up to 80 x 80 cells and a stage holds 12 rooms, so a full object (transform,
// renderer, registration with the sprite pass) per ground tile would dominate building and
// drawing a stage. A template is plain ground when its root carries exactly a Floor (the
// type itself, not a subclass: those have behaviour), at most a SpriteRenderer besides,
// and no children (PlainGroundCatalog decides). The tile resolver never instantiates such
// a template, whichever way it is placed (a fixed tile, a themed tile, a feature or
// side-room pick): the room's RoomGround, added to the room's object on first use, keeps a
// Floor for the cell in a deque (stable addresses) that joins the cell and is registered
// with the room like any ground tile, and remembers the template's look for the cell;
// GroundDrawSystem draws the ground of every active RoomGround under all sprites, visiting
// only the cells in the camera's view.
//
// These Floors are components attached to no game object: never call gameObject(),
// transform(), GetComponent or isActiveAndEnabled() on them (or on a GridTile that might be
// one). Cell code only reads their grid state, which is all a Floor has.
class RoomGround : public engine::Component {
  public:
    // The ground of the room `room` stands on, added to the room's object when missing.
    static RoomGround& Of(RoomController& room);

    // A Floor for `cell`, drawn with `look` at the cell. It claims the cell and is
    // registered with `room` when the cell has no ground yet; otherwise it is only drawn,
    // as a second ground object on a cell would be.
    GridTile& Place(const GroundLook& look, Grid& cell, RoomController* room);

    size_t size() const { return floors_.size(); }
    const GridTile& floorAt(size_t index) const { return floors_[index]; }

    // Draws the pieces whose cells lie in the view (with a one-cell margin for looks that
    // reach past their cell): rows top to bottom, a row left to right, a cell's pieces by
    // sorting layer, sorting order, then placement.
    void Draw(const engine::DrawContext& context);
    size_t lastDrawn() const { return lastDrawn_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Ends its own liveness when freed, as Destroy does for an attached component, so weak
    // references to it read null once the room is gone.
    class GroundFloor final : public Floor {
      public:
        ~GroundFloor() override { MarkDead(); }
    };

    struct Piece {
        engine::Int2 cell;
        engine::Vec3 position;
        const GroundLook* look;
        uint32_t placement;
    };

    void RebuildIndex();

    std::deque<GroundFloor> floors_;
    std::vector<Piece> pieces_;  // sorted by row, column, then drawing order when !dirty_
    // The pieces_ index where each row starts, from topRow_ down, then the end.
    std::vector<size_t> rowStarts_;
    int topRow_ = 0;
    bool dirty_ = false;
    size_t lastDrawn_ = 0;
};
