#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tilemap/tile_layer.h"
#include "engine/tilemap/tileset.h"
#include "engine/util/json_record.h"
#include "engine/util/result.h"

namespace engine::tilemap_detail {

// Caps that keep a hostile file from asking for gigabytes: a side of a map or layer,
// and the cells of one layer (room templates are 80 x 80).
inline constexpr int64_t kMaxSide = 1 << 16;
inline constexpr int64_t kMaxLayerCells = 1 << 20;
// Where a chunked layer may start, so that cell arithmetic stays far from overflow.
inline constexpr int64_t kMaxOffset = 1 << 24;

// The map-wide facts a layer needs.
struct LayerContext {
    std::string file;
    int mapHeight = 0;
    // By ascending first id.
    const std::vector<std::shared_ptr<const Tileset>>* tilesets = nullptr;
    // Of the enclosing groups.
    bool visible = true;
    float opacity = 1;
};

// One layer of type "tilelayer", fixed-size ("data") or chunked ("chunks").
Result<TileLayer> ReadTileLayer(const Json& layer, const std::string& where,
                                const LayerContext& context);

}  // namespace engine::tilemap_detail
