/*
 * Keeps a layer's cells in one vector, row by row from the bottom left. The constructor fits the
 * vector to the area and works out tile count and tight bounds once; GetTile relies on that fit to
 * index directly.
 */
#include "engine/tilemap/tile_layer.h"

#include <algorithm>

namespace engine {

TileLayer::TileLayer(std::string name, int id, bool visible, float opacity,
                     CustomProperties properties, CellBounds area, std::vector<Tile> cells)
    : name_(std::move(name)),
      id_(id),
      visible_(visible),
      opacity_(opacity),
      properties_(std::move(properties)),
      area_(area),
      cells_(std::move(cells)) {
    // A caller's short or long vector is cut or padded with empty cells so that lookups
    // stay inside it.
    if (area_.empty()) area_.size = {};
    // An empty area gives zero cells, so the loop below never divides by a zero width.
    cells_.resize(size_t(area_.size.x) * size_t(area_.size.y));
    Int2 low{0, 0};
    Int2 high{0, 0};
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (!cells_[i].placed()) continue;
        Int2 cell{area_.min.x + int32_t(i % size_t(area_.size.x)),
                  area_.min.y + int32_t(i / size_t(area_.size.x))};
        // The first tile seeds both corners; starting from (0, 0) would stretch the bounds to the
        // origin.
        if (tileCount_ == 0) {
            low = high = cell;
        } else {
            low = {std::min(low.x, cell.x), std::min(low.y, cell.y)};
            high = {std::max(high.x, cell.x), std::max(high.y, cell.y)};
        }
        ++tileCount_;
    }
    // Both corners are inclusive, hence the added one: low (2, 3) and high (5, 3) give a size of 4
    // x 1.
    if (tileCount_ > 0) cellBounds_ = {low, high - low + Int2{1, 1}};
}

const Tile* TileLayer::GetTile(Int2 cell) const {
    // Must come first: a negative difference cast to size_t would become a huge index.
    if (!area_.Contains(cell)) return nullptr;
    size_t index =
        size_t(cell.y - area_.min.y) * size_t(area_.size.x) + size_t(cell.x - area_.min.x);
    const Tile& tile = cells_[index];
    return tile.placed() ? &tile : nullptr;
}

}  // namespace engine
