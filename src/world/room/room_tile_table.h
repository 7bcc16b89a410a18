#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/tilemap/tile.h"
#include "world/tiles/base_custom_tile.h"

// What each tile id of one room map stands for, resolved once when the map was loaded. The
// room template puts one on every room it builds; the room's layers look their tiles up here.
class RoomTileTable : public engine::Component {
  public:
    using Table = std::vector<BaseCustomTile>;  // indexed by the map's global tile id

    explicit RoomTileTable(std::shared_ptr<const Table> table) : table_(std::move(table)) {}

    // Null for a tile that places nothing.
    const BaseCustomTile* Find(const engine::Tile& tile) const {
        uint32_t gid = tile.gid();
        if (!table_ || gid >= table_->size()) return nullptr;
        const BaseCustomTile& entry = (*table_)[gid];
        return entry.TilePrefab ? &entry : nullptr;
    }

  private:
    std::shared_ptr<const Table> table_;
};
