/*
 * Reads one tile layer from its JSON and turns editor rows, which run down, into cell rows, which
 * run up. ReadTileLayer reads the plain fields and the layer's rectangle, then has a LayerBuilder
 * place either the single data block or each chunk. The builder decodes ids, finds their tilesets
 * and stores the tiles bottom row first, the order TileLayer expects. The first error ends the
 * reading, so no partly filled layer is returned.
 */
#include "engine/tilemap/tile_layer_reading.h"

#include <algorithm>

#include "engine/tilemap/tile_data_decoding.h"
#include "engine/tilemap/tiled_json.h"

namespace engine::tilemap_detail {

namespace {

Error At(const std::string& where, const std::string& problem) {
    return Error(where + ": " + problem, ErrorKind::InvalidArgument);
}

// The tileset owning a global id: the one with the highest first id not above it.
const Tileset* FindTileset(const std::vector<std::shared_ptr<const Tileset>>& tilesets,
                           uint32_t gid) {
    // Needs the tilesets sorted by ascending first id. With first ids 1 and 50, gid 49 stops at
    // the second set, and the one before it is the owner.
    auto after = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                                  [](uint32_t id, const std::shared_ptr<const Tileset>& set) {
                                      return id < set->firstGid();
                                  });
    // The id lies below every first id, or there are no tilesets.
    if (after == tilesets.begin()) return nullptr;
    const Tileset* tileset = std::prev(after)->get();
    // The nearest tileset may still lack the tile, for example when the id falls in a gap before
    // the next set, so its own answer decides.
    return tileset->HasTile(gid - tileset->firstGid()) ? tileset : nullptr;
}

// A rectangle of editor columns and rows.
struct EditorRect {
    int column = 0, row = 0, width = 0, height = 0;
};

Result<EditorRect> ReadRect(const Json& object, const char* xField, const char* yField,
                            const std::string& where) {
    // The offsets fall back to 0 when absent, while width and height are required.
    Result<int64_t> x = OptionalInt(object, xField, 0, where, -kMaxOffset, kMaxOffset);
    if (!x) return x.error();
    Result<int64_t> y = OptionalInt(object, yField, 0, where, -kMaxOffset, kMaxOffset);
    if (!y) return y.error();
    Result<int64_t> width = RequireInt(object, "width", where, 0, kMaxSide);
    if (!width) return width.error();
    Result<int64_t> height = RequireInt(object, "height", where, 0, kMaxSide);
    if (!height) return height.error();
    // Multiplied in 64 bits and checked here, before LayerBuilder allocates a cell for each
    // position.
    if (width.value() * height.value() > kMaxLayerCells) {
        return At(where, "is " + std::to_string(width.value()) + " x " +
                             std::to_string(height.value()) + " tiles, more than the " +
                             std::to_string(kMaxLayerCells) + " a layer may hold");
    }
    return EditorRect{int(x.value()), int(y.value()), int(width.value()), int(height.value())};
}

// Collects the tiles of one layer. Place runs once for plain data or once per chunk, and TakeCells
// then hands the storage over.
class LayerBuilder {
  public:
    LayerBuilder(const LayerContext& context, const std::string& where, EditorRect area)
        : context_(context), where_(where), area_(area) {
        // Every cell starts as an empty Tile, so parts of the area that no chunk covers stay
        // empty.
        cells_.resize(size_t(area.width) * size_t(area.height));
    }

    CellBounds CellArea() const {
        // The area's last editor row becomes its lowest cell row. In a map 10 high, an area from
        // row 2 with height 4 ends at row 5, so its lowest y is 10 - 6 = 4.
        return {{area_.column, context_.mapHeight - (area_.row + area_.height)},
                {area_.width, area_.height}};
    }

    std::string DescribeCell(int column, int row) const {
        // Agrees with CellArea: in a map 10 high, editor row 0 is y 9 and row 5 is y 4.
        int y = context_.mapHeight - 1 - row;
        return "cell (" + std::to_string(column) + ", " + std::to_string(y) + ") (editor column " +
               std::to_string(column) + ", row " + std::to_string(row) + ")";
    }

