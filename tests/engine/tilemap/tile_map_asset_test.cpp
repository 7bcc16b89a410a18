/*
 * Checks what a loaded tile map answers about its layers, tiles, properties and bounds. The
 * fixture tests read one map file from disk, which has an embedded and an external tileset; the
 * others build small maps as text with SmallMap and pass them to TileMapAsset::Parse. Map data
 * counts rows downward from the top while cells count upward from the bottom, so a cell row is
 * height - 1 - editor row. A tile id of 0 is an empty cell and reads as a null tile.
 */
#include "engine/tilemap/tile_map_asset.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/json_record.h"

namespace engine {
namespace {

const std::string kRoom = std::string(TESSERA_FIXTURES_DIR) + "/tilemap/room_basic.tmj";

class RoomFixture : public ::testing::Test {
  protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use map
    // without a null check.
    void SetUp() override {
        Result<TileMapAsset> loaded = TileMapAsset::Load(kRoom);
        ASSERT_TRUE(loaded) << loaded.error().message;
        map = std::make_unique<TileMapAsset>(std::move(loaded).value());
    }

    const TileLayer& Layer(const char* name) const {
        const TileLayer* layer = map->FindLayer(name);
        EXPECT_NE(layer, nullptr) << name;
        return *layer;
    }
    // Keeps two cases apart: a cell without a tile gives (empty), a tile without a template gives
    // an empty string.
    std::string TemplateAt(const char* layer, int x, int y) const {
        const Tile* tile = Layer(layer).GetTile(x, y);
        return tile ? tile->templateName() : "(empty)";
    }

    std::unique_ptr<TileMapAsset> map;
};

TEST_F(RoomFixture, FourNamedLayersAnswerPerCellWithRowsCountedUpward) {
    ASSERT_EQ(map->layers().size(), 4u);
    EXPECT_EQ(map->layers()[0].name(), "Floor");
    EXPECT_EQ(map->layers()[3].name(), "Attachment");
    EXPECT_EQ(map->FindLayer("Ceiling"), nullptr);
    EXPECT_EQ(map->width(), 6);
    EXPECT_EQ(map->height(), 5);
    EXPECT_EQ(map->tileWidth(), 16);

    // The editor's bottom row is cell row 0 and its top row is cell row 4.
    EXPECT_EQ(TemplateAt("Objects", 1, 0), "PlayerSpawn");
    EXPECT_EQ(TemplateAt("Objects", 4, 1), "EnemySpawn");
    EXPECT_EQ(TemplateAt("Objects", 2, 2), "Pot");
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(TemplateAt("Objects", x, 3), "WallHorA") << x;
        EXPECT_EQ(TemplateAt("Floor", x, 4), "(empty)") << x;
        EXPECT_EQ(TemplateAt("Floor", x, 0), "Floor") << x;
    }
    EXPECT_EQ(TemplateAt("Attachment", 2, 3), "Torch");
    EXPECT_EQ(TemplateAt("Attachment", 2, 1), "(empty)");

    // The hole in the floor, and cells off the layer.
    EXPECT_EQ(TemplateAt("Floor", 3, 2), "(empty)");
    EXPECT_EQ(TemplateAt("Floor", 2, 2), "Floor");
    EXPECT_EQ(Layer("Floor").GetTile(6, 0), nullptr);
    EXPECT_EQ(Layer("Floor").GetTile(-1, 0), nullptr);
    EXPECT_EQ(Layer("Floor").GetTile(0, 5), nullptr);
    EXPECT_EQ(Layer("Floor").GetTile(0, -1), nullptr);

