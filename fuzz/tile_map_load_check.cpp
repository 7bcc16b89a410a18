/*
 * Feeds a text to the tile map loader and cross-checks what comes out. Check loads the text as a
 * map or, when it calls itself a tileset, writes it to disk and loads a fixed small map that
 * refers to it. A refusal is judged by its error message; a loaded map goes to CheckMap, which
 * runs CheckLayer on its layers. These recompute counts, bounds and tile ownership from the cells
 * and compare them with what the map reports.
 */
#include "fuzz/tile_map_load_check.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/tilemap/tile_layer_reading.h"
#include "engine/tilemap/tile_map_asset.h"
#include "engine/util/json_record.h"

namespace {

namespace fs = std::filesystem;

// Must stay the same path as the "source" in the map below, or that map would not reach the
// tileset under test.
constexpr const char* kTilesetInput = "tilesets/input.tsj";

// Two rows of two cells, each naming the first tile of the tileset under test, with the
// second row flipped so that the flip bits are read too.
constexpr std::string_view kMapOfTheTileset = R"({
  "type": "map", "orientation": "orthogonal", "width": 2, "height": 2,
  "tilewidth": 16, "tileheight": 16, "infinite": false,
  "tilesets": [{"firstgid": 1, "source": "tilesets/input.tsj"}],
  "layers": [{"name": "Floor", "id": 1, "type": "tilelayer", "x": 0, "y": 0,
              "width": 2, "height": 2, "data": [1, 0, 2147483649, 1]}]
})";

// Text that does not parse, is no object or has no string "type" is no tileset, and so goes to the
// map loader, which has to cope with it.
bool IsTilesetDocument(std::string_view text) {
    engine::Result<engine::Json> parsed = engine::ParseJson(text);
    if (!parsed) return false;
    const engine::Json& document = parsed.value();
    if (!document.is_object()) return false;
    auto type = document.find("type");
    return type != document.end() && type->is_string() && type->get<std::string>() == "tileset";
}

// The tileset that owns a global id: the one with the highest first id not above it.
const engine::Tileset* OwnerOf(const engine::TileMapAsset& map, uint32_t gid) {
    // The last match wins, which is the highest first id while the list ascends. With first ids 1
    // and 101, id 100 belongs to the first tileset and 101 to the second; an id below all of them
    // has no owner.
    const engine::Tileset* owner = nullptr;
    for (const auto& tileset : map.tilesets())
        if (tileset->firstGid() <= gid) owner = tileset.get();
    return owner;
}

std::optional<std::string> CheckLayer(const engine::TileMapAsset& map,
                                      const engine::TileLayer& layer) {
    const std::string where = "layer '" + layer.name() + "'";
    const engine::CellBounds area = layer.declaredBounds();
    // Widened before multiplying, since 65536 by 65536 would overflow a 32-bit int. The test also
    // comes before the loops, so an oversized layer is not walked cell by cell.
    if (int64_t(area.size.x) * area.size.y > engine::tilemap_detail::kMaxLayerCells)
        return where + " declares more cells than the loader allows";
    size_t placed = 0;
    engine::CellBounds used;
    bool any = false;
    engine::Int2 low{}, high{};
    for (int y = area.min.y; y < area.end().y; ++y) {
        for (int x = area.min.x; x < area.end().x; ++x) {
            const engine::Tile* tile = layer.GetTile(x, y);
            if (!tile) continue;
            ++placed;
            if (!any) {
                low = high = {x, y};
                any = true;
            }
            low = {std::min(low.x, x), std::min(low.y, y)};
            high = {std::max(high.x, x), std::max(high.y, y)};
            // Compares addresses: the tile must point to the very tileset object that owns its id
            // in this map.
            if (OwnerOf(map, tile->gid()) != &tile->tileset())
                return where + " holds " + tile->Describe() + " under another tileset's id";
            // OwnerOf knows no upper end, so an id beyond the last tile of its tileset passes the
            // test above and is caught here.
            if (!tile->tileset().HasTile(tile->localId()))
                return where + " holds " + tile->Describe() + ", which its tileset lacks";
        }
    }
    // The far corner is inclusive, hence the + 1: tiles at (1, 0) and (3, 2) give a minimum of (1,
    // 0) and a size of 3 by 3. Without tiles the bounds stay at their default value, which the
    // layer must then report too.
    if (any) used = {low, {high.x - low.x + 1, high.y - low.y + 1}};
    // Only cells within the declared bounds were counted, so a tile the layer counts but holds
    // outside them shows up as a difference.
    if (placed != layer.tileCount())
        return where + " counts " + std::to_string(layer.tileCount()) + " tiles but holds " +
               std::to_string(placed);
    if (used != layer.cellBounds()) return where + " reports bounds that are not its tiles'";
    return std::nullopt;
}

