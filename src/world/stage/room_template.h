#pragma once

#include <filesystem>
#include <memory>

#include "core/data/data_load_report.h"
#include "core/data/room_type.h"
#include "engine/core/object_template.h"
#include "engine/tilemap/tile_map_asset.h"
#include "world/room/room_tile_table.h"

class PrefabLibrary;

// A room drawn in the map editor, made into an object template: the room object carries a
// RoomController, its tile table and one child per tile layer.
class RoomTemplate {
  public:
    static constexpr int kMaxRoomSize = 80;

    // Reads and checks a room map: the "Floor" layer must exist, start at cell (0, 0) and fit
    // in 80 x 80 cells, and every tile's "template" must name a known object template. The
    // "DecoFloor", "Objects" and "Attachment" layers are expected; a missing one warns.
    // `source` names the map in messages ("world/rooms/prison_lobby_01.tmj").
    static std::shared_ptr<RoomTemplate> Load(const std::filesystem::path& file,
                                              const std::filesystem::path& contentRoot,
                                              const std::string& source, std::string name,
                                              const PrefabLibrary& prefabs, DataLoadReport& report);

    // Checks where the spawn points of a room of kind `roomType` lie: no spawn marker under a
    // character drawn as a tile that covers several cells, and a boss room holds at most as
    // many enemy points as a fight spawns at least, so its boss always comes. False, with an
    // error naming `source` and the cell, when a rule is broken.
    bool CheckSpawnLayout(RoomType roomType, const std::string& source,
                          DataLoadReport& report) const;

    const engine::ObjectTemplate& objectTemplate() const { return objectTemplate_; }
    const engine::TileMapAsset& map() const { return *map_; }

  private:
    std::shared_ptr<const engine::TileMapAsset> map_;
    std::shared_ptr<const RoomTileTable::Table> tiles_;
    engine::ObjectTemplate objectTemplate_;
};
