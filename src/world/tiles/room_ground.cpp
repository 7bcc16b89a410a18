/*
 * Stores a room's plain floors with their drawing records and draws the visible ones. Place
 * appends to both lists and marks the index dirty, so a whole room's placements cost one sort at
 * the next Draw. RebuildIndex orders the pieces by row and column; Draw then jumps to a row
 * through rowStarts_ and to its first visible column by binary search.
 */
#include "world/tiles/room_ground.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/render/sorted_renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "world/grid/grid.h"
#include "world/room/room_controller.h"
#include "world/tiles/ground_draw_system.h"
#include "world/tiles/plain_ground.h"

RoomGround& RoomGround::Of(RoomController& room) {
    // Remembered by the room: a stage build asks for it with every ground tile it places.
    if (room.ground_) return *room.ground_;
    RoomGround* ground = room.gameObject().GetComponent<RoomGround>();
    if (!ground) ground = &room.gameObject().AddComponent<RoomGround>();
    room.ground_ = ground;
    return *ground;
}

GridTile& RoomGround::Place(const GroundLook& look, Grid& cell, RoomController* room) {
    GroundFloor& floor = floors_.emplace_back();
    if (floor.Initialize(&cell) && room) room->RegisterNewGridTile(&floor);
    if (!look.sprite.empty()) {
        // A look without a sprite still gets its floor but no piece. The placement number keeps
        // growing even after a sort, so it is unique and settles ties that std::sort would leave
        // in no fixed order.
        pieces_.push_back({cell.pos(), cell.vector3Pos(), &look, uint32_t(pieces_.size())});
        dirty_ = true;
    }
    return floor;
}

void RoomGround::OnEnable() {
    GroundDrawSystem::Current().Add(*this);
}

void RoomGround::OnDisable() {
    // With no draw system there is no list to leave, so nothing is done.
    if (auto* system = engine::Runtime::Current().TryService<GroundDrawSystem>())
        system->Remove(*this);
}

void RoomGround::RebuildIndex() {
    dirty_ = false;
    rowStarts_.clear();
    if (pieces_.empty()) return;
    auto key = [](const Piece& p) {
        // Rows from the top, so a lower row's ground overlaps the one above, as sprites do.
        return std::tuple(-p.cell.y, p.cell.x,
                          engine::SortingLayers::OrderOf(p.look->sortingLayerId),
                          p.look->sortingLayerId, p.look->sortingOrder, p.placement);
    };
    std::sort(pieces_.begin(), pieces_.end(),
              [&](const Piece& a, const Piece& b) { return key(a) < key(b); });
    topRow_ = pieces_.front().cell.y;
    int rows = topRow_ - pieces_.back().cell.y + 1;
    // One extra slot holds the end. With two pieces in row 5 and one in row 3, the slots start as
    // {3,3,3,3}, the backward walk gives {0,3,2,3}, and the last pass gives {0,2,2,3}: row 4 runs
    // from 2 to 2 and is empty.
    rowStarts_.assign(size_t(rows) + 1, pieces_.size());
    for (size_t i = pieces_.size(); i-- > 0;)
        rowStarts_[size_t(topRow_ - pieces_[i].cell.y)] = i;
    // A row without pieces starts (and ends) where the row below it starts.
    for (size_t r = rowStarts_.size() - 1; r-- > 0;)
        rowStarts_[r] = std::min(rowStarts_[r], rowStarts_[r + 1]);
}

void RoomGround::Draw(const engine::DrawContext& context) {
    lastDrawn_ = 0;
    if (dirty_) RebuildIndex();
    if (pieces_.empty()) return;
    const engine::CameraView& view = context.view;
    engine::Vec3 topLeft = view.ScreenToWorld({0, 0});
    engine::Vec3 bottomRight = view.ScreenToWorld({float(view.screen.x), float(view.screen.y)});
    int minX = int(std::floor(topLeft.x)) - 1;
    int maxX = int(std::ceil(bottomRight.x)) + 1;
    int bottomRow = topRow_ - int(rowStarts_.size()) + 2;
    // Clamping to the existing rows keeps t and t + 1 inside rowStarts_. A view wholly above or
    // below the ground leaves fromRow under toRow, and the loop does not run.
    int fromRow = std::min(topRow_, int(std::ceil(topLeft.y)) + 1);
    int toRow = std::max(bottomRow, int(std::floor(bottomRight.y)) - 1);
    for (int row = fromRow; row >= toRow; --row) {
        size_t t = size_t(topRow_ - row);
        auto begin = pieces_.begin() + ptrdiff_t(rowStarts_[t]);
        auto end = pieces_.begin() + ptrdiff_t(rowStarts_[t + 1]);
        auto first =
            std::lower_bound(begin, end, minX, [](const Piece& p, int x) { return p.cell.x < x; });
        for (auto it = first; it != end && it->cell.x <= maxX; ++it) {
            engine::SpriteRenderer::DrawStill(context, it->look->Look(context.system), it->position,
                                              it->look->size, it->look->color);
            ++lastDrawn_;
        }
    }
}
