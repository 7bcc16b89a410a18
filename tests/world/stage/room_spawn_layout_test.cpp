/*
 * Checks where spawn points may stand in a drawn room. A test draws the objects as text rows;
 * Map() and Tileset() turn them into map files, RoomTemplate loads these, and CheckSpawnLayout
 * adds an error for each broken rule to the same report. Characters drawn as tiles come from
 * FakeFigure, which gives its side, kind and footprint. The last test leaves the files out and
 * hands such characters straight to the tile resolver, to see which spawn list they join.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/data/player_type.h"
#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"
#include "tests/world/tiles/tile_test_fixture.h"
#include "world/grid/grid_entity.h"
#include "world/room/character_spawn_data.h"
#include "world/stage/room_template.h"
#include "world/tiles/tile_markers.h"

namespace {

// A character template drawn as a room tile: a spawn point of its own kind and footprint.
class FakeFigure : public GridEntity, public ISpawnPointCharacter {
  public:
    // The defaults describe an enemy of kind 0 on a single cell; each template changes only what
    // its test is about.
    Side side = Side::Enemy;
    int32_t kind = 0;
    engine::Int2 footprint{1, 1};

    bool IsCharacter() const override { return true; }
    Side SpawnSide() const override { return side; }
    int32_t SpawnKindID() const override { return kind; }
    engine::Int2 SpawnFootprint() const override { return footprint; }
};

// Tile ids of the test tileset, in order.
const char* const kTileTemplates[] = {"Ground", "EnemyMarker", "PlayerMarker", "BigEnemy"};

// `objects` drawn top row first: '.' nothing, 'E' an enemy marker, 'P' a player marker,
// 'B' a 2 x 2 enemy character; the floor covers the whole map.
std::string Map(const std::vector<std::string>& objects) {
    const int height = int(objects.size());
    // The first row sets the width, so there must be at least one row and all must be equally
    // long: layer() reads the same x range from each of them.
    const int width = int(objects[0].size());
    std::ostringstream out;
    out << R"({"type":"map","orientation":"orthogonal","width":)" << width << R"(,"height":)"
        << height << R"(,"tilewidth":16,"tileheight":16,"infinite":false,)"
        << R"("tilesets":[{"firstgid":1,"source":"tiles.tsj"}],"layers":[)";
    // Writes one layer, asking `gidAt` for the tile number of each drawn character. Rows go out in
    // the order drawn, top first, and the comma is left out only before the very first cell.
    auto layer = [&](const char* name, auto gidAt) {
        out << R"({"name":")" << name << R"(","type":"tilelayer","x":0,"y":0,"width":)" << width
            << R"(,"height":)" << height << R"(,"data":[)";
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x)
                out << (row || x ? "," : "") << gidAt(objects[size_t(row)][size_t(x)]);
        out << "]}";
    };
    layer("Floor", [](char) { return 1; });
    out << ",";
    // A 0 stands for no tile. The layer is written all the same, so that the map has all four
    // layers the loader looks for.
    layer("DecoFloor", [](char) { return 0; });
    out << ",";
    // A number here is the tile's id plus the tileset's firstgid of 1: 'E' gives 2, thus id 1,
    // which is "EnemyMarker" in kTileTemplates. Reordering that array means changing these
    // numbers.
    layer("Objects", [](char c) {
        switch (c) {
            case 'E':
                return 2;
            case 'P':
                return 3;
            case 'B':
                return 4;
            default:
                return 0;
        }
    });
    out << ",";
    layer("Attachment", [](char) { return 0; });
    out << "]}";
    return out.str();
}

std::string Tileset() {
    std::ostringstream out;
    out << R"({"type":"tileset","name":"tiles","tilewidth":16,"tileheight":16,"tilecount":4,)"
        << R"("columns":4,"tiles":[)";
    // The ids are the indexes of kTileTemplates, so this 4, the tilecount and the columns above
    // have to follow the array's length.
    for (int id = 0; id < 4; ++id)
        out << (id ? "," : "") << R"({"id":)" << id
            << R"(,"properties":[{"name":"template","type":"string","value":")"
            << kTileTemplates[id] << R"("}]})";
    out << "]}";
    return out.str();
}

class RoomSpawnLayoutTest : public ::testing::Test {
  protected:
    // Registers a template for each name in the tileset, since a tile naming an unknown template
    // makes a room fail to load. The tileset is written once; the map is written anew by each
    // Check().
    RoomSpawnLayoutTest() {
        prefabs.Add(engine::ObjectTemplate("Ground", [](engine::GameObject&) {}));
        prefabs.Add(engine::ObjectTemplate(
            "EnemyMarker", [](engine::GameObject& root) { root.AddComponent<EnemySpawner>(); }));
        prefabs.Add(engine::ObjectTemplate(
            "PlayerMarker", [](engine::GameObject& root) { root.AddComponent<PlayerSpawner>(); }));
        prefabs.Add(engine::ObjectTemplate("BigEnemy", [](engine::GameObject& root) {
            root.AddComponent<FakeFigure>().footprint = {2, 2};
        }));
        std::filesystem::create_directories(temp / "world" / "rooms");
        engine::testing::WriteFileBytes(temp / "world" / "rooms" / "tiles.tsj", Tileset());
    }

    // The errors of checking the drawn room as a room of `kind`; "load failed" when it did
    // not load.
    std::vector<std::string> Check(const std::vector<std::string>& objects, RoomType kind) {
        engine::testing::WriteFileBytes(temp / "world" / "rooms" / "room.tmj", Map(objects));
        DataLoadReport report;
        auto room = RoomTemplate::Load(temp / "world" / "rooms" / "room.tmj", temp.Path(),
                                       "world/rooms/room.tmj", "Room", prefabs, report);
        if (!room) return {"load failed"};
        const bool ok = room->CheckSpawnLayout(kind, "world/rooms/room.tmj", report);
        // `report` was also passed to Load, so a room that loaded with an error in the report
        // would fail here too.
        EXPECT_EQ(ok, report.errors.empty());
        return report.errors;
    }

    engine::testing::TempFolder temp;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    PrefabLibrary prefabs;
};

TEST_F(RoomSpawnLayoutTest, NoMarkerMayLieUnderAManyCellCharacterAndABossRoomHoldsAtMostFour) {
    using Errors = std::vector<std::string>;
    const std::string under =
        "world/rooms/room.tmj: layers.Objects: the spawn point at (2, 2) lies under the 2 x 2 "
        "character drawn at (1, 1)";
    // The drawn character counts as an enemy point. In the boss room that passes, three markers
    // and the 'B' make 4; the failing one has a further marker beside the character and reaches 5.
    const std::string tooMany =
        "world/rooms/room.tmj: layers.Objects: a boss room holds at most 4 enemy spawn points "
        "(its boss's among them), so that the fight always spawns them all; found 5";
    struct Case {
        const char* what;
        std::vector<std::string> objects;
        RoomType kind;
        Errors errors;
    };
    // Rows are drawn from the top but cells count from the bottom. In the first case the 'E' is in
    // row 1 of 4, so y = 4 - 1 - 1 = 2 and its cell is (2, 2); the 'B' in row 2 is at (1, 1) and
    // its footprint grows right and up. The markers of the second case are at (3, 3), (0, 2), (3,
    // 1) and (0, 0), all outside it.
    const Case cases[] = {
        // The 2 x 2 character at (1, 1) covers (1..2, 1..2).
        {"a marker on the character's upper right cell",
         {".....", "..E..", ".B...", "....."},
         RoomType::CombatNoSecret,
         {under}},
        {"markers around the footprint, not under it",
         {"...E.", "E....", ".B.E.", "E...."},
         RoomType::CombatNoSecret,
         {}},
        {"a player marker counts as well",
         {".....", "..P..", ".B...", "....."},
         RoomType::Boss,
         {"world/rooms/room.tmj: layers.Objects: the spawn point at (2, 2) lies under the 2 x 2 "
          "character drawn at (1, 1)"}},
        {"a boss room with its boss and three markers",
         {"E...E", ".....", ".B...", "....E"},
         RoomType::Boss,
         {}},
        {"a boss room with five enemy points",
         {"E...E", ".....", ".B..E", "....E"},
         RoomType::Boss,
         {tooMany}},
        {"five points are fine outside a boss room",
         {"E...E", ".....", ".B..E", "....E"},
         RoomType::CombatWithSecret,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole list is compared, so an extra error fails a case just as a missing one does.
        EXPECT_EQ(Check(c.objects, c.kind), c.errors);
    }
}

// The tile resolver's rule for a character drawn as a tile: a spawn point of its own kind
// in its side's list, and nothing placed on the cell.
using world_testing::TileTest;

TEST_F(TileTest, ACharacterDrawnAsATileIsASpawnPointOfItsOwnKind) {
    prefabs.Add(engine::ObjectTemplate("Boss", [](engine::GameObject& root) {
        auto& figure = root.AddComponent<FakeFigure>();
        figure.kind = int32_t(EnemyType::KingSlime);
    }));
    prefabs.Add(engine::ObjectTemplate("Hero", [](engine::GameObject& root) {
        auto& figure = root.AddComponent<FakeFigure>();
        // The side alone decides the list: this one goes to PlayerSpawnDatas, the boss with the
        // default side to EnemySpawnDatas.
        figure.side = ISpawnPointCharacter::Side::Player;
        figure.kind = int32_t(PlayerType::Archer);
    }));
    // The two characters get different cells, so a mix-up of lists or of x and y would show in the
    // positions below.
    Resolve(prefabs.Find("Boss"), 4, 5);
    Resolve(prefabs.Find("Hero"), 2, 3);
    ASSERT_EQ(controller.EnemySpawnDatas.size(), 1u);
    EXPECT_EQ(controller.EnemySpawnDatas[0].SpawnID, int(EnemyType::KingSlime));
    EXPECT_EQ(controller.EnemySpawnDatas[0].SpawnPos, engine::Vec3(4, 5, 0));
    ASSERT_EQ(controller.PlayerSpawnDatas.size(), 1u);
    EXPECT_EQ(controller.PlayerSpawnDatas[0].SpawnID, int(PlayerType::Archer));
    EXPECT_EQ(controller.PlayerSpawnDatas[0].SpawnPos, engine::Vec3(2, 3, 0));
    EXPECT_FALSE(At(4, 5)->HasMainObject());
    EXPECT_FALSE(At(2, 3)->HasMainObject());
}

}  // namespace
