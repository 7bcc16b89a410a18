/*
 * Checks that a map or tileset that cannot be loaded comes back as an error whose message says
 * what is at fault and where. The malformed-map table takes a fresh ValidMap, spoils one thing in
 * the JSON, serialises it and looks for fragments of the message. The TilesetPathTest fixture
 * works on real files instead, because external tilesets are resolved against the folder of the
 * map: it writes a map that names a given source and loads it. Its tests cover paths that are
 * refused, paths that are accepted and tileset files with bad contents.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/tilemap/tile_map_asset.h"
#include "engine/util/json_record.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// A valid 3 x 2 map: one embedded tileset of two tiles, one "Floor" layer.
Json ValidMap() {
    // Builds a new document on each call, so a case can alter its copy without affecting the next.
    // The tileset covers gids 1 and 2, which the layer data relies on.
    return Json::parse(R"({
        "type":"map","version":"1.8","orientation":"orthogonal","renderorder":"right-down",
        "width":3,"height":2,"tilewidth":16,"tileheight":16,"infinite":false,
        "tilesets":[{"firstgid":1,"name":"inline","tilecount":2,"tiles":[
            {"id":0,"properties":[{"name":"template","type":"string","value":"Floor"}]},
            {"id":1,"properties":[{"name":"hp","type":"int","value":3}]}]}],
        "layers":[{"type":"tilelayer","id":1,"name":"Floor","width":3,"height":2,
                   "x":0,"y":0,"visible":true,"opacity":1,"data":[1,1,1,1,2,1]}]})");
}

// Returns a reference into map, so edits reach the document itself; it holds good while map lives
// and its layers list is not regrown.
Json& FloorLayer(Json& map) {
    return map["layers"][0];
}
// The index is a position in the tiles list, which in ValidMap equals the tile id until a case
// changes it.
Json& InlineTile(Json& map, int index) {
    return map["tilesets"][0]["tiles"][index];
}

struct BadMap {
    const char* label;
    std::function<void(Json&)> spoil;
    // Every one must appear in the message, which also starts with the file's name.
    std::vector<std::string> mentions;
};

TEST(TileMapErrors, MalformedMapsNameTheFileAndTheLayerCellOrField) {
    // Cells in messages follow from the data index: width 3 puts index 4 at editor column 1, row
    // 1, and height 2 turns that row into cell row 2 - 1 - 1 = 0, hence cell (1, 0). Index 0 is
    // cell (0, 1) and index 3 is cell (0, 0). The flipped id 0x80000003 is reported as 3, without
    // its flip bit, and is unknown because the tileset ends at gid 2.
    const std::vector<BadMap> cases = {
        {"missing width", [](Json& m) { m.erase("width"); }, {"width: missing (required)"}},
        {"width not a number",
         [](Json& m) { m["width"] = "3"; },
         {"width: expected integer, got string"}},
        {"zero width", [](Json& m) { m["width"] = 0; }, {"width: is 0, expected 1 to "}},
        {"layers not a list",
         [](Json& m) { m["layers"] = 4; },
         {"layers: expected array, got integer"}},
        {"missing layers", [](Json& m) { m.erase("layers"); }, {"layers: missing (required)"}},
        {"missing orientation",
         [](Json& m) { m.erase("orientation"); },
         {"orientation: missing (required)"}},
        {"isometric map",
         [](Json& m) { m["orientation"] = "isometric"; },
         {"'isometric'", "only 'orthogonal'"}},
        {"a tileset file opened as a map",
         [](Json& m) { m["type"] = "tileset"; },
         {"type:", "expected \"map\""}},
        {"layer without a name",
         [](Json& m) { FloorLayer(m).erase("name"); },
         {"layers[0]", "name: missing (required)"}},
        {"layer without data",
         [](Json& m) { FloorLayer(m).erase("data"); },
         {"layer 'Floor'", "data: missing (required)"}},
        {"short data",
         [](Json& m) { FloorLayer(m)["data"].erase(5); },
         {"layer 'Floor'", "holds 5 tiles, expected 6"}},
        {"layer height not a number",
         [](Json& m) { FloorLayer(m)["height"] = true; },
         {"layer 'Floor'", "height: expected integer, got boolean"}},
        {"unknown gid",
         [](Json& m) { FloorLayer(m)["data"][4] = 99; },
         {"layer 'Floor'", "cell (1, 0) (editor column 1, row 1)", "tile id 99",
          "belongs to no tileset"}},
        {"flipped unknown gid",
         [](Json& m) { FloorLayer(m)["data"][0] = 0x80000003u; },
         {"layer 'Floor'", "cell (0, 1)", "tile id 3 belongs to no tileset"}},
        {"id that is no number",
         [](Json& m) { FloorLayer(m)["data"][2] = "1"; },
         {"layer 'Floor'", "cell (2, 1)", "\"1\" is not a tile id"}},
        {"negative id",
         [](Json& m) { FloorLayer(m)["data"][3] = -1; },
         {"layer 'Floor'", "cell (0, 0)", "-1 is not a tile id"}},
        {"compressed data",
         [](Json& m) {
             FloorLayer(m)["encoding"] = "base64";
             // The message has to name the compression, so the unsupported format is reported
             // rather than a wrong tile count.
             FloorLayer(m)["compression"] = "zlib";
             FloorLayer(m)["data"] = "eJxjZGBgYAAAAA0AAw==";
         },
         {"layer 'Floor'", "compressed tile data ('zlib') is not supported"}},
        {"broken base64",
         [](Json& m) {
             FloorLayer(m)["encoding"] = "base64";
             FloorLayer(m)["data"] = "AAAA*AAA";
         },
         {"layer 'Floor'", "data: is not valid base64"}},
        {"base64 of the wrong length",
         [](Json& m) {
             FloorLayer(m)["encoding"] = "base64";
             // Twelve characters with one pad are 8 bytes, two 32-bit ids where 3 * 2 = 6 are
             // needed.
             FloorLayer(m)["data"] = "AQAAAAEAAAA=";
         },
         {"layer 'Floor'", "holds 2 tiles, expected 6"}},
        {"unknown encoding",
         [](Json& m) { FloorLayer(m)["encoding"] = "xml"; },
         {"layer 'Floor'", "encoding: is 'xml'"}},
        {"two layers of one name",
         [](Json& m) { m["layers"].push_back(FloorLayer(m)); },
         {"layer 'Floor'", "names must be unique"}},
        {"chunk outside its layer",
         [](Json& m) {
             Json& floor = FloorLayer(m);
             // The data goes so that chunks alone describe the layer. The chunk spans columns 2
             // and 3, but a layer 3 wide ends at column 2.
             floor.erase("data");
             floor["chunks"] = Json::parse(R"([{"x":2,"y":0,"width":2,"height":2,
                                                "data":[1,1,1,1]}])");
         },
         {"layer 'Floor': chunks[0]", "lies outside the layer's area"}},
        {"tileset without firstgid",
         [](Json& m) { m["tilesets"][0].erase("firstgid"); },
         {"tilesets[0]", "firstgid: missing (required)"}},
        {"tileset without tilecount",
         [](Json& m) { m["tilesets"][0].erase("tilecount"); },
         {"tileset 'inline'", "tilecount: missing (required)"}},
        {"template that is not a string",
         [](Json& m) {
             // Here the declared kind is wrong, so the whole property is replaced; the next case
             // keeps the string kind and spoils the value, which gives a different message.
             InlineTile(m, 0)["properties"][0] =
                 Json::parse(R"({"name":"template","type":"int","value":4})");
         },
         {"tileset 'inline': tile 0", "property 'template': expected string", "got int"}},
        {"template holding a number as a string property",
         [](Json& m) { InlineTile(m, 0)["properties"][0]["value"] = 4; },
         {"tileset 'inline': tile 0", "property 'template'", "value:"}},
        {"int property holding text",
         [](Json& m) { InlineTile(m, 1)["properties"][0]["value"] = "three"; },
         {"tileset 'inline': tile 1", "property 'hp': value: expected integer, got string"}},
        {"property of an unknown kind",
         [](Json& m) { InlineTile(m, 1)["properties"][0]["type"] = "vector"; },
         {"tile 1", "property 'hp'", "'vector'"}},
        {"tile listed twice",
         [](Json& m) { InlineTile(m, 1)["id"] = 0; },
         {"tileset 'inline': tile 0", "listed twice"}},
        {"missing external tileset",
         [](Json& m) { m["tilesets"][0] = Json::parse(R"({"firstgid":1,"source":"gone.tsj"})"); },
         {"tileset 'gone.tsj'", "cannot open"}},
    };
    for (const BadMap& bad : cases) {
        Json map = ValidMap();
        bad.spoil(map);
        // The text is passed in directly; the path serves as the name that must open the message.
        Result<TileMapAsset> loaded = TileMapAsset::Parse(map.dump(), "rooms/bad_room.tmj");
        ASSERT_FALSE(loaded) << bad.label;
        const std::string& message = loaded.error().message;
        EXPECT_TRUE(message.starts_with("rooms/bad_room.tmj: ")) << bad.label << ": " << message;
        for (const std::string& mention : bad.mentions)
            EXPECT_NE(message.find(mention), std::string::npos)
                << bad.label << ": '" << mention << "' not in: " << message;
    }
}

TEST(TileMapErrors, TextThatIsNotAMapIsAnErrorNotAThrow) {
    // The third and the last text are valid JSON but not objects; the others do not parse, the
    // fourth because of its trailing comma.
    for (const char* text : {"", "{", "[1, 2]", "{\"width\": 3,}", "null"}) {
        Result<TileMapAsset> loaded = TileMapAsset::Parse(text, "junk.tmj");
        ASSERT_FALSE(loaded) << text;
        EXPECT_TRUE(loaded.error().message.starts_with("junk.tmj: ")) << loaded.error().message;
    }
    // Load can also fail on a file that is not there, which callers can tell apart through
    // IsNotFound.
    Result<TileMapAsset> missing = TileMapAsset::Load("/nonexistent/room.tmj");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().IsNotFound());
}

// A content folder: maps/room.tmj, maps/tilesets/ok.tsj, and secret.tsj beside maps/.
class TilesetPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Made());
        std::filesystem::create_directories(folder / "maps" / "tilesets");
        // Both files hold the same valid tileset, so whether one loads depends on where it lies
        // and not on its contents.
        const std::string tileset = R"({"type":"tileset","name":"walls","tilecount":1})";
        testing::WriteFileBytes(folder / "maps" / "tilesets" / "ok.tsj", tileset);
        testing::WriteFileBytes(folder / "secret.tsj", tileset);
    }

    // Rewrites room.tmj to take its one tileset from source, then loads it from disk. Without a
    // root, the map's own folder is the limit for tileset paths; a given root replaces it.
    Result<TileMapAsset> LoadWithSource(const std::string& source,
                                        const std::filesystem::path& root = {}) {
        Json map = ValidMap();
        map["tilesets"][0] = Json{{"firstgid", 1}, {"source", source}};
        // The valid tilesets of this fixture hold one tile, so the 2 in ValidMap's data would
        // belong to no tileset and fail a load that should succeed.
        FloorLayer(map)["data"] = Json::array({1, 1, 1, 1, 1, 1});
        std::filesystem::path file = folder / "maps" / "room.tmj";
        testing::WriteFileBytes(file, map.dump());
        return TileMapAsset::Load(file, root);
    }

    testing::TempFolder folder;
};

TEST_F(TilesetPathTest, TilesetsOutsideTheMapsFolderAreRefused) {
    const std::string secret = (folder / "secret.tsj").string();
    // The link lies inside maps/ but leads out of it. Its name shows nothing of that, so the
    // refusal has to come from looking at the file system.
    ASSERT_EQ(symlink(secret.c_str(), (folder / "maps" / "link.tsj").c_str()), 0);
    struct Case {
        std::string source;
        std::string mention;
    };
    // Backslashes and drive letters are judged as well, although neither has a special meaning in
    // a POSIX path. The second path goes down into tilesets and then up two levels, which ends
    // outside maps/.
    const std::vector<Case> refused = {
        {"../secret.tsj", "leaves the folder"},
        {"tilesets/../../secret.tsj", "leaves the folder"},
        {"..\\secret.tsj", "leaves the folder"},
        {secret, "absolute path"},
        {"C:/games/secret.tsj", "absolute path"},
        {"link.tsj", "symbolic link"},
        {"", "empty path"},
    };
    for (const Case& c : refused) {
        Result<TileMapAsset> loaded = LoadWithSource(c.source);
        ASSERT_FALSE(loaded) << c.source;
        const std::string& message = loaded.error().message;
        // The message must name both the map and the source as written, besides the reason.
        EXPECT_NE(message.find("room.tmj: external tileset '" + c.source + "'"), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.mention), std::string::npos) << message;
    }
}

TEST_F(TilesetPathTest, TilesetsInsideTheContentFolderLoad) {
    Result<TileMapAsset> below = LoadWithSource("tilesets/ok.tsj");
    ASSERT_TRUE(below) << below.error().message;
    EXPECT_EQ(below.value().tilesets()[0]->name(), "walls");
    // A detour that comes back inside is fine.
    Result<TileMapAsset> detour = LoadWithSource("tilesets/../tilesets/ok.tsj");
    ASSERT_TRUE(detour) << detour.error().message;
    // A wider content root lets a map share tilesets kept beside its folder.
    Result<TileMapAsset> shared = LoadWithSource("../secret.tsj", folder.Path());
    // The same source without a root is refused in the test above.
    ASSERT_TRUE(shared) << shared.error().message;
    EXPECT_EQ(shared.value().FindLayer("Floor")->tileCount(), 6u);
}

TEST_F(TilesetPathTest, BadTilesetFilesNameTheTilesetFile) {
    // These files lie inside the allowed folder, so the path is accepted and the contents are what
    // fails: an XML tileset, a JSON file of type map, and a template of kind bool.
    testing::WriteFileBytes(folder / "maps" / "tilesets" / "old.tsx",
                            "<?xml version=\"1.0\"?>\n<tileset name=\"old\"/>");
    testing::WriteFileBytes(folder / "maps" / "tilesets" / "map.tsj",
                            R"({"type":"map","name":"x","tilecount":1})");
    testing::WriteFileBytes(folder / "maps" / "tilesets" / "bad.tsj",
                            R"({"type":"tileset","name":"bad","tilecount":1,
                                "tiles":[{"id":0,"properties":[
                                    {"name":"template","type":"bool","value":true}]}]})");
    struct Case {
        std::string source;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {"tilesets/old.tsx", {"old.tsx: is an XML tileset"}},
        {"tilesets/map.tsj", {"map.tsj: type:"}},
        {"tilesets/bad.tsj",
         {"bad.tsj: tileset 'bad': tile 0", "property 'template': expected string"}},
    };
    for (const Case& c : cases) {
        Result<TileMapAsset> loaded = LoadWithSource(c.source);
        ASSERT_FALSE(loaded) << c.source;
        for (const std::string& mention : c.mentions)
            EXPECT_NE(loaded.error().message.find(mention), std::string::npos)
                << loaded.error().message;
    }
}

}  // namespace
}  // namespace engine
