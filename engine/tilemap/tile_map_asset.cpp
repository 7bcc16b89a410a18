/*
 * Turns the text of a JSON map into a TileMapAsset, or into the first error met. Load reads the
 * file and passes its text to Parse, which runs ReadMap behind an exception barrier. ReadMap
 * checks the map-wide fields, reads and sorts the tilesets, and only then walks the layers, since
 * each tile layer is read against the map's height and the sorted tilesets. LayerCollector does
 * that walk and flattens nested groups into one list.
 */
#include "engine/tilemap/tile_map_asset.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/tilemap/tile_layer_reading.h"
#include "engine/tilemap/tiled_json.h"
#include "engine/tilemap/tileset_reading.h"
#include "engine/util/content_reader.h"
#include "engine/util/json_record.h"
#include "engine/util/read_file.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using namespace tilemap_detail;

// Deeper nesting than any real map has; the limit keeps a hostile file from exhausting
// the stack.
constexpr int kMaxGroupDepth = 32;

// For a problem with a place as a whole; FieldError is the variant that also names a field.
Error At(const std::string& where, const std::string& problem) {
    return Error(where + ": " + problem, ErrorKind::InvalidArgument);
}

// Walks the layer tree depth first, so tile layers come out in file order whatever groups they sit
// in. It borrows the file name and the tileset list, so both must outlive it, and the list must be
// sorted before Collect runs.
class LayerCollector {
  public:
    LayerCollector(const std::string& file, int mapHeight,
                   const std::vector<std::shared_ptr<const Tileset>>& tilesets)
        : file_(file), mapHeight_(mapHeight), tilesets_(tilesets) {}

    // `visible` and `opacity` are the combined values of the enclosing groups, and `depth` is the
    // number of those groups, so the outermost call passes true, 1 and 0. After an error layers_
    // may hold the layers read so far; ReadMap then drops the collector.
    Result<void> Collect(const Json& list, const std::string& listWhere, bool visible,
                         float opacity, int depth) {
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& layer = list[i];
            // The index is the only handle until the name is known, so a missing type is reported
            // at, say, "layers[2]".
            std::string where = listWhere + "[" + std::to_string(i) + "]";
            if (!layer.is_object()) return NotAnObject(where, layer);
            Result<std::string> type = RequireString(layer, "type", where);
            if (!type) return type.error();
            auto name = layer.find("name");
            // The name replaces the whole path, enclosing groups included. A missing or non-string
            // name keeps the index form.
            if (name != layer.end() && name->is_string())
                where = file_ + ": layer " + Quoted(name->get_ref<const std::string&>());

            if (type.value() == "tilelayer") {
                LayerContext context{file_, mapHeight_, &tilesets_, visible, opacity};
                Result<TileLayer> read = ReadTileLayer(layer, where, context);
                if (!read) return read.error();
                // The set spans all groups, so two layers of one name clash even in different
                // groups. FindLayer returns the first match, so a second one could never be
                // reached by name.
                if (!names_.insert(read.value().name()).second) {
                    return At(where,
                              "is the name of an earlier tile layer too; tile layer "
                              "names must be unique");
                }
                layers_.push_back(std::move(read).value());
            } else if (type.value() == "group") {
                // Tested before recursing. A top-level group is met at depth 0, so 32 nested
                // groups pass and the 33rd, met at depth 32, is refused.
                if (depth >= kMaxGroupDepth)
                    return At(where, "groups nest deeper than " + std::to_string(kMaxGroupDepth));
                Result<bool> groupVisible = OptionalBool(layer, "visible", true, where);
                if (!groupVisible) return groupVisible.error();
                Result<double> groupOpacity = OptionalNumber(layer, "opacity", 1.0, where);
                if (!groupOpacity) return groupOpacity.error();
                Result<const Json*> children = RequireArray(layer, "layers", where);
                if (!children) return children.error();
                // One hidden group hides everything below it, and opacities multiply: a group at
                // 0.5 inside another at 0.5 hands its layers 0.25.
                Result<void> nested =
                    Collect(*children.value(), where + ": layers", visible && groupVisible.value(),
                            opacity * float(groupOpacity.value()), depth + 1);
                if (!nested) return nested;
            }
            // Object and image layers carry nothing the tile map needs.
        }
        return {};
    }

    // Empties the collector, so call it once, after Collect has succeeded.
    std::vector<TileLayer> TakeLayers() { return std::move(layers_); }

  private:
    const std::string& file_;
    int mapHeight_;
    const std::vector<std::shared_ptr<const Tileset>>& tilesets_;
    std::vector<TileLayer> layers_;
    std::unordered_set<std::string> names_;
};