    // The map is 5 rows high: editor row 4 is cell row 5 - 1 - 4 = 0, and cell row 3 is editor row
    // 5 - 1 - 3 = 1.
    EXPECT_EQ(map->CellAt(1, 4), (Int2{1, 0}));
    EXPECT_EQ(map->EditorPosition({2, 3}), (Int2{2, 1}));
}

TEST_F(RoomFixture, LayerAndTilePropertiesReadByNameAndKind) {
    EXPECT_TRUE(Layer("Floor").visible());
    EXPECT_FALSE(Layer("DecoFloor").visible());
    EXPECT_FLOAT_EQ(Layer("DecoFloor").opacity(), 0.5f);
    EXPECT_EQ(Layer("Objects").properties().GetString("note"), "walls along the top");
    EXPECT_EQ(map->properties().GetString("roomType"), "Combat");

    const CustomProperties& pot = Layer("Objects").GetTile(2, 2)->properties();
    EXPECT_EQ(pot.GetInt("hp"), 3);
    EXPECT_EQ(pot.GetFloat("dropChance"), 0.25);
    EXPECT_EQ(pot.GetFloat("hp"), 3.0);  // an int serves where a float is asked
    EXPECT_EQ(pot.GetBool("breakable"), true);
    EXPECT_EQ(pot.GetString("template"), "Pot");
    // Another kind, or no such property: nothing.
    EXPECT_EQ(pot.GetInt("dropChance"), std::nullopt);
    EXPECT_EQ(pot.GetString("hp"), std::nullopt);
    EXPECT_EQ(pot.GetBool("missing"), std::nullopt);

    EXPECT_EQ(Layer("Attachment").GetTile(2, 3)->properties().GetString("spawnOffset"), "Down");
}

TEST_F(RoomFixture, EmbeddedAndExternalTilesetsResolveIdsAndFlipsAreMasked) {
    ASSERT_EQ(map->tilesets().size(), 2u);
    const Tileset& markers = *map->tilesets()[0];
    const Tileset& dungeon = *map->tilesets()[1];
    EXPECT_EQ(markers.name(), "markers");
    EXPECT_TRUE(markers.source().empty());
    EXPECT_EQ(dungeon.name(), "dungeon");
    EXPECT_EQ(dungeon.firstGid(), 4u);
    EXPECT_EQ(dungeon.source().filename(), "dungeon.tsj");

    const Tile* spawn = Layer("Objects").GetTile(1, 0);  // gid 1
    EXPECT_EQ(&spawn->tileset(), &markers);
    EXPECT_EQ(spawn->localId(), 0u);
    // The local id is the gid less the tileset's firstGid: 5 - 4 = 1 here. Tilesets are compared
    // by address, since a tile refers to the map's own Tileset object.
    const Tile* wall = Layer("Objects").GetTile(0, 3);  // gid 5
    EXPECT_EQ(&wall->tileset(), &dungeon);
    EXPECT_EQ(wall->localId(), 1u);
    EXPECT_EQ(wall->gid(), 5u);
    EXPECT_EQ(wall->flip(), TileFlip::None);

    // gid 7 saved with the horizontal bit, and with the vertical and diagonal bits.
    const Tile* mirrored = Layer("DecoFloor").GetTile(1, 1);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(&mirrored->tileset(), &dungeon);
    EXPECT_EQ(mirrored->localId(), 3u);
    EXPECT_EQ(mirrored->flip(), TileFlip::Horizontal);
    const Tile* turned = Layer("DecoFloor").GetTile(4, 3);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->localId(), 3u);
    EXPECT_EQ(turned->flip(), TileFlip::Vertical | TileFlip::Diagonal);
    // A tile without custom data still resolves, with no template.
    EXPECT_EQ(turned->templateName(), "");
    EXPECT_TRUE(turned->properties().empty());

    // The top four bits are the flip flags and the low 28 the gid, so 0xF0000007 gives 7 with all
    // four flags set.
    SplitGid all = SplitRawGid(0xF0000007u);
    EXPECT_EQ(all.gid, 7u);
    EXPECT_EQ(all.flip,
              TileFlip::Horizontal | TileFlip::Vertical | TileFlip::Diagonal | TileFlip::Rotate120);
}

TEST_F(RoomFixture, BoundsCoverNonEmptyTilesAndTheDeclaredArea) {
    // The floor leaves the editor's top row empty: it starts at (0, 0), four rows high.
    EXPECT_EQ(Layer("Floor").cellBounds(), (CellBounds{{0, 0}, {6, 4}}));
    EXPECT_EQ(Layer("Floor").declaredBounds(), (CellBounds{{0, 0}, {6, 5}}));
    // Six columns by four rows, less the one hole at (3, 2), make 23.
    EXPECT_EQ(Layer("Floor").tileCount(), 23u);
    // The second pair is a size, not a corner: tiles at (1, 1) and (4, 3) span 4 columns and 3
    // rows.
    EXPECT_EQ(Layer("DecoFloor").cellBounds(), (CellBounds{{1, 1}, {4, 3}}));
    EXPECT_EQ(Layer("Attachment").cellBounds(), (CellBounds{{2, 3}, {1, 1}}));
    // The end is exclusive: (2, 3) + (1, 1) = (3, 4).
    EXPECT_EQ(Layer("Attachment").cellBounds().end(), (Int2{3, 4}));
}

// A 3 x 2 map whose only layer is given by `layer`, with one two-tile tileset.
std::string SmallMap(const std::string& layer, bool infinite = false) {
    // The layer text goes into the list as it is, so a caller may pass several layers joined by
    // commas. Gid 1 has no template; gid 2, local id 1, is the Wall.
    return R"({"type":"map","orientation":"orthogonal","width":3,"height":2,
               "tilewidth":16,"tileheight":16,"infinite":)" +
           std::string(infinite ? "true" : "false") + R"(,
               "tilesets":[{"firstgid":1,"name":"inline","tilecount":2,
                            "tiles":[{"id":1,"properties":[
                                {"name":"template","type":"string","value":"Wall"}]}]}],
               "layers":[)" +
           layer + "]}";
}

