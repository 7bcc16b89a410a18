/*
 * Checks that a template counted as plain ground is kept as an entry in the room's RoomGround
 * instead of becoming a scene object, and that GroundDrawSystem draws those entries below the
 * sprites. The tests place tiles through the fixture's Resolve, then compare the RoomGround list,
 * the cells' gridTile pointers and the controller's gridTiles. The last test runs whole frames and
 * reads the recorded draw commands. Theme data has to be set before StartData, which prepares the
 * lookups that the theme's pick goes through.
 */
#include "world/tiles/room_ground.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/world/tiles/tile_test_fixture.h"
#include "world/tiles/ground_draw_system.h"
#include "world/tiles/plain_ground.h"

using namespace world_testing;

namespace {

using Kind = engine::DrawCommand::Kind;

class RoomGroundTest : public TileTest {
  protected:
    RoomGroundTest() {
        factory().Register<TestTile>("TestTile");
        stone = WithComponents("Stone", R"({"type": "Floor"},
            {"type": "SpriteRenderer", "sprite": "Stone", "color": "#ff0000"})");
    }
    engine::ComponentFactory& factory() { return prefabs.factory(); }

    // Live scene objects (the template probe's hidden samples are inactive) carrying T.
    template <class T>
    size_t SceneObjectsWith() {
        return runtime.FindObjectsByType<T>(engine::FindInactive::Exclude).size();
    }

    const engine::ObjectTemplate* stone = nullptr;
};

TEST_F(RoomGroundTest, PlainGroundJoinsItsCellWithoutASceneObject) {
    auto& themes = *(data.TileThemeDB = std::make_shared<TileThemeDatabase>());
    themes.chapterThemes.resize(1);
    themes.chapterThemes[0].chapters = ChapterTypeWithFlag::Prison;
    themes.chapterThemes[0].prefabSets = {{"Floor", {stone}}};
    StartData();
    const auto* themedFloor =
        WithComponents("ThemedFloor", R"({"type": "ChapterTileSpawner", "objectType": "Floor"})");
    size_t objectsBefore = controller.gameObject().children().size();

    Resolve(stone, 1, 1);        // a fixed tile
    Resolve(themedFloor, 2, 1);  // the theme's pick, which would come from the pools
    Resolve(stone, 2, 1);        // a second ground on one cell: drawn, not registered

    EXPECT_EQ(SceneObjectsWith<Floor>(), 0u);
    EXPECT_EQ(controller.gameObject().children().size(), objectsBefore);
    // A pool parent for the stone would mean that the theme's pick had gone through the pools.
    EXPECT_EQ(pools.PoolParentOf(stone), nullptr);
    RoomGround* ground = controller.GetComponent<RoomGround>();
    ASSERT_NE(ground, nullptr);
    // Each of the three Resolve calls adds a floor, but the second one on (2, 1) finds the cell
    // taken, so the controller lists 2 tiles against the ground's 3.
    ASSERT_EQ(ground->size(), 3u);
    ASSERT_EQ(controller.gridTiles().size(), 2u);
    // The cells point at floors held inside the RoomGround, so a floor must keep its address as
    // more are added: cell (1, 1) still holds floor 0 after two later ones.
    EXPECT_EQ(At(1, 1)->gridTile(), &ground->floorAt(0));
    EXPECT_EQ(At(2, 1)->gridTile(), &ground->floorAt(1));
    EXPECT_EQ(controller.gridTiles()[1], &ground->floorAt(1));
    EXPECT_EQ(ground->floorAt(1).vector3Pos(), engine::Vec3(2, 1, 0));
    EXPECT_EQ(controller.GetWalkableGridTiles().size(), 2u);

    controller.CleanupGridRefs();
    EXPECT_EQ(At(1, 1)->gridTile(), nullptr);
}

// Each case after the first breaks one condition: another tile type, an extra component, a second
// sprite, a child, an inactive root, or no Floor at all.
TEST_F(RoomGroundTest, OnlyAFloorWithAtMostASpriteAndNoChildrenIsPlainGround) {
    struct Case {
        const char* json;
        bool plain;
    };
    const Case cases[] = {
        {R"({"name": "Bare", "components": [{"type": "Floor"}]})", true},
        {R"({"name": "Kind", "components": [{"type": "TestTile"}]})", false},
        {R"({"name": "Busy", "components": [{"type": "Floor"}, {"type": "Pot"}]})", false},
        {R"({"name": "Two", "components": [{"type": "Floor"}, {"type": "SpriteRenderer"},
            {"type": "SpriteRenderer"}]})",
         false},
        {R"({"name": "Parent", "components": [{"type": "Floor"}],
            "children": [{"name": "Glow"}]})",
         false},
        {R"({"name": "Off", "active": false, "components": [{"type": "Floor"}]})", false},
        {R"({"name": "Lamp", "components": [{"type": "SpriteRenderer"}]})", false},
    };
    // The cases take x = 0 to 6 on row 3, so none meets a cell that an earlier one filled.
    int x = 0;
    for (const Case& c : cases) {
        const auto* prefab = Template(c.json);
        EXPECT_EQ(PlainGroundCatalog::Current().Find(prefab) != nullptr, c.plain) << c.json;
        Resolve(prefab, x++, 3);
    }
    // Kind, Busy, Two and Parent make up the 4; the search is by GridTile, so TestTile counts as
    // well as Floor.
    EXPECT_EQ(SceneObjectsWith<GridTile>(), 4u);  // all but the bare one, the off one, the lamp
}

TEST_F(RoomGroundTest, GroundIsDrawnUnderEverySpriteAndOnlyInTheCameraView) {
    store->Initialize(GridArray(40, 40));
    engine::SpriteLooks looks;
    looks.Set("Stone", engine::SpriteLook{});
    looks.Set("Box", engine::SpriteLook{});
    auto& sprites = runtime.Service<engine::SpriteDrawSystem>();
    sprites.SetLooks(std::move(looks));
    auto& cameraObject = runtime.CreateGameObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(2);  // 4 x 7.1 cells on the 1280 x 720 screen
    // From the middle of the grid the view spans about x 16.4 to 23.6 and y 18 to 22, so the
    // grid's border does not cut the counts below.
    cameraObject.transform().SetPosition({20, 20, 0});
    auto& box = runtime.CreateGameObject("Box").AddComponent<engine::SpriteRenderer>("Box");
    // An order this low would put the box under the ground if both were sorted together.
    box.SetSortingOrder(-100000);
    box.transform().SetPosition({20, 20, 0});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            Resolve(stone, x, y);

    runtime.RunFrame();
    const auto& commands = platform.Recording()->Commands();
    size_t drawn = GroundDrawSystem::Current().lastFrameDrawn();
    // The cells whose centre is in view, and not more than a cell's margin around them.
    EXPECT_GE(drawn, 7u * 5u);
    EXPECT_LE(drawn, 11u * 7u);
    std::vector<engine::Color> fills;
    for (const engine::DrawCommand& c : commands)
        if (c.kind == Kind::FillRect) fills.push_back(c.color);
    // The one rectangle more than the ground's is the box.
    ASSERT_EQ(fills.size(), drawn + 1);
    EXPECT_EQ(fills.front(), engine::Color(1, 0, 0, 1));  // the template's tint
    EXPECT_EQ(fills.back(), engine::Color::White());      // the sprite, over all the ground

    // The ground follows its room's active state, and the count is per frame, so it falls back to
    // 0.
    controller.gameObject().SetActive(false);
    runtime.RunFrame();
    EXPECT_EQ(GroundDrawSystem::Current().lastFrameDrawn(), 0u);
}

}  // namespace
