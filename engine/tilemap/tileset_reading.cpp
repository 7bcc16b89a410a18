/*
 * Turns one entry of a map's tileset list into a shared, immutable Tileset, or into an error that
 * says where the problem lies. ReadTilesetEntry checks the first global id, then either hands the
 * entry itself to ReadTilesetBody or resolves, reads and parses the file it refers to and hands
 * that over. ReadTilesetBody reads the fields and calls ReadTileDefinition for each listed tile.
 * The first failure ends the reading, so a partly filled tileset is not returned.
 */
#include "engine/tilemap/tileset_reading.h"

#include <map>
#include <string>

#include "engine/tilemap/tiled_json.h"
#include "engine/tilemap/tileset_path.h"
#include "engine/util/content_reader.h"
#include "engine/util/read_file.h"

namespace engine::tilemap_detail {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTemplateProperty = "template";

Error At(const std::string& where, const std::string& problem) {
    return Error(where + ": " + problem, ErrorKind::InvalidArgument);
}

Result<TileDefinition> ReadTileDefinition(const Json& entry, const std::string& tilesetWhere,
                                          size_t index) {
    // Until the id is known, errors name the entry by its index in the list; afterwards they name
    // the tile by its id.
    std::string where = tilesetWhere + ": tiles[" + std::to_string(index) + "]";
    if (!entry.is_object()) return NotAnObject(where, entry);
    // The upper bound is one below kMaxGid because a first global id is at least 1, so a larger
    // local id would fit no map.
    Result<int64_t> id = RequireInt(entry, "id", where, 0, kMaxGid - 1);
    if (!id) return id.error();
    where = tilesetWhere + ": tile " + std::to_string(id.value());

    Result<CustomProperties> properties = ReadCustomProperties(entry, where);
    if (!properties) return properties.error();
    TileDefinition definition;
    definition.id = uint32_t(id.value());
    if (const CustomProperty* named = properties.value().Find(kTemplateProperty)) {
        if (named->type != PropertyType::String) {
            return At(where, "property " + Quoted(kTemplateProperty) +
                                 ": expected string (the name of an object template), got " +
                                 std::string(ToString(named->type)));
        }
        // Copied, not moved: `named` points into the properties, and the whole set, this one
        // included, goes into the definition below.
        definition.templateName = std::get<std::string>(named->value);
    }
    definition.properties = std::move(properties).value();
    return definition;
}

// The part a tileset file and an embedded tileset share.
Result<std::shared_ptr<const Tileset>> ReadTilesetBody(const Json& body, uint32_t firstGid,
                                                       fs::path source, const std::string& file) {
    std::string where = file + ": tileset";
    if (!body.is_object()) return NotAnObject(where, body);
    Result<std::string> name = RequireString(body, "name", where);
    if (!name) return name.error();
    where = file + ": tileset " + Quoted(name.value());

    Result<int64_t> tileCount = RequireInt(body, "tilecount", where, 0, kMaxGid);
    if (!tileCount) return tileCount.error();
    Result<CustomProperties> properties = ReadCustomProperties(body, where);
    if (!properties) return properties.error();
    Result<std::string> image = OptionalString(body, "image", "", where);
    if (!image) return image.error();

    std::map<uint32_t, TileDefinition> tiles;
    if (body.contains("tiles")) {
        Result<const Json*> list = RequireArray(body, "tiles", where);
        if (!list) return list.error();
        for (size_t i = 0; i < list.value()->size(); ++i) {
            Result<TileDefinition> tile = ReadTileDefinition((*list.value())[i], where, i);
            if (!tile) return tile.error();
            // Taken out first, because the next statement moves from the tile and the error
            // message still needs the id.
            uint32_t id = tile.value().id;
            if (!tiles.emplace(id, std::move(tile).value()).second)
                return At(where + ": tile " + std::to_string(id), "is listed twice");
        }
    }
    // The map is ordered, so its last key is the highest listed id and checking it covers the
    // others. The sum is made in 64 bits, where it cannot wrap. With a first id of 0x0FFFFFFF,
    // local id 0 fits and local id 1 is refused.
    if (!tiles.empty() && int64_t(firstGid) + int64_t(tiles.rbegin()->first) > kMaxGid) {
        return At(where + ": tile " + std::to_string(tiles.rbegin()->first),
                  "lies past the highest tile id a map can hold");
    }
    // `file` is the map for an embedded tileset and the tileset's own file otherwise, so its
    // parent is the right folder for the image either way.
    return std::shared_ptr<const Tileset>(std::make_shared<Tileset>(
        std::move(name).value(), firstGid, uint32_t(tileCount.value()), std::move(source),
        std::move(properties).value(), std::move(tiles),
        image.value().empty() ? fs::path() : fs::path(file).parent_path() / image.value()));
}

}  // namespace

Result<std::shared_ptr<const Tileset>> ReadTilesetEntry(const Json& entry, size_t index,
                                                        const fs::path& mapFile,
                                                        const fs::path& contentRoot) {
    std::string where = mapFile.string() + ": tilesets[" + std::to_string(index) + "]";
    if (!entry.is_object()) return NotAnObject(where, entry);
    Result<int64_t> firstGid = RequireInt(entry, "firstgid", where, 1, kMaxGid);
    if (!firstGid) return firstGid.error();

    // Without a source the entry is the tileset itself; the empty path passed on marks it as
    // embedded.
    auto source = entry.find("source");
    if (source == entry.end())
        return ReadTilesetBody(entry, uint32_t(firstGid.value()), {}, mapFile.string());

    if (!source->is_string())
        return FieldError(where, "source", "expected string" + ContentReader::Got(*source));
    const std::string& reference = source->get_ref<const std::string&>();
    where = mapFile.string() + ": tileset " + Quoted(reference);
    Result<fs::path> path = ResolveTilesetPath(mapFile, reference, contentRoot);
    // The resolver's refusals already quote the reference, so only the map's name goes in front,
    // not `where`.
    if (!path) return At(mapFile.string(), path.error().message);
    Result<std::string> text = ReadFile(path.value());
    // Keeps the error kind of the failed read, which At would replace with InvalidArgument.
    if (!text) return Error(where + ": " + text.error().message, text.error().kind);

    std::string file = path.value().string();
    std::string_view content = text.value();
    // Skips white space and the bytes of a UTF-8 byte order mark. A '<' after them means XML,
    // which gets its own advice instead of a JSON syntax error.
    size_t start = content.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (start != std::string_view::npos && content[start] == '<') {
        return At(file,
                  "is an XML tileset (.tsx); save the tileset in the JSON format (.tsj) "
                  "from the editor");
    }
    Result<Json> parsed = ParseJson(content);
    if (!parsed) return At(file, "not valid JSON: " + parsed.error().message);
    const Json& body = parsed.value();
    // A missing type is accepted, but one that is present must be "tileset". A body that is no
    // object passes on to ReadTilesetBody, which reports it.
    if (body.is_object()) {
        auto type = body.find("type");
        if (type != body.end() && !(type->is_string() && *type == "tileset"))
            return FieldError(file, "type", "is " + ValueExcerpt(*type) + ", expected \"tileset\"");
    }
    return ReadTilesetBody(body, uint32_t(firstGid.value()), path.value(), file);
}

}  // namespace engine::tilemap_detail
