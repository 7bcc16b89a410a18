/*
 * Builds small trees of rectangles and images, runs frames on the recording null platform and
 * checks what was drawn, where, in what order and in what colour. Fills() and DrawnIds() each run
 * one frame before reading the recording, so a change made between two calls shows in the second.
 * Images are told apart by the id in their red channel, so a test that recolours an image also
 * changes the id it reads back.
 */
#include "engine/ui/ui_draw_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_looks.h"
#include "engine/render/sprite_sheet.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/temp_folder.h"

namespace engine::ui {
namespace {

using Ids = std::vector<int>;

class UiDrawTest : public testing::UiTest {
  protected:
    // Anchors from 0 to 1 with no extra size make it cover the whole canvas, and without an Image
    // it adds no fill of its own. It must stay declared before rootObject, whose initialiser reads
    // it.
    RectTransform& root = AddRect("root", nullptr, {0, 0}, {1, 1}, {});
    GameObject& rootObject = root.gameObject();
};

TEST_F(UiDrawTest, ParentsDrawBeforeChildrenAndSiblingsInSiblingOrder) {
    Image& a = AddBox(1, &rootObject);
    Image& aChild = AddBox(2, &a.gameObject());
    AddBox(3, &rootObject);
    Image& c = AddBox(4, &rootObject);
    EXPECT_EQ(DrawnIds(), (Ids{1, 2, 3, 4}));

    // The last sibling is drawn on top; its subtree moves with it.
    a.gameObject().SetAsLastSibling();
    EXPECT_EQ(DrawnIds(), (Ids{3, 4, 1, 2}));
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(DrawnIds(), (Ids{4, 3, 1, 2}));

    // Re-parenting takes the new parent's order: last among its children.
    aChild.transform().SetParent(&rootObject.transform(), false);
    // The drawn order stays the same, yet 2 is now a sibling after 1 and no longer its child, so
    // the next step can move it away from 1.
    EXPECT_EQ(DrawnIds(), (Ids{4, 3, 1, 2}));
    aChild.transform().SetSiblingIndex(1);
    EXPECT_EQ(DrawnIds(), (Ids{4, 2, 3, 1}));
}

TEST_F(UiDrawTest, SeparateTreesFollowTheirObjectsOrderInTheScene) {
    RectTransform& second = AddRect("second", nullptr, {0, 0}, {1, 1}, {});
    AddBox(2, &second.gameObject());
    AddBox(1, &rootObject);
    // Box 2 was made first, but its tree's top object comes after root in the scene, and that
    // decides.
    EXPECT_EQ(DrawnIds(), (Ids{1, 2}));
    rootObject.SetAsLastSibling();
    EXPECT_EQ(DrawnIds(), (Ids{2, 1}));

    // Under an object without a RectTransform a tree starts anew against the canvas, drawn
    // where that object stands in the walk.
    GameObject& plain = runtime.CreateGameObject("plain", &second.gameObject());
    // With both anchors at 0 and the pivot in the middle, the centre lies at (2, 2), so the 4 x 4
    // rectangle starts at 2 - 2 = 0 on both axes.
    RectTransform& below = AddRect("below", &plain, {0, 0}, {0, 0}, {4, 4}, {2, 2});
    below.gameObject().AddComponent<Image>(Tint(3));
    EXPECT_EQ(DrawnIds(), (Ids{2, 3, 1}));
    EXPECT_EQ(below.canvasRect(), (Rect{0, 0, 4, 4}));
}

TEST_F(UiDrawTest, CanvasGroupsMultiplyIntoTheDrawnAlpha) {
    auto& outer = rootObject.AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    Image& inGroup = AddBox(1, &rootObject);
    inGroup.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& nested = AddBox(2, &inGroup.gameObject());
    nested.SetColor(Tint(2, 0.8f));
    AddBox(3, &rootObject);

    auto fills = Fills();
    ASSERT_EQ(fills.size(), 3u);
    // An image's own alpha is multiplied by the groups on its object and above: 1 x 0.5 x 0.5 =
    // 0.25 for box 1, 0.8 x 0.5 x 0.5 = 0.2 for its child, and 1 x 0.5 = 0.5 for box 3, which only
    // the outer group reaches.
    EXPECT_FLOAT_EQ(fills[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(fills[1].color.a, 0.2f);
    EXPECT_FLOAT_EQ(fills[2].color.a, 0.5f);
    EXPECT_FLOAT_EQ(fills[1].color.r, Tint(2).r) << "only alpha is multiplied";

    // At 0 the whole group is skipped, not drawn invisibly.
    outer.SetAlpha(0);
    EXPECT_TRUE(Fills().empty());
    EXPECT_EQ(runtime.Service<UiDrawSystem>().lastFrame().nodes, 0u);
    outer.SetAlpha(1);
    outer.SetEnabled(false);
    EXPECT_EQ(Fills().size(), 3u) << "a disabled group does not fade";
}

TEST_F(UiDrawTest, WhatIsOffOrGoneIsNotDrawn) {
    Image& a = AddBox(1, &rootObject);
    Image& b = AddBox(2, &rootObject);
    AddBox(3, &b.gameObject());
    Image& d = AddBox(4, &rootObject);
    EXPECT_EQ(DrawnIds(), (Ids{1, 2, 3, 4}));

    a.SetEnabled(false);
    EXPECT_EQ(DrawnIds(), (Ids{2, 3, 4})) << "a disabled image";
    b.GetComponent<RectTransform>()->SetEnabled(false);
    EXPECT_EQ(DrawnIds(), (Ids{4})) << "a disabled RectTransform hides its subtree";
    b.GetComponent<RectTransform>()->SetEnabled(true);
    b.gameObject().SetActive(false);
    EXPECT_EQ(DrawnIds(), (Ids{4})) << "an inactive object";
    b.gameObject().SetActive(true);
    runtime.Destroy(d.gameObject());
    EXPECT_EQ(DrawnIds(), (Ids{2, 3}));
    a.SetEnabled(true);
    EXPECT_EQ(DrawnIds(), (Ids{1, 2, 3}));
}

// Outline and border are nested rings of four strips each: top, bottom, left, right. The side
// strips leave out the rows that the top and bottom strips cover, so the outline's sides are 20 -
// 2 x 2 = 16 pixels tall. Each ring takes 2 pixels from every side, which leaves 40 - 8 = 32 by 20
// - 8 = 12 for the fill.
TEST_F(UiDrawTest, APanelIsAnOutlineABorderAndAFillEachOneCanvasUnitWide) {
    // 20 x 10 units at 2 pixels each: 40 x 20 pixels from (620, 350).
    Image& panel = AddBox(1, &rootObject);
    panel.SetOutline(Tint(2));
    panel.SetBorder(Tint(3));
    auto fills = Fills();
    ASSERT_EQ(fills.size(), 9u);
    const std::vector<Rect> outline = {
        {620, 350, 40, 2}, {620, 368, 40, 2}, {620, 352, 2, 16}, {658, 352, 2, 16}};
    const std::vector<Rect> border = {
        {622, 352, 36, 2}, {622, 366, 36, 2}, {622, 354, 2, 12}, {656, 354, 2, 12}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fills[i].rect, outline[i]);
        EXPECT_EQ(IdOf(fills[i]), 2);
        EXPECT_EQ(fills[4 + i].rect, border[i]);
        EXPECT_EQ(IdOf(fills[4 + i]), 3);
    }
    EXPECT_EQ(fills[8].rect, (Rect{624, 354, 32, 12}));
    EXPECT_EQ(IdOf(fills[8]), 1);
}

TEST_F(UiDrawTest, ASpriteImagePaintsItsLookTintedOverTheRectangle) {
    SpriteLooks looks;
    looks.Set("Box", SpriteLook{});
    runtime.Service<SpriteDrawSystem>().SetLooks(std::move(looks));
    Image& icon = AddBox(0, &rootObject, {8, 8});
    icon.SetColor(Tint(5, 0.5f));
    icon.SetSprite("Box");
    auto fills = Fills();
    // A look without art is recorded as a single fill: 8 x 8 units are 16 x 16 pixels, starting at
    // 640 - 8 and 360 - 8.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{632, 352, 16, 16}));
    EXPECT_EQ(fills[0].color, Tint(5, 0.5f));
}

TEST_F(UiDrawTest, ASpriteWithArtDrawsItsPictureWholeOrSlicedWithABorder) {
    engine::testing::TempFolder temp;
    engine::testing::WriteFileBytes(temp / "Icon.png", "png");
    engine::testing::WriteFileBytes(temp / "Frame.png", "png");
    auto sheets = SpriteSheets::Parse(R"({ "looks": {
      "Icon": { "image": "Icon.png", "frameSize": [16, 16], "strips": { "idle": { "row": 0, "frames": 1 } } },
      "Frame": { "image": "Frame.png", "frameSize": [12, 12], "border": 4,
                 "strips": { "idle": { "row": 0, "frames": 1 } } } } })",
                                      temp.Path(), "art.json");
    ASSERT_TRUE(sheets.ok()) << sheets.error().message;
    runtime.Service<SpriteDrawSystem>().SetSheets(std::move(sheets).value());
    // For Icon, 36 units over 16 art pixels is 2.25, cut to 2, so the picture is 32 units or 64
    // pixels wide. In 8 units not even one unit per art pixel fits, and the scale drops to 0.5,
    // giving 16 pixels. Frame keeps its corners at 4 units, or 8 pixels, and stretches the middle
    // to 80 - 16 = 64 by 40 - 16 = 24, recorded row by row as nine pieces.
    struct Case {
        const char* name;
        const char* sprite;
        Vec2 size;
        std::vector<Rect> rects;
    };
    // The canvas unit is 2 screen pixels; every box is centred on (640, 360).
    const std::vector<Case> cases{
        {"two whole art pixels a unit fit", "Icon", {36, 36}, {{608, 328, 64, 64}}},
        {"a smaller box shrinks it to fit", "Icon", {8, 8}, {{632, 352, 16, 16}}},
        {"a border keeps its corners",
         "Frame",
         {40, 20},
         {{600, 340, 8, 8},
          {608, 340, 64, 8},
          {672, 340, 8, 8},
          {600, 348, 8, 24},
          {608, 348, 64, 24},
          {672, 348, 8, 24},
          {600, 372, 8, 8},
          {608, 372, 64, 8},
          {672, 372, 8, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = AddRect(c.name, &rootObject, {0.5f, 0.5f}, {0.5f, 0.5f}, c.size);
        Image& image = rect.gameObject().AddComponent<Image>(Tint(5, 0.5f));
        image.SetSprite(c.sprite);
        runtime.RunFrame();
        std::vector<DrawCommand> images;
        for (const DrawCommand& command : platform.Recording()->Commands())
            if (command.kind == DrawCommand::Kind::Image) images.push_back(command);
        ASSERT_EQ(images.size(), c.rects.size());
        for (size_t i = 0; i < images.size(); ++i) {
            EXPECT_EQ(images[i].rect, c.rects[i]) << i;
            EXPECT_EQ(images[i].color, Tint(5, 0.5f));
        }
        // Each case adds its own object under the same root; without this the next frame would
        // still record the earlier picture and the count would be off.
        rect.gameObject().SetActive(false);
    }
}

TEST_F(UiDrawTest, ADrawnFrameNeedsNoRebuildUntilTheHierarchyChanges) {
    Image& a = AddBox(1, &rootObject);
    AddBox(2, &rootObject);
    EXPECT_EQ(DrawnIds(), (Ids{1, 2}));
    // Moving, resizing and recolouring are read every frame without a rebuild.
    a.transform().SetLocalPosition({100, 0, 0});
    a.GetComponent<RectTransform>()->sizeDelta = {2, 2};
    a.SetColor(Tint(7));
    auto fills = Fills();
    ASSERT_EQ(fills.size(), 2u);
    // 100 units to the right are 200 pixels, so the centre is at 840, and 2 units are 4 pixels:
    // 840 - 2 = 838 and 360 - 2 = 358.
    EXPECT_EQ(fills[0].rect, (Rect{838, 358, 4, 4}));
    EXPECT_EQ(IdOf(fills[0]), 7);
    // An unrelated object changing parent must not disturb the order.
    GameObject& world = runtime.CreateGameObject("world");
    runtime.CreateGameObject("thing").transform().SetParent(&world.transform());
    EXPECT_EQ(DrawnIds(), (Ids{7, 2}));
}

}  // namespace
}  // namespace engine::ui