Result<TileMapAsset> ReadMap(std::string_view text, const fs::path& path,
                             const fs::path& contentRoot) {
    const std::string file = path.string();
    Result<Json> parsed = ParseJson(text);
    if (!parsed) return At(file, "not valid JSON: " + parsed.error().message);
    const Json& map = parsed.value();
    if (!map.is_object()) return NotAnObject(file, map);

    auto type = map.find("type");
    // An absent type is accepted; a present one must be the string "map", which turns away a
    // tileset file passed by mistake.
    if (type != map.end() && !(type->is_string() && *type == "map"))
        return FieldError(file, "type", "is " + ValueExcerpt(*type) + ", expected \"map\"");
    Result<std::string> orientation = RequireString(map, "orientation", file);
    if (!orientation) return orientation.error();
    if (orientation.value() != "orthogonal") {
        return FieldError(
            file, "orientation",
            "is " + Quoted(orientation.value()) + "; only 'orthogonal' maps are read");
    }
    // Sizes are held to 1 through 65536, so the narrowing casts to int further down lose nothing.
    Result<int64_t> width = RequireInt(map, "width", file, 1, kMaxSide);
    if (!width) return width.error();
    Result<int64_t> height = RequireInt(map, "height", file, 1, kMaxSide);
    if (!height) return height.error();
    Result<int64_t> tileWidth = RequireInt(map, "tilewidth", file, 1, kMaxSide);
    if (!tileWidth) return tileWidth.error();
    Result<int64_t> tileHeight = RequireInt(map, "tileheight", file, 1, kMaxSide);
    if (!tileHeight) return tileHeight.error();
    Result<bool> infinite = OptionalBool(map, "infinite", false, file);
    if (!infinite) return infinite.error();
    Result<CustomProperties> properties = ReadCustomProperties(map, file);
    if (!properties) return properties.error();

    // The pointer leads into `parsed`, which stays alive until this function returns.
    Result<const Json*> tilesetList = RequireArray(map, "tilesets", file);
    if (!tilesetList) return tilesetList.error();
    std::vector<std::shared_ptr<const Tileset>> tilesets;
    for (size_t i = 0; i < tilesetList.value()->size(); ++i) {
        Result<std::shared_ptr<const Tileset>> tileset =
            ReadTilesetEntry((*tilesetList.value())[i], i, path, contentRoot);
        if (!tileset) return tileset.error();
        tilesets.push_back(std::move(tileset).value());
    }
    // First ids 257, 1, 100 become 1, 100, 257. The layers rely on this order, and so does the
    // duplicate test below.
    std::stable_sort(tilesets.begin(), tilesets.end(),
                     [](const auto& a, const auto& b) { return a->firstGid() < b->firstGid(); });
    // Equal ids are neighbours after the sort, so comparing each tileset with the one before it
    // finds every clash. With two owners, a global id would be ambiguous.
    for (size_t i = 1; i < tilesets.size(); ++i) {
        if (tilesets[i]->firstGid() == tilesets[i - 1]->firstGid()) {
            return At(file, tilesets[i]->Describe() + " and " + tilesets[i - 1]->Describe() +
                                " share the first id " + std::to_string(tilesets[i]->firstGid()));
        }
    }

    Result<const Json*> layerList = RequireArray(map, "layers", file);
    if (!layerList) return layerList.error();
    LayerCollector collector(file, int(height.value()), tilesets);
    Result<void> collected = collector.Collect(*layerList.value(), file + ": layers", true, 1, 0);
    if (!collected) return collected.error();

    // The tilesets can be moved out here because the collector, which refers to them, has finished
    // reading layers.
    return TileMapAsset(path, {int(width.value()), int(height.value())},
                        {int(tileWidth.value()), int(tileHeight.value())}, infinite.value(),
                        std::move(properties).value(), std::move(tilesets), collector.TakeLayers());
}

}  // namespace

// Stores the parts unchecked. Ascending tilesets and unique layer names are established by
// ReadMap, so code that constructs a map directly has to provide them itself.
TileMapAsset::TileMapAsset(fs::path file, Int2 size, Int2 tileSize, bool infinite,
                           CustomProperties properties,
                           std::vector<std::shared_ptr<const Tileset>> tilesets,
                           std::vector<TileLayer> layers)
    : file_(std::move(file)),
      size_(size),
      tileSize_(tileSize),
      infinite_(infinite),
      properties_(std::move(properties)),
      tilesets_(std::move(tilesets)),
      layers_(std::move(layers)) {}

// A failed read is returned as it came; `file` is passed on because Parse needs it for messages
// and external tilesets.
Result<TileMapAsset> TileMapAsset::Load(const fs::path& file, const fs::path& contentRoot) {
    Result<std::string> text = ReadFile(file);
    if (!text) return text.error();
    return Parse(text.value(), file, contentRoot);
}

Result<TileMapAsset> TileMapAsset::Parse(std::string_view text, const fs::path& file,
                                         const fs::path& contentRoot) {
    // The readers test every type before they read it; this only keeps a slip there,
    // or running out of memory, from unwinding into game code.
    try {
        // Expected problems come back as an error Result; only exceptions derived from
        // std::exception, std::bad_alloc among them, reach the handler.
        return ReadMap(text, file, contentRoot);
    } catch (const std::exception& e) {
        return Error(file.string() + ": cannot read the map: " + e.what());
    }
}

// A linear search for an exact match. The result points into layers_, so it must not be kept
// longer than the asset; Tilemap holds a shared_ptr to the map for that reason.
const TileLayer* TileMapAsset::FindLayer(std::string_view name) const {
    for (const TileLayer& layer : layers_)
        if (layer.name() == name) return &layer;
    return nullptr;
}

}  // namespace engine
