#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/tilemap/cell_bounds.h"
#include "engine/tilemap/custom_properties.h"
#include "engine/tilemap/tile.h"

namespace engine {

// One tile layer of a map, in the game's cell space (see TileMapAsset for how editor
// rows map to cells).
class TileLayer {
  public:
    // `cells` covers `area` row by row from its bottom-left cell (x fastest, then y
    // upward); a default-constructed Tile is an empty cell.
    TileLayer(std::string name, int id, bool visible, float opacity, CustomProperties properties,
              CellBounds area, std::vector<Tile> cells);

    const std::string& name() const { return name_; }
    // The editor's layer id (0 when the file has none).
    int id() const { return id_; }
    // As saved, hidden also when an enclosing group is hidden.
    bool visible() const { return visible_; }
    // As saved, times the opacity of the enclosing groups.
    float opacity() const { return opacity_; }
    const CustomProperties& properties() const { return properties_; }

    // The smallest rectangle holding every non-empty cell; empty (min and size zero)
    // when the layer has no tile at all. A room's extent is its Floor layer's bounds.
    CellBounds cellBounds() const { return cellBounds_; }
    // The whole area the layer declares, empty cells included.
    CellBounds declaredBounds() const { return area_; }
    // Number of non-empty cells.
    size_t tileCount() const { return tileCount_; }

    // The tile on a cell; null for an empty cell or one outside the layer.
    const Tile* GetTile(Int2 cell) const;
    const Tile* GetTile(int x, int y) const { return GetTile(Int2{x, y}); }

  private:
    std::string name_;
    int id_ = 0;
    bool visible_ = true;
    float opacity_ = 1;
    CustomProperties properties_;
    CellBounds area_;
    CellBounds cellBounds_;
    size_t tileCount_ = 0;
    std::vector<Tile> cells_;
};

}  // namespace engine