    // Places the ids of `rect`, which lies inside the layer's area, row by row from its
    // editor top-left.
    Result<void> Place(const Json& data, EditorRect rect, const std::string& encoding,
                       const std::string& compression, const std::string& where) {
        // Only called for an index below width x height, so the width is not zero.
        auto describe = [&](size_t i) {
            // In a rectangle 5 wide, index 7 is column 2 of row 1, counted from the rectangle's
            // corner.
            return DescribeCell(rect.column + int(i % size_t(rect.width)),
                                rect.row + int(i / size_t(rect.width)));
        };
        Result<std::vector<uint32_t>> ids = DecodeTileData(
            data, encoding, compression, size_t(rect.width) * size_t(rect.height), where, describe);
        if (!ids) return ids.error();
        for (size_t i = 0; i < ids.value().size(); ++i) {
            SplitGid split = SplitRawGid(ids.value()[i]);
            // Tested after the flip bits are split off. Skipping leaves the cell as it was, so
            // where chunks overlap an empty id does not erase an earlier tile, though a later tile
            // replaces it.
            if (split.gid == 0) continue;
            int column = rect.column + int(i % size_t(rect.width));
            int row = rect.row + int(i / size_t(rect.width));
            const Tileset* tileset = FindTileset(*context_.tilesets, split.gid);
            if (!tileset) {
                return At(where_, DescribeCell(column, row) + ": tile id " +
                                      std::to_string(split.gid) + " belongs to no tileset");
            }
            // Editor rows go down, cell rows up: the area's bottom editor row is cell row 0
            // of the storage.
            size_t storageRow = size_t(area_.row + area_.height - 1 - row);
            // Subtracting the area's origin lets editor columns be negative: in an area starting
            // at -16, column -14 is stored at 2. Both subtractions stay at zero or above only
            // because the rectangle lies inside the area.
            size_t storageColumn = size_t(column - area_.column);
            cells_[storageRow * size_t(area_.width) + storageColumn] =
                Tile(*tileset, split.gid - tileset->firstGid(), split.flip);
        }
        return {};
    }

    // The sums are made in 64 bits so that offset plus size cannot overflow an int. Both far edges
    // are exclusive, so a chunk may end exactly where the area does.
    bool Contains(EditorRect rect) const {
        return rect.column >= area_.column && rect.row >= area_.row &&
               int64_t(rect.column) + rect.width <= int64_t(area_.column) + area_.width &&
               int64_t(rect.row) + rect.height <= int64_t(area_.row) + area_.height;
    }

    // Moves the storage out, so call it last; no Place may follow.
    std::vector<Tile> TakeCells() { return std::move(cells_); }

  private:
    // Held by reference, like the label below, so both must outlive the builder.
    const LayerContext& context_;
    const std::string& where_;
    EditorRect area_;
    std::vector<Tile> cells_;
};

}  // namespace

Result<TileLayer> ReadTileLayer(const Json& layer, const std::string& where,
                                const LayerContext& context) {
    Result<std::string> name = RequireString(layer, "name", where);
    if (!name) return name.error();
    Result<int64_t> id = OptionalInt(layer, "id", 0, where, 0, INT32_MAX);
    if (!id) return id.error();
    Result<bool> visible = OptionalBool(layer, "visible", true, where);
    if (!visible) return visible.error();
    Result<double> opacity = OptionalNumber(layer, "opacity", 1.0, where);
    if (!opacity) return opacity.error();
    Result<CustomProperties> properties = ReadCustomProperties(layer, where);
    if (!properties) return properties.error();
    Result<std::string> encoding = OptionalString(layer, "encoding", "csv", where);
    if (!encoding) return encoding.error();
    Result<std::string> compression = OptionalString(layer, "compression", "", where);
    if (!compression) return compression.error();

    Result<EditorRect> area = ReadRect(layer, "startx", "starty", where);
    if (!area) return area.error();
    LayerBuilder builder(context, where, area.value());

    auto chunks = layer.find("chunks");
    // The presence of "chunks" decides the form; a "data" field beside it is not read.
    if (chunks != layer.end()) {
        Result<const Json*> list = RequireArray(layer, "chunks", where);
        if (!list) return list.error();
        for (size_t i = 0; i < list.value()->size(); ++i) {
            const Json& chunk = (*list.value())[i];
            std::string chunkWhere = where + ": chunks[" + std::to_string(i) + "]";
            if (!chunk.is_object()) return NotAnObject(chunkWhere, chunk);
            Result<EditorRect> rect = ReadRect(chunk, "x", "y", chunkWhere);
            if (!rect) return rect.error();
            // Has to precede Place, which computes storage indices without checking them.
            if (!builder.Contains(rect.value()))
                return At(chunkWhere,
                          "lies outside the layer's area (startx, starty, width, height)");
            auto data = chunk.find("data");
            if (data == chunk.end()) return FieldError(chunkWhere, "data", "missing (required)");
            Result<void> placed = builder.Place(*data, rect.value(), encoding.value(),
                                                compression.value(), chunkWhere);
            if (!placed) return placed.error();
        }
    } else {
        auto data = layer.find("data");
        if (data == layer.end()) return FieldError(where, "data", "missing (required)");
        Result<void> placed =
            builder.Place(*data, area.value(), encoding.value(), compression.value(), where);
        if (!placed) return placed.error();
    }

    CellBounds cellArea = builder.CellArea();
    // The context's values are combined with the layer's own: a layer is visible only if both say
    // so, and opacities multiply, so 0.5 inside 0.5 gives 0.25.
    return TileLayer(std::move(name).value(), int(id.value()), context.visible && visible.value(),
                     context.opacity * float(opacity.value()), std::move(properties).value(),
                     cellArea, builder.TakeCells());
}

}  // namespace engine::tilemap_detail
