#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sorting_layers.h"
#include "engine/render/text_renderer.h"
#include "engine/util/log.h"
#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

using Kind = DrawCommand::Kind;

class SpriteDrawOrderTest : public testing::RenderTest {
  protected:
    // Tints are distinct greys, so the fill colour's red channel names the sprite.
    static Color Tint(int id) { return {float(id) / 16, 0.5f, 0.5f, 1}; }
    static int IdOf(const DrawCommand& c) { return int(c.color.r * 16 + 0.5f); }

    std::vector<int> DrawnIds() {
        std::vector<int> ids;
        for (const DrawCommand& c : Fills())
            ids.push_back(IdOf(c));
        return ids;
    }
};

TEST_F(SpriteDrawOrderTest, LayerOrderThenSortingOrderThenCreationOrder) {
    int back = SortingLayers::Define("test.order.Back", -10);
    int front = SortingLayers::Define("test.order.Front", 10);
    struct Case {
        int id;
        int layer;
        int order;
    };
    // Created in id order; expected back to front below.
    const std::vector<Case> cases = {
        {1, front, -50},                       // front layer beats any order on Default
        {2, SortingLayers::kDefaultId, 9995},  // the player on row 0
        {3, SortingLayers::kDefaultId, 9961},  // a cover on row 3 draws behind it
        {4, back, 100000},
        {5, SortingLayers::kDefaultId, 9995},  // tie with 2: created later, drawn later
        {6, front, -50},                       // tie with 1
        {7, SortingLayers::kDefaultId, -3},
    };
    for (const Case& c : cases) {
        auto& sprite = AddSprite(Tint(c.id), {}, c.order);
        sprite.SetSortingLayerId(c.layer);
    }
    EXPECT_EQ(DrawnIds(), (std::vector<int>{4, 7, 3, 2, 5, 1, 6}));
}

TEST_F(SpriteDrawOrderTest, ChangesApplyOnTheNextFrameAndReRegisteringKeepsCreationOrder) {
    auto& a = AddSprite(Tint(1));
    auto& b = AddSprite(Tint(2));
    auto& c = AddSprite(Tint(3));
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3}));

    // Disabling and enabling again must not move a renderer behind later ones.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3}));

    a.SetSortingOrder(5);
    c.SetSortingOrder(-1);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{3, 2, 1}));

    runtime_.Destroy(b.gameObject());
    EXPECT_EQ(DrawnIds(), (std::vector<int>{3, 1}));
}

TEST_F(SpriteDrawOrderTest, WorldTextSortsAmongSprites) {
    AddSprite(Tint(1), {}, 0);
    AddSprite(Tint(2), {}, 20);
    GameObject& label = runtime_.CreateGameObject("label");
    auto& text = label.AddComponent<TextRenderer>("벽 3");
    text.SetSortingOrder(10);

    std::vector<std::string> order;
    for (const DrawCommand& c : Frame()) {
        if (c.kind == Kind::Text) order.push_back(c.text);
        if (c.kind == Kind::FillRect) order.push_back(std::to_string(IdOf(c)));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"1", "벽 3", "2"}));
}

TEST_F(SpriteDrawOrderTest, UnknownSortingLayerWarnsAndKeepsTheLayer) {
    LogCapture log(LogCapture::Silent);
    auto& sprite = AddSprite(Tint(1));
    int front = SortingLayers::Define("test.unknown.Front", 3);
    sprite.SetSortingLayer("test.unknown.Front");
    sprite.SetSortingLayer("test.unknown.Nope");
    EXPECT_EQ(sprite.sortingLayerId(), front);
    EXPECT_EQ(sprite.sortingLayerName(), "test.unknown.Front");
    EXPECT_TRUE(log.ContainsSubstring("no sorting layer named 'test.unknown.Nope'"));
    // Redefining moves the layer but keeps its id.
    EXPECT_EQ(SortingLayers::Define("test.unknown.Front", -3), front);
    EXPECT_EQ(SortingLayers::OrderOf(front), -3);
}

TEST_F(SpriteDrawOrderTest, HiddenSpritesAreNotDrawn) {
    auto& disabled = AddSprite(Tint(1));
    auto& underInactiveParent = AddSprite(Tint(2));
    AddSprite(Tint(3));
    GameObject& parent = runtime_.CreateGameObject("parent");
    underInactiveParent.transform().SetParent(&parent.transform());
    auto& blank = AddSprite(Tint(4), {}, 0, "");  // no sprite: nothing to draw

    disabled.SetEnabled(false);
    parent.SetActive(false);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{3}));
    EXPECT_EQ(draw().lastFrame().visible, 2u);

    parent.SetActive(true);
    disabled.SetEnabled(true);
    blank.SetSprite("Box");
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SpriteDrawOrderTest, SpritesOutsideTheViewAreCulled) {
    // The view is 17.78 x 10 world units around the origin.
    AddSprite(Tint(1), {0, 0, 0});
    AddSprite(Tint(2), {9.3f, 0, 0});  // its left edge pokes in at the right side
    AddSprite(Tint(3), {9.5f, 0, 0});  // just outside the right edge
    AddSprite(Tint(4), {0, -6, 0});    // below the bottom edge
    AddSprite(Tint(5), {-40, 30, 0});
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(draw().lastFrame().culled, 3u);

    // Moving the camera brings the far one in and pushes the centre ones out.
    camera().transform().SetPosition({-40, 30, -10});
    EXPECT_EQ(DrawnIds(), (std::vector<int>{5}));
}

TEST_F(SpriteDrawOrderTest, TheCameraBackgroundClearsTheFrameFirst) {
    camera().SetBackgroundColor(Color::FromRgba8(10, 20, 30));
    AddSprite(Tint(1));
    const auto& commands = Frame();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Kind::Clear);
    EXPECT_EQ(commands[0].color, Color::FromRgba8(10, 20, 30));
}

TEST(SpriteDrawWithoutCamera, DrawsNothingWorldSpaceAndWarnsOnce) {
    LogCapture log(LogCapture::Silent);
    NullPlatform platform;
    Runtime runtime(platform);
    SpriteLooks looks;
    looks.Set("Box", SpriteLook{});
    runtime.Service<SpriteDrawSystem>().SetLooks(std::move(looks));
    runtime.CreateGameObject("sprite").AddComponent<SpriteRenderer>("Box");
    for (int i = 0; i < 3; ++i)
        runtime.RunFrame();
    ASSERT_EQ(platform.Recording()->Commands().size(), 1u);  // the runtime's own Clear
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsSubstring("no camera"));

    // A camera that comes and goes warns again when it is gone.
    auto& camera = runtime.CreateGameObject("camera").AddComponent<Camera>();
    runtime.RunFrame();
    EXPECT_GT(platform.Recording()->Commands().size(), 1u);
    camera.SetEnabled(false);
    runtime.RunFrame();
    runtime.RunFrame();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace engine
