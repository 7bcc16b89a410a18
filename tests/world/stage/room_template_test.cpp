/*
 * Checks how room files become room templates and how the room database collects them. Map() and
 * Tileset() write small files into a temporary folder, and each load puts its errors and warnings
 * into a DataLoadReport. The tests go from a single map (its size, its start at the origin, its
 * layers and template names) to an object made from the template, and then to a rooms.json in
 * which good and bad entries are mixed.
 */
#include "world/stage/room_template.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/tilemap/tilemap.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"
#include "world/room/room_controller.h"
#include "world/room/room_tile_table.h"
#include "world/stage/room_database.h"

namespace {

// A map whose named layers are `width` x `height` with `filled` cells of tile 1 counted from
// the editor's bottom-left, and a tileset whose tile 0 places `templateName`.
std::string Map(int width, int height, int filledFromBottom,
                std::vector<std::string> layers = {"Floor", "DecoFloor", "Objects", "Attachment"},
                int emptyBottomRows = 0) {
    std::ostringstream out;
    out << R"({"type":"map","orientation":"orthogonal","width":)" << width << R"(,"height":)"
        << height << R"(,"tilewidth":16,"tileheight":16,"infinite":false,)"
        << R"("tilesets":[{"firstgid":1,"source":"tiles.tsj"}],"layers":[)";
    // Only the first layer in the list gets tiles. For {"Objects"} that is the Objects layer, so
    // the map has tiles and still lacks a floor.
    for (size_t l = 0; l < layers.size(); ++l) {
        out << (l ? "," : "") << R"({"name":")" << layers[l]
            << R"(","type":"tilelayer","x":0,"y":0,"width":)" << width << R"(,"height":)" << height
            << R"(,"data":[)";
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                // Row 0 is the top of the map, while rooms count cells from the bottom: with a
                // height of 4, row 3 becomes 0.
                int fromBottom = height - 1 - row;
                // `filledFromBottom` is an upper bound, not a number of rows. With 4 filled and 1
                // empty, rows 1 to 3 from the bottom hold tiles and the lowest cell is (0, 1).
                bool filled =
                    l == 0 && fromBottom >= emptyBottomRows && fromBottom < filledFromBottom;
                out << (row || x ? "," : "") << (filled ? 1 : 0);
            }
        out << "]}";
    }
    out << "]}";
    return out.str();
}

std::string Tileset(const std::string& templateName) {
    // The map refers to tile 0 as 1, because its tileset entry has a firstgid of 1.
    return R"({"type":"tileset","name":"tiles","tilewidth":16,"tileheight":16,"tilecount":1,)"
           R"("columns":1,"tiles":[{"id":0,"properties":[{"name":"template","type":"string",)"
           R"("value":")" +
           templateName + R"("}]}]})";
}

class RoomTemplateTest : public ::testing::Test {
  protected:
    RoomTemplateTest() {
        prefabs.Add(engine::ObjectTemplate("Ground", [](engine::GameObject&) {}));
        std::filesystem::create_directories(temp / "world" / "rooms");
        engine::testing::WriteFileBytes(temp / "world" / "rooms" / "tiles.tsj", Tileset("Ground"));
    }
    // Each call overwrites the same map file. Errors gather in the caller's report, so a test that
    // counts them needs a fresh report for each load.
    std::shared_ptr<RoomTemplate> Load(const std::string& map, DataLoadReport& report) {
        engine::testing::WriteFileBytes(temp / "world" / "rooms" / "room.tmj", map);
        return RoomTemplate::Load(temp / "world" / "rooms" / "room.tmj", temp.Path(),
                                  "world/rooms/room.tmj", "Room", prefabs, report);
    }

    engine::testing::TempFolder temp;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    PrefabLibrary prefabs;
};

TEST_F(RoomTemplateTest, RefusesRoomsThatDoNotStartAtTheOriginOrDoNotFit) {
    struct Case {
        std::string map;
        std::string error;  // empty: loads
    };
    // 80 x 80 is the largest size that loads; 81 x 2 shows that one side too long is enough for a
    // refusal.
    const Case cases[] = {
        {Map(5, 4, 4), ""},
        {Map(80, 80, 80), ""},
        {Map(5, 4, 0), "world/rooms/room.tmj: layers.Floor: the layer has no tiles"},
        {Map(5, 4, 4, {"Floor"}, 1),
         "world/rooms/room.tmj: layers.Floor: the floor must start at cell (0, 0) (the editor's "
         "bottom-left tile), found its lowest cell at (0, 1)"},
        {Map(81, 2, 2),
         "world/rooms/room.tmj: layers.Floor: the room is 81 x 2 cells; a room fits"
         " in 80 x 80"},
        {Map(5, 4, 4, {"Objects"}), "world/rooms/room.tmj: layers: no tile layer named \"Floor\""},
    };
    for (const Case& c : cases) {
        DataLoadReport report;
        auto room = Load(c.map, report);
        if (c.error.empty()) {
            EXPECT_NE(room, nullptr);
            // The message is evaluated only when the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(report.errors.empty()) << report.errors.front();
        } else {
            EXPECT_EQ(room, nullptr) << c.error;
            ASSERT_EQ(report.errors.size(), 1u) << c.error;
            // rfind with position 0 finds the text only at the very start, so this compares a
            // prefix and the error may go on after it.
            EXPECT_EQ(report.errors[0].rfind(c.error, 0), 0u) << report.errors[0];
        }
    }
}

