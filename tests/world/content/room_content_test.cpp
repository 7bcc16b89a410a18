/*
 * Reads the shipped room maps from the data directory and checks each against the rules the game's
 * rooms rely on. The helpers gather template names, room types by map path and tile counts per
 * layer. The fixture lists the map files, and each test loads them again one by one. Soft
 * expectations let one run report several problems, while a map that fails to load ends its test
 * at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/tilemap/tile_map_asset.h"
#include "engine/util/json_record.h"
#include "engine/util/read_file.h"

// The shipped room maps, checked the way a designer's slip would show: a map that does
// not load, a layer renamed in the editor, a room drawn away from cell (0, 0), a tile
// naming a template that does not exist, a fighting room without enough spawn points or
// an exit. Everything else about the content is the loaders' to report.

namespace {

namespace fs = std::filesystem;

// Must stay above kWorldDir, which is built from it: constants in one file are initialized in
// order of declaration.
const fs::path kDataDir = TESSERA_DATA_DIR;
const fs::path kWorldDir = kDataDir / "world";
constexpr int kMaxRoomSide = 80;
constexpr size_t kMinEnemySpawns = 5;

// Reports a failure and returns a null value when the file can't be read or parsed. The failure
// doesn't stop the test, so callers check is_object before using the result.
engine::Json ReadJson(const fs::path& file) {
    auto text = engine::ReadFile(file);
    if (!text.ok()) {
        ADD_FAILURE() << text.error().message;
        return {};
    }
    auto json = engine::ParseJson(text.value());
    if (!json.ok()) {
        ADD_FAILURE() << file << ": " << json.error().message;
        return {};
    }
    return json.value();
}

// The world's templates, and the combat templates a room may draw as tiles (its enemies).
std::set<std::string> TemplateNames() {
    std::set<std::string> names;
    // Both folders feed one set, so a tile may name a template from either, and a name present in
    // both counts once.
    for (const fs::path& folder : {kWorldDir / "templates", kDataDir / "combat" / "templates"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            engine::Json doc = ReadJson(entry.path());
            if (doc.is_object() && doc.contains("name") && doc["name"].is_string())
                names.insert(doc["name"].get<std::string>());
            else
                ADD_FAILURE() << entry.path() << ": no string field 'name'";
        }
    }
    return names;
}

// Room type by map path as rooms.json lists it ("rooms/prison_lobby_01.tmj").
std::map<std::string, std::string> RoomTypesByMap() {
    std::map<std::string, std::string> types;
    // If the list is missing or unreadable the result is empty, and the lookup of each map then
    // fails with its own message.
    engine::Json doc = ReadJson(kWorldDir / "rooms.json");
    if (!doc.is_object() || !doc.contains("allRooms")) return types;
    for (const auto& room : doc["allRooms"])
        types[room.value("map", "")] = room.value("roomType", "");
    return types;
}

std::vector<fs::path> RoomMaps() {
    std::vector<fs::path> maps;
    for (const auto& entry : fs::directory_iterator(kWorldDir / "rooms"))
        if (entry.path().extension() == ".tmj") maps.push_back(entry.path());
    // Directory iteration has no defined order; sorting keeps the order of failures the same from
    // run to run.
    std::sort(maps.begin(), maps.end());
    return maps;
}

// How often each template appears on a layer.
std::map<std::string, size_t> CountTemplates(const engine::TileLayer& layer) {
    // Empty cells yield a null tile and are skipped, so a template that isn't on the layer has no
    // entry. The end of the area is exclusive in both directions.
    std::map<std::string, size_t> counts;
    engine::CellBounds area = layer.declaredBounds();
    for (int y = area.min.y; y < area.end().y; ++y)
        for (int x = area.min.x; x < area.end().x; ++x)
            if (const engine::Tile* tile = layer.GetTile(x, y)) ++counts[tile->templateName()];
    return counts;
}

// Compared as a whole list, so a missing, extra, renamed or reordered layer fails.
const std::vector<std::string> kLayerNames = {"Floor", "DecoFloor", "Objects", "Attachment"};

class RoomContentTest : public ::testing::Test {
  protected:
    // Without this check an empty folder would let every test pass, as their loops would have
    // nothing to visit.
    void SetUp() override {
        maps_ = RoomMaps();
        ASSERT_FALSE(maps_.empty()) << "no room maps in " << kWorldDir / "rooms";
    }

    std::vector<fs::path> maps_;
};

TEST_F(RoomContentTest, MapsLoadWithTheFourLayersFromCellZero) {
    for (const fs::path& file : maps_) {
        // Adds the map's path to each failure inside the loop, which the messages below otherwise
        // lack.
        SCOPED_TRACE(file.string());
        auto map = engine::TileMapAsset::Load(file, kDataDir);
        ASSERT_TRUE(map.ok()) << map.error().message;
        std::vector<std::string> names;
        for (const engine::TileLayer& layer : map.value().layers())
            names.push_back(layer.name());
        EXPECT_EQ(names, kLayerNames);

        const engine::TileLayer* floor = map.value().FindLayer("Floor");
        ASSERT_NE(floor, nullptr);
        engine::CellBounds bounds = floor->cellBounds();
        // Only the Floor layer is measured. A room of 80 by 80 cells starting at (0, 0) still
        // passes; 81 on either side does not.
        EXPECT_EQ(bounds.min, (engine::Int2{0, 0}));
        EXPECT_GT(bounds.size.x, 0);
        EXPECT_GT(bounds.size.y, 0);
        EXPECT_LE(bounds.size.x, kMaxRoomSide);
        EXPECT_LE(bounds.size.y, kMaxRoomSide);
    }
}

TEST_F(RoomContentTest, EveryTileNamesAnExistingTemplate) {
    const std::set<std::string> templates = TemplateNames();
    for (const fs::path& file : maps_) {
        SCOPED_TRACE(file.string());
        auto map = engine::TileMapAsset::Load(file, kDataDir);
        ASSERT_TRUE(map.ok()) << map.error().message;
        for (const engine::TileLayer& layer : map.value().layers()) {
            // Goes through counts instead of cells, so a wrong name used on thirty tiles gives one
            // failure per layer, with the number 30 in it.
            for (const auto& [name, count] : CountTemplates(layer)) {
                EXPECT_TRUE(templates.contains(name))
                    << "layer " << layer.name() << ": " << count << " tile(s) name template '"
                    << name << "', which no template file holds";
            }
        }
    }
}

TEST_F(RoomContentTest, RoomsHaveAPlayerSpawnAndFightingRoomsEnemiesAndAnElevator) {
    const std::map<std::string, std::string> roomTypes = RoomTypesByMap();
    for (const fs::path& file : maps_) {
        SCOPED_TRACE(file.string());
        auto map = engine::TileMapAsset::Load(file, kDataDir);
        ASSERT_TRUE(map.ok()) << map.error().message;
        const engine::TileLayer* objects = map.value().FindLayer("Objects");
        ASSERT_NE(objects, nullptr);
        // Not const, because the lookups below use operator[], which adds a missing name with a
        // count of 0. An absent template thus fails its check as 0 instead of needing a separate
        // search.
        std::map<std::string, size_t> counts = CountTemplates(*objects);
        EXPECT_GE(counts["Tile_PlayerSpawn"], 1u);

        // Rebuilds the key used in rooms.json: the file prison_lobby_01.tmj is looked up as
        // "rooms/prison_lobby_01.tmj".
        auto type = roomTypes.find("rooms/" + file.filename().string());
        ASSERT_NE(type, roomTypes.end()) << "the map is not listed in rooms.json";
        // Matches by prefix, so any room type whose name begins with "Combat" needs five enemy
        // spawns and an elevator. Other types need just the player spawn checked above.
        if (type->second.starts_with("Combat")) {
            EXPECT_GE(counts["Tile_EnemySpawn"], kMinEnemySpawns);
            EXPECT_GE(counts["Elevator"], 1u);
        }
    }
}

}  // namespace