TEST(TileMapAsset, Base64LayerDataReadsLikeTheIdArray) {
    // Ids 0 1 2 / 2 0 0x80000001, as little-endian 32-bit words.
    std::string csv = SmallMap(R"({"type":"tilelayer","name":"Floor","width":3,"height":2,
                                   "data":[0,1,2,2,0,2147483649]})");
    std::string base64 = SmallMap(R"({"type":"tilelayer","name":"Floor","width":3,"height":2,
        "encoding":"base64","compression":"","data":"AAAAAAEAAAACAAAAAgAAAAAAAAABAACA"})");
    Result<TileMapAsset> a = TileMapAsset::Parse(csv, "csv.tmj");
    Result<TileMapAsset> b = TileMapAsset::Parse(base64, "base64.tmj");
    ASSERT_TRUE(a) << a.error().message;
    ASSERT_TRUE(b) << b.error().message;
    const TileLayer& left = *a.value().FindLayer("Floor");
    const TileLayer& right = *b.value().FindLayer("Floor");
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Tile* l = left.GetTile(x, y);
            const Tile* r = right.GetTile(x, y);
            // Both sides must agree on emptiness before either is dereferenced; the assertion ends
            // the test otherwise.
            ASSERT_EQ(l == nullptr, r == nullptr) << x << "," << y;
            if (!l) continue;
            EXPECT_EQ(l->gid(), r->gid());
            EXPECT_EQ(l->flip(), r->flip());
        }
    }
    // The flipped id is the last entry, in editor row 1, so it is cell (2, 0). The first and third
    // entries, in editor row 0, are cells (0, 1) and (2, 1).
    EXPECT_EQ(right.GetTile(2, 0)->flip(), TileFlip::Horizontal);
    EXPECT_EQ(right.GetTile(2, 1)->templateName(), "Wall");
    EXPECT_EQ(right.GetTile(0, 1), nullptr);
}

TEST(TileMapAsset, InfiniteMapChunksLandOnTheirCellsEvenLeftOfAndAboveTheOrigin) {
    // Map height 2: editor row r is cell row 1 - r, so row -2 is cell row 3.
    std::string text = SmallMap(R"({"type":"tilelayer","name":"Floor",
        "startx":-2,"starty":-2,"width":4,"height":4,
        "chunks":[{"x":-2,"y":-2,"width":2,"height":2,"data":[2,0,0,0]},
                  {"x":0,"y":0,"width":2,"height":2,"data":[0,0,0,1]}]})",
                                true);
    Result<TileMapAsset> loaded = TileMapAsset::Parse(text, "endless.tmj");
    ASSERT_TRUE(loaded) << loaded.error().message;
    const TileLayer& floor = *loaded.value().FindLayer("Floor");
    EXPECT_TRUE(loaded.value().infinite());
    // The first chunk's 2 sits at editor (-2, -2), cell row 1 + 2 = 3. The second chunk's 1 is its
    // fourth entry, editor (1, 1), so cell row 0.
    ASSERT_NE(floor.GetTile(-2, 3), nullptr);
    EXPECT_EQ(floor.GetTile(-2, 3)->templateName(), "Wall");
    ASSERT_NE(floor.GetTile(1, 0), nullptr);
    EXPECT_EQ(floor.GetTile(1, 0)->localId(), 0u);
    EXPECT_EQ(floor.tileCount(), 2u);
    EXPECT_EQ(floor.cellBounds(), (CellBounds{{-2, 0}, {4, 4}}));
    // Editor rows -2 to 1 become cell rows 3 to 0, so the area begins at row 0 although starty is
    // -2.
    EXPECT_EQ(floor.declaredBounds(), (CellBounds{{-2, 0}, {4, 4}}));
}

TEST(TileMapAsset, LayersInsideGroupsAreFoundAndInheritTheGroupsVisibility) {
    std::string text = SmallMap(R"({"type":"group","name":"room","visible":false,"opacity":0.5,
        "layers":[{"type":"tilelayer","name":"Floor","width":3,"height":2,"opacity":0.5,
                   "data":[1,1,1,1,1,1]},
                  {"type":"objectgroup","name":"notes","objects":[]}]},
        {"type":"tilelayer","name":"Objects","width":3,"height":2,"data":[0,0,0,0,0,0]})");
    Result<TileMapAsset> loaded = TileMapAsset::Parse(text, "grouped.tmj");
    ASSERT_TRUE(loaded) << loaded.error().message;
    // The object group is left out and the group itself does not count, so two tile layers remain.
    ASSERT_EQ(loaded.value().layers().size(), 2u);
    const TileLayer* floor = loaded.value().FindLayer("Floor");
    ASSERT_NE(floor, nullptr);
    // The Floor entry states no visibility itself; false comes from the group. Opacities multiply,
    // 0.5 * 0.5 = 0.25.
    EXPECT_FALSE(floor->visible());
    EXPECT_FLOAT_EQ(floor->opacity(), 0.25f);
    const TileLayer* objects = loaded.value().FindLayer("Objects");
    ASSERT_NE(objects, nullptr);
    EXPECT_TRUE(objects->visible());
    // Six zeros are no tiles, so the bounds equal a default CellBounds.
    EXPECT_TRUE(objects->cellBounds().empty());
    EXPECT_EQ(objects->cellBounds(), CellBounds{});
    EXPECT_EQ(objects->tileCount(), 0u);
}

}  // namespace
}  // namespace engine
