/*
 * Loads one fixture map and checks the two ways a Tilemap gets its layer: in bulk, through child
 * objects made by AddTileLayerObjects, or by hand, with a map and a layer name. The asset is
 * shared through a pointer to const, while visibility is switched on the component, so the first
 * test compares both sides after a switch.
 */
#include "engine/tilemap/tilemap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

std::shared_ptr<const TileMapAsset> LoadRoom() {
    // Load reports failure in the Result, which is turned into a null pointer here; callers stop
    // on it with ASSERT_TRUE before they use the map.
    Result<TileMapAsset> loaded =
        TileMapAsset::Load(std::string(TESSERA_FIXTURES_DIR) + "/tilemap/room_basic.tmj");
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The streamed
    // message is evaluated on failure alone, so error() is not read after a good load.
    EXPECT_TRUE(loaded) << loaded.error().message;
    if (!loaded) return nullptr;
    return std::make_shared<const TileMapAsset>(std::move(loaded).value());
}

TEST(Tilemap, EachLayerBecomesAChildNamedAfterItWhoseDrawingCanBeSwitched) {
    NullPlatform platform;
    Runtime runtime(platform);
    auto map = LoadRoom();
    ASSERT_TRUE(map);
    GameObject& room = runtime.CreateGameObject("room");
    std::vector<Tilemap*> added = AddTileLayerObjects(room, map);
    ASSERT_EQ(added.size(), 4u);

    GameObject* floorObject = room.FindChild("Floor");
    ASSERT_NE(floorObject, nullptr);
    Tilemap* floor = floorObject->GetComponent<Tilemap>();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->layer(), map->FindLayer("Floor"));
    EXPECT_EQ(floor->cellBounds(), (CellBounds{{0, 0}, {6, 4}}));
    ASSERT_NE(floor->GetTile({0, 0}), nullptr);
    EXPECT_EQ(floor->GetTile({0, 0})->templateName(), "Floor");

    // Drawing starts as saved: the decoration layer was hidden in the editor.
    Tilemap* deco = room.FindChild("DecoFloor")->GetComponent<Tilemap>();
    EXPECT_FALSE(deco->layerVisible());
    EXPECT_TRUE(floor->layerVisible());
    for (Tilemap* layer : added)
        layer->SetLayerVisible(false);
    EXPECT_FALSE(floor->layerVisible());
    // The asset itself is shared and stays as loaded.
    EXPECT_TRUE(map->FindLayer("Floor")->visible());
    runtime.RunFrame();
}

TEST(Tilemap, AMissingLayerAnswersEmpty) {
    NullPlatform platform;
    Runtime runtime(platform);
    auto map = LoadRoom();
    ASSERT_TRUE(map);
    GameObject& object = runtime.CreateGameObject("Ceiling");
    Tilemap& ceiling = object.AddComponent<Tilemap>(map, "Ceiling");
    EXPECT_EQ(ceiling.layer(), nullptr);
    EXPECT_EQ(ceiling.GetTile({0, 0}), nullptr);
    EXPECT_TRUE(ceiling.cellBounds().empty());
    EXPECT_FALSE(ceiling.layerVisible());
    // "Floor" does exist in the fixture, so the empty answer here comes from the null map and not
    // from the name.
    Tilemap& none = object.AddComponent<Tilemap>(nullptr, "Floor");
    EXPECT_EQ(none.GetTile({0, 0}), nullptr);
}

}  // namespace
}  // namespace engine
