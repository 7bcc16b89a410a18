#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/tilemap/custom_properties.h"
#include "engine/tilemap/tile_layer.h"
#include "engine/tilemap/tileset.h"
#include "engine/util/result.h"

namespace engine {

// A tile map drawn in the Tiled editor and saved as a JSON map (.tmj). Room templates
// are such maps, with the tile layers "Floor", "DecoFloor", "Objects" and "Attachment".
//
// Cells. The game's cells have x growing right and y growing UP, with cell (0, 0) at
// the bottom-left of the map; the editor counts rows down from the top. The one mapping
// used everywhere:
//
//     cell (x, y)  =  editor column x, editor row (height - 1 - y)
//
// where height is the map's height in tiles. So the bottom-left tile of a map filled
// to its edges is cell (0, 0), and a layer's tile on the editor's top row is cell
// (x, height - 1). Infinite maps use the same rule with their saved height; their rows
// may be negative or past the height, giving cells above or below.
//
// Tiles. Every layer cell holds a global tile id; the tileset that owns it gives the
// tile's local id and custom data. The string property "template" names the object
// template the tile places (a ground tile kind, a wall, an enemy spawn marker, a
// pot...); other custom properties are read by name and kind.
//
// What loads: orthogonal maps, fixed-size or infinite (chunked) layers, layer data as
// an id array ("CSV") or uncompressed base64, tilesets embedded in the map or kept in
// JSON tileset files (.tsj) next to it. Tile layers inside group layers are found by
// their own name. Object and image layers are skipped. Any other input is an error
// naming the file and the layer and cell, or the tileset and tile, or the field.
class TileMapAsset {
  public:
    TileMapAsset(std::filesystem::path file, Int2 size, Int2 tileSize, bool infinite,
                 CustomProperties properties, std::vector<std::shared_ptr<const Tileset>> tilesets,
                 std::vector<TileLayer> layers);

    // Reads a map file. External tilesets are resolved relative to the map's folder and
    // must lie inside `contentRoot` (the map's own folder when empty): maps may come
    // from modders, and a map must not read files outside its content.
    static Result<TileMapAsset> Load(const std::filesystem::path& file,
                                     const std::filesystem::path& contentRoot = {});
    // The same from text already read; `file` names it in messages and anchors its
    // external tilesets (which are read from disk).
    static Result<TileMapAsset> Parse(std::string_view text, const std::filesystem::path& file,
                                      const std::filesystem::path& contentRoot = {});

    const std::filesystem::path& file() const { return file_; }
    // In tiles.
    int width() const { return size_.x; }
    int height() const { return size_.y; }
    // In pixels, as drawn in the editor.
    int tileWidth() const { return tileSize_.x; }
    int tileHeight() const { return tileSize_.y; }
    bool infinite() const { return infinite_; }
    const CustomProperties& properties() const { return properties_; }

    // Tile layers in the order the editor lists them, bottom first.
    const std::vector<TileLayer>& layers() const { return layers_; }
    // The tile layer of that name (names are unique in a loaded map); null when none.
    const TileLayer* FindLayer(std::string_view name) const;
    // By ascending first id.
    const std::vector<std::shared_ptr<const Tileset>>& tilesets() const { return tilesets_; }

    // The cell mapping above, both ways.
    Int2 CellAt(int column, int row) const { return {column, size_.y - 1 - row}; }
    Int2 EditorPosition(Int2 cell) const { return {cell.x, size_.y - 1 - cell.y}; }

  private:
    std::filesystem::path file_;
    Int2 size_;
    Int2 tileSize_;
    bool infinite_ = false;
    CustomProperties properties_;
    std::vector<std::shared_ptr<const Tileset>> tilesets_;
    std::vector<TileLayer> layers_;
};

}  // namespace engine
