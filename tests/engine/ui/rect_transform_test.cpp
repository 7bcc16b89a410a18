#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

TEST(CanvasMetricsTest, TheLargestWholeZoomThatFitsTheReferenceAndACanvasOverTheWholeWindow) {
    struct Case {
        Int2 screen;
        float scale;
        Vec2 size;
    };
    const std::vector<Case> cases = {
        {{1280, 720}, 2, {640, 360}},  {{1920, 1080}, 3, {640, 360}},
        {{1366, 768}, 2, {683, 384}},  {{2560, 1080}, 3, {2560.0f / 3, 360}},
        {{1280, 1024}, 2, {640, 512}}, {{800, 600}, 1, {800, 600}},
        {{320, 180}, 1, {320, 180}},   {{0, 0}, 1, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen);
        CanvasMetrics m = CanvasMetrics::For(c.screen);
        EXPECT_EQ(m.scale, c.scale);
        EXPECT_FLOAT_EQ(m.size.x, c.size.x);
        EXPECT_FLOAT_EQ(m.size.y, c.size.y);
    }
    // y up on the canvas, y down on the screen: a unit box at the canvas's top-left corner.
    CanvasMetrics m = CanvasMetrics::For({1280, 720});
    EXPECT_EQ(m.ToScreen({0, 359, 1, 1}), (Rect{0, 0, 2, 2}));
}

class RectTransformTest : public testing::UiTest {
  protected:
    // A 200 x 100 panel in the middle of the 640 x 360 canvas: (220, 130) to (420, 230).
    RectTransform& panel = AddRect("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
};

TEST_F(RectTransformTest, AnchorsSizeDeltaPivotAndPositionResolveInTheParent) {
    EXPECT_EQ(panel.canvasRect(), (Rect{220, 130, 200, 100}));
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, sizeDelta, position, pivot;
        Rect canvas;
    };
    const std::vector<Case> cases = {
        {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {220, 130, 200, 100}},
        {"stretched, inset 10 x 5",
         {0, 0},
         {1, 1},
         {-20, -10},
         {0, 0},
         {0.5f, 0.5f},
         {230, 135, 180, 90}},
        {"stretched across, pinned to the bottom",
         {0, 0},
         {1, 0},
         {0, 8},
         {0, 0},
         {0.5f, 0},
         {220, 130, 200, 8}},
        {"fixed size at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, 10},
         {0, 0},
         {0.5f, 0.5f},
         {305, 175, 30, 10}},
        {"fixed size in the top-left corner, moved in",
         {0, 1},
         {0, 1},
         {30, 10},
         {5, -5},
         {0, 1},
         {225, 215, 30, 10}},
        {"fixed size, pivot right: the position is the right edge",
         {1, 0.5f},
         {1, 0.5f},
         {30, 10},
         {-4, 0},
         {1, 0.5f},
         {386, 175, 30, 10}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {220, 130, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& child = AddRect("child", &panel.gameObject(), c.anchorMin, c.anchorMax,
                                       c.sizeDelta, c.position, c.pivot);
        EXPECT_EQ(child.canvasRect(), c.canvas);
        Rect local = child.rect();
        EXPECT_EQ(child.rectSize(), Vec2(c.canvas.w, c.canvas.h));
        EXPECT_FLOAT_EQ(local.x, -c.pivot.x * c.canvas.w);
        EXPECT_FLOAT_EQ(local.y, -c.pivot.y * c.canvas.h);
        runtime.Destroy(child.gameObject());
    }
}

TEST_F(RectTransformTest, TheTransformMovesAndScalesTheRectangleAboutItsPivot) {
    RectTransform& child = AddRect("child", &panel.gameObject(), {0, 0}, {1, 1}, {-100, -50});
    EXPECT_EQ(child.canvasRect(), (Rect{270, 155, 100, 50}));

    child.transform().SetLocalPosition({10, -5, 3});
    EXPECT_EQ(child.anchoredPosition(), Vec2(10, -5));
    EXPECT_EQ(child.canvasRect(), (Rect{280, 150, 100, 50}));

    // The panel doubles in width about its centre (320, 180), carrying the child with it;
    // rect() stays the unscaled layout.
    panel.transform().SetLocalScale({2, 1, 1});
    EXPECT_EQ(child.canvasRect(), (Rect{240, 150, 200, 50}));
    EXPECT_EQ(child.rectSize(), Vec2(100, 50));

    // The child's own scale about its pivot at the bottom: it grows upward only.
    child.pivot = {0.5f, 0};
    child.transform().SetLocalScale({1, 4, 1});
    Rect grown = child.canvasRect();
    EXPECT_FLOAT_EQ(grown.y, 150 - 25);  // the pivot moved down by half the height
    EXPECT_FLOAT_EQ(grown.h, 200);
}

TEST_F(RectTransformTest, TheDrawnRectangleIsInScreenPixelsWithYDown) {
    // A bar pinned to the top centre, 12 units down: 400 x 16 pixels from (440, 24).
    RectTransform& bar =
        AddRect("bar", nullptr, {0.5f, 1}, {0.5f, 1}, {200, 8}, {0, -12}, {0.5f, 1});
    bar.gameObject().AddComponent<Image>(Tint(1));
    auto fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{440, 24, 400, 16}));

    // A larger window keeps the bar at the top, at the next whole zoom.
    platform.Recording()->SetSize({1920, 1080});
    fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{660, 36, 600, 24}));
}

}  // namespace
}  // namespace engine::ui
