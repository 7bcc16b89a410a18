/*
 * Turns one map file into an object template that can build the room any number of times. Load
 * first checks the floor, then resolves each tile definition's template name into a table indexed
 * by global tile id, and refuses the map if a name is unknown. The build function captures the map
 * and the table by shared pointer, so all rooms made from it use the same two objects and neither
 * can go away before it.
 */
#include "world/stage/room_template.h"

#include <algorithm>

#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/tilemap/tilemap.h"
#include "engine/util/text.h"
#include "world/room/room_controller.h"

namespace {

constexpr const char* kLayers[] = {"Floor", "DecoFloor", "Objects", "Attachment"};

}  // namespace

std::shared_ptr<RoomTemplate> RoomTemplate::Load(const std::filesystem::path& file,
                                                 const std::filesystem::path& contentRoot,
                                                 const std::string& source, std::string name,
                                                 const PrefabLibrary& prefabs,
                                                 DataLoadReport& report) {
    auto loaded = engine::TileMapAsset::Load(file, contentRoot);
    if (!loaded) {
        report.Error(source + ": " + loaded.error().message);
        return nullptr;
    }
    auto map = std::make_shared<const engine::TileMapAsset>(std::move(loaded).value());

    // The one layer a room cannot do without: the origin and size checks below work on its bounds.
    const engine::TileLayer* floor = map->FindLayer("Floor");
    if (!floor) {
        report.Error(source + ": layers: no tile layer named \"Floor\"");
        return nullptr;
    }
    engine::CellBounds bounds = floor->cellBounds();
    if (bounds.empty()) {
        report.Error(source + ": layers.Floor: the layer has no tiles; a room is its floor");
        return nullptr;
    }
    if (bounds.min != engine::Int2(0, 0)) {
        report.Error(source + ": layers.Floor: the floor must start at cell (0, 0) (the editor's " +
                     "bottom-left tile), found its lowest cell at (" +
                     std::to_string(bounds.min.x) + ", " + std::to_string(bounds.min.y) + ")");
        return nullptr;
    }
    // The message spells the limit out as text, so a change of kMaxRoomSize has to be made there
    // too.
    if (bounds.size.x > kMaxRoomSize || bounds.size.y > kMaxRoomSize) {
        report.Error(source + ": layers.Floor: the room is " + std::to_string(bounds.size.x) +
                     " x " + std::to_string(bounds.size.y) + " cells; a room fits in 80 x 80");
        return nullptr;
    }
    // A gap here is only a warning. Floor is in the list as well, but it is known to exist by now.
    for (const char* layer : kLayers)
        if (!map->FindLayer(layer))
            report.Warning(source + ": layers: no tile layer named \"" + layer +
                           "\"; the room places nothing from it");

    // One past the highest id, since it becomes the table's size: a tileset with first id 1 and
    // 100 tiles gives 101, so id 100 still has a slot.
    uint32_t maxGid = 0;
    for (const auto& tileset : map->tilesets())
        maxGid = std::max(maxGid, tileset->firstGid() + tileset->tileCount());
    // Definition ids can run past the tile count: with first id 1, three tiles and a definition
    // for id 7, the count gives 4 but the slot needed is 8, so the size must be 9. Without this
    // pass the write into the table below could land outside it.
    for (const auto& tileset : map->tilesets())
        for (const auto& [id, definition] : tileset->definitions())
            maxGid = std::max(maxGid, tileset->firstGid() + id + 1);

    auto table = std::make_shared<RoomTileTable::Table>(maxGid);
    bool ok = true;
    for (const auto& tileset : map->tilesets()) {
        for (const auto& [id, definition] : tileset->definitions()) {
            if (definition.templateName.empty()) continue;
            const engine::ObjectTemplate* prefab = prefabs.Find(definition.templateName);
            if (!prefab) {
                report.Error(source + ": " + tileset->Describe() + " tile " + std::to_string(id) +
                             ": template: unknown object template " +
                             engine::Quoted(definition.templateName));
                // Goes on to the next definition so that every unknown template is reported before
                // the map is refused.
                ok = false;
                continue;
            }
            (*table)[tileset->firstGid() + id] = BaseCustomTile(prefab);
        }
    }
    if (!ok) return nullptr;

    auto room = std::make_shared<RoomTemplate>();
    room->map_ = map;
    room->tiles_ = table;
    room->objectTemplate_ =
        engine::ObjectTemplate(std::move(name), [map, table](engine::GameObject& object) {
            // The order matters: the controller finds its layers by name when it wakes, so the
            // layer objects are added before it. The table goes on first, ready for the layers'
            // tiles to be looked up.
            object.AddComponent<RoomTileTable>(table);
            engine::AddTileLayerObjects(object, map);
            object.AddComponent<RoomController>();
        });
    return room;
}