TEST_F(RoomTemplateTest, AMissingLayerWarnsAndAnUnknownTemplateNamesItsTile) {
    DataLoadReport report;
    // The two layers left out cost a warning each and the room still loads, whereas a missing
    // Floor is an error in the test above.
    EXPECT_NE(Load(Map(3, 3, 3, {"Floor", "Objects"}), report), nullptr);
    EXPECT_EQ(
        report.warnings,
        (std::vector<std::string>{
            "world/rooms/room.tmj: layers: no tile layer named \"DecoFloor\"; the room places "
            "nothing from it",
            "world/rooms/room.tmj: layers: no tile layer named \"Attachment\"; the room "
            "places nothing from it"}));

    // Replaces the good tileset under the same name, so the second load has to read the file again
    // to meet the misspelt template.
    engine::testing::WriteFileBytes(temp / "world" / "rooms" / "tiles.tsj", Tileset("Grund"));
    DataLoadReport misspelt;
    EXPECT_EQ(Load(Map(3, 3, 3), misspelt), nullptr);
    ASSERT_EQ(misspelt.errors.size(), 1u);
    EXPECT_NE(misspelt.errors[0].find("tile 0: template: unknown object template 'Grund'"),
              std::string::npos)
        << misspelt.errors[0];
}

TEST_F(RoomTemplateTest, ARoomObjectCarriesItsLayersControllerAndTiles) {
    DataLoadReport report;
    auto room = Load(Map(4, 3, 3), report);
    ASSERT_NE(room, nullptr);
    // The object stands at x = 80, yet its first floor tile is asked for at (0, 0): tile positions
    // belong to the room's own tilemap, not to the world.
    engine::GameObject& instance = runtime.Instantiate(room->objectTemplate(), {80, 0, 0});
    auto* controller = instance.GetComponent<RoomController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->floorTilemap, nullptr);
    // Present although Map() put no tile into that layer.
    EXPECT_NE(controller->attachmentTilemap, nullptr);
    const engine::Tile* tile = controller->floorTilemap->GetTile({0, 0});
    ASSERT_NE(tile, nullptr);
    // Follows the way from a drawn cell to what it places: the tilemap gives the tile, the room's
    // table gives the custom tile for it, and that one holds the very template object of the
    // library.
    const BaseCustomTile* resolved = instance.GetComponent<RoomTileTable>()->Find(*tile);
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(resolved->GetPrefabToSpawn(), prefabs.Find("Ground"));
}

TEST_F(RoomTemplateTest, TheDatabaseLeavesOutBadEntriesAndNamesTheirFields) {
    engine::testing::WriteFileBytes(temp / "world" / "rooms" / "room.tmj", Map(3, 3, 3));
    // The first two entries are good and each of the others has one fault: an unknown room type,
    // an unknown chapter, a map file that does not exist. All maps are given relative to the
    // "world" folder.
    engine::testing::WriteFileBytes(temp / "world" / "rooms.json", R"({ "allRooms": [
        { "prefabName": "Good", "map": "rooms/room.tmj", "chapter": "Prison", "roomType": "Shop" },
        { "prefabName": "AnyChapter", "map": "rooms/room.tmj", "chapter": "All", "roomType": "Shop" },
        { "prefabName": "BadKind", "map": "rooms/room.tmj", "roomType": "Kitchen" },
        { "prefabName": "BadChapter", "map": "rooms/room.tmj", "chapter": "Moon", "roomType": "Shop" },
        { "prefabName": "NoMap", "map": "rooms/none.tmj", "roomType": "Shop" }
    ] })");
    DataLoadReport report;
    auto database = RoomDatabase::Load(temp.Path(), prefabs, report);
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->allRooms.size(), 2u);
    EXPECT_EQ(database->allRooms[0].chapter, int(ChapterType::Prison));
    // The chapter "All" is stored as 0.
    EXPECT_EQ(database->allRooms[1].chapter, 0);
    // One error per bad entry. "BadKind" and "NoMap" also lack a chapter, and that adds no error
    // of its own.
    ASSERT_EQ(report.errors.size(), 3u);
    // The index is the entry's place in the JSON array, not in `allRooms`, which holds only the
    // two that loaded.
    EXPECT_NE(report.errors[0].find("allRooms[2]"), std::string::npos) << report.errors[0];
    EXPECT_NE(report.errors[0].find("roomType"), std::string::npos) << report.errors[0];
    EXPECT_NE(report.errors[1].find("chapter: unknown ChapterType 'Moon'"), std::string::npos)
        << report.errors[1];
    // A map that cannot be loaded is reported under the map's own path, not under the index of its
    // entry.
    EXPECT_EQ(report.errors[2].rfind("world/rooms/none.tmj: ", 0), 0u) << report.errors[2];
}

}  // namespace