std::optional<std::string> CheckMap(const engine::TileMapAsset& map) {
    std::set<std::string> names;
    for (const engine::TileLayer& layer : map.layers()) {
        // Uniqueness is tested before the lookup, because with two layers of one name FindLayer
        // could rightly return the other.
        if (!names.insert(layer.name()).second)
            return "two layers are named '" + layer.name() + "'";
        if (map.FindLayer(layer.name()) != &layer)
            return "FindLayer does not find layer '" + layer.name() + "'";
        if (auto broken = CheckLayer(map, layer)) return broken;
    }
    for (size_t i = 1; i < map.tilesets().size(); ++i) {
        // Equal first ids are refused as well, as they would leave the owner of an id undecided.
        if (map.tilesets()[i - 1]->firstGid() >= map.tilesets()[i]->firstGid())
            return std::string("the tilesets are not in ascending first id order");
    }
    return std::nullopt;
}

}  // namespace

TileMapLoadCheck::TileMapLoadCheck(fs::path folder, const fs::path& shippedTilesets)
    : folder_(std::move(folder)) {
    std::error_code ignored;
    fs::create_directories(folder_ / "tilesets", ignored);
    // Overwriting lets a folder from an earlier check be used again. The body works with folder_
    // because the parameter has been moved from.
    fs::copy(shippedTilesets, folder_ / "tilesets",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ignored);
}

std::optional<std::string> TileMapLoadCheck::Check(std::string_view text) const {
    // The map text is handed to Parse directly and no room.tmj is written; the path places the map
    // and names it in errors. It lies right in the content root, so "tilesets/..." means the same
    // folder from either.
    const fs::path mapFile = folder_ / "room.tmj";
    const fs::path tilesetFile = folder_ / kTilesetInput;
    const bool tileset = IsTilesetDocument(text);
    engine::Result<engine::TileMapAsset> loaded = [&] {
        if (!tileset) return engine::TileMapAsset::Parse(text, mapFile, folder_);
        // The temporary stream closes with this statement, so the tileset is complete on disk
        // before Parse follows the reference to it.
        std::ofstream(tilesetFile, std::ios::binary | std::ios::trunc)
            .write(text.data(), std::streamsize(text.size()));
        return engine::TileMapAsset::Parse(kMapOfTheTileset, mapFile, folder_);
    }();
    if (!loaded) {
        const std::string& message = loaded.error().message;
        // A fault of the tileset's own is told against the tileset's file.
        if (!message.starts_with(mapFile.string()) &&
            !(tileset && message.starts_with(tilesetFile.string())))
            return "an error does not name the file at fault: " + message;
        // The readers test each value's type before reading it, so an exception caught on the
        // way out is a slip in them. Told by the start of the message, since a quoted excerpt
        // of the input may hold the same words.
        if (message.starts_with(mapFile.string() + ": cannot read the map: "))
            return "a reader threw: " + message;
        return std::nullopt;
    }
    return CheckMap(loaded.value());
}
