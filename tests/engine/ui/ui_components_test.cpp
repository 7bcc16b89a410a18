/*
 * Checks that UI components can be built from JSON: fields reach the components, bad values fail
 * with an exact message, and paths that lead nowhere are logged. Data goes from JSON through
 * TemplateFromJson and the component factory to an object template, which the runtime then
 * instantiates. Values are checked while the template loads, but child paths are resolved only
 * when the instance wakes, so these two kinds of mistake show up at different points. The last
 * tests load the game's own boss bar data, so edits to those files can fail here.
 */
#include "engine/ui/ui_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/hex_color.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drag_events.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/typewriter.h"
#include "engine/util/log.h"
#include "engine/util/read_file.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class UiComponentsTest : public testing::UiTest {
  protected:
    // The factory must know the UI component types before a template is read, so they are
    // registered ahead of each test body.
    UiComponentsTest() { RegisterUiComponents(factory); }

    Result<ObjectTemplate> Template(const std::string& json) {
        // The file name is only a label that error messages start with; nothing is read from disk.
        return TemplateFromJson(Json::parse(json), factory, "hud.json");
    }
    // The game scene's entry of this name, as a template of its own.
    Result<ObjectTemplate> FromGameScene(const std::string& name) {
        // Reads the scene file and turns one entry into a template. A file that cannot be read and
        // a name that is not found come back as errors, so the caller's ASSERT on ok() can print
        // the reason.
        auto text = ReadFile(std::string(TESSERA_DATA_DIR) + "/core/scenes/1.Game.json");
        if (!text) return text.error();
        Json scene = Json::parse(text.value());
        // Only the scene's top-level objects are searched, not their children, and the first entry
        // with the name is used.
        for (const Json& object : scene["objects"])
            if (object["name"] == name) return TemplateFromJson(object, factory, "1.Game.json");
        return Error("1.Game.json: no object named " + name);
    }

    ComponentFactory factory;
    // Captures log output so that tests can look for warnings the components write while waking.
    LogCapture log{LogCapture::Silent};
};

TEST_F(UiComponentsTest, TemplatesSetEveryField) {
    // The root has no parent and the fill sits two levels down, so this covers both a root's own
    // layout fields and a reference to a nested child.
    auto made = Template(R"({"name": "Hud", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
         "pivot": [0.5, 1], "anchoredPosition": [0, -12], "sizeDelta": [200, 8],
         "scale": [2, 1]},
        {"type": "CanvasGroup", "alpha": 0.25},
        {"type": "Image", "color": "#d04648", "sprite": "Icon", "border": "#8595a1",
         "outline": "#140c1c80"},
        {"type": "Slider", "minValue": 10, "maxValue": 20, "value": 15,
         "fillRect": "Area/Fill"}],
      "children": [{"name": "Area", "children": [
        {"name": "Fill", "components": [{"type": "RectTransform", "anchorMax": [1, 1]}]}]}]})");
    // The template is read with value() below, which needs a successful result, so a failure has
    // to end the test here.
    ASSERT_TRUE(made.ok()) << made.error().message;
    // A root's anchored position comes from its data, not from where it is instantiated.
    GameObject& hud = runtime.Instantiate(made.value(), {5, 6, 0});

    auto* rect = hud.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, Vec2(0.5f, 1));
    EXPECT_EQ(rect->anchorMax, Vec2(0.5f, 1));
    EXPECT_EQ(rect->pivot, Vec2(0.5f, 1));
    EXPECT_EQ(rect->sizeDelta, Vec2(200, 8));
    EXPECT_EQ(rect->anchoredPosition(), Vec2(0, -12));
    // The data gives two scale numbers; the third axis is left at 1.
    EXPECT_EQ(hud.transform().localScale(), Vec3(2, 1, 1));
    EXPECT_EQ(hud.GetComponent<CanvasGroup>()->alpha(), 0.25f);

    auto* image = hud.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color(), *ParseHexColor("#d04648"));
    EXPECT_EQ(image->sprite(), "Icon");
    // Border and outline are optional colours and are compared with the parser's optional result
    // as a whole, while the main colour above is a plain value.
    EXPECT_EQ(image->border(), ParseHexColor("#8595a1"));
    EXPECT_EQ(image->outline(), ParseHexColor("#140c1c80"));

    auto* slider = hud.GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minValue(), 10);
    EXPECT_EQ(slider->maxValue(), 20);
    EXPECT_EQ(slider->value(), 15);
    // "Area" has no RectTransform, but the path only needs the fill to have one.
    ASSERT_NE(slider->fillRect(), nullptr);
    // The data sets the fill's right anchor to 1, but the waking slider moves it to (15 - 10) /
    // (20 - 10) = 0.5. The upper anchor keeps its 1.
    EXPECT_EQ(slider->fillRect()->anchorMax, Vec2(0.5f, 1));
}

TEST_F(UiComponentsTest, TheToolkitsOtherKindsTakeTheirFieldsFromData) {
    // One nested template covers the remaining component kinds. The two scroll paths start at the
    // object that holds the ScrollRect, so "Viewport/Content" names a grandchild.
    auto made = Template(R"({"name": "List", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "Canvas", "sortingOrder": 100},
        {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
         "scrollSensitivity": 8, "vertical": false, "horizontal": true}],
      "children": [{"name": "Viewport", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
          {"type": "RectMask"}],
        "children": [{"name": "Content", "components": [
          {"type": "RectTransform"},
          {"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 2,
           "childAlignment": "UpperCenter", "controlChildWidth": true}],
          "children": [{"name": "Grid", "components": [
            {"type": "RectTransform"},
            {"type": "GridLayoutGroup", "cellSize": [10, 12], "spacing": [1, 2],
             "constraintCount": 4}]},
           {"name": "Line", "components": [
            {"type": "Text", "text": "<b>x</b>", "richText": false},
            {"type": "Typewriter", "charactersPerSecond": 20,
             "disappearCharactersPerSecond": 30, "useUnscaledTime": false,
             "typingEnabled": false},
            {"type": "DragEvents"}]}]}]}]})");
    ASSERT_TRUE(made.ok()) << made.error().message;
    GameObject& list = runtime.Instantiate(made.value(), {});
    EXPECT_EQ(list.GetComponent<Canvas>()->sortingOrder(), 100);
    auto* scroll = list.GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->scrollSensitivity, 8);
    EXPECT_FALSE(scroll->vertical);
    EXPECT_TRUE(scroll->horizontal);
    Transform* content = list.transform().Find("Viewport/Content");
    ASSERT_NE(content, nullptr);
    // The path in the data must have become a pointer to the very RectTransform that a search by
    // hand finds.
    EXPECT_EQ(scroll->content(), content->gameObject().GetComponent<RectTransform>());
    EXPECT_EQ(scroll->viewport(),
              list.transform().Find("Viewport")->gameObject().GetComponent<RectTransform>());
    EXPECT_NE(list.transform().Find("Viewport")->gameObject().GetComponent<RectMask>(), nullptr);
    auto* vertical = content->gameObject().GetComponent<VerticalLayoutGroup>();
    ASSERT_NE(vertical, nullptr);
    // Padding is listed as left, right, top, bottom. Checking the first and last of four different
    // numbers shows a changed order at either end.
    EXPECT_EQ(vertical->padding.left, 1);
    EXPECT_EQ(vertical->padding.bottom, 4);
    EXPECT_EQ(vertical->spacing, 2);
    EXPECT_EQ(vertical->childAlignment, ChildAlignment::UpperCenter);
    EXPECT_TRUE(vertical->controlChildWidth);
    auto* grid = content->Find("Grid")->gameObject().GetComponent<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellSize, Vec2(10, 12));
    EXPECT_EQ(grid->spacing, Vec2(1, 2));
    EXPECT_EQ(grid->constraintCount, 4);
    GameObject& line = content->Find("Line")->gameObject();
    EXPECT_FALSE(line.GetComponent<Text>()->richText());
    auto* typewriter = line.GetComponent<Typewriter>();
    ASSERT_NE(typewriter, nullptr);
    EXPECT_EQ(typewriter->charactersPerSecond, 20);
    EXPECT_EQ(typewriter->disappearCharactersPerSecond, 30);
    EXPECT_FALSE(typewriter->useUnscaledTime);
    EXPECT_FALSE(typewriter->typingEnabled());
    EXPECT_NE(line.GetComponent<DragEvents>(), nullptr);
}

TEST_F(UiComponentsTest, BadValuesFailTheTemplateNamingTheFileAndField) {
    struct Case {
        const char* component;
        const char* message;
    };
    // The faults are of two sorts: a value of the wrong JSON type, such as a string for sizeDelta,
    // and a value of the right type that is out of range or misshapen, such as an alpha of 2 or an
    // anchor with one number. Messages are compared in full, so a change of wording in the loader
    // has to be repeated here.
    const std::vector<Case> cases = {
        {R"({"type": "RectTransform", "anchorMin": [1]})",
         "hud.json: children[0].components[0]: anchorMin: expected [x, y] of finite numbers"},
        {R"({"type": "RectTransform", "sizeDelta": "wide"})",
         "hud.json: children[0].components[0]: sizeDelta: expected array, got string"},
        {R"({"type": "RectTransform", "scale": [1, 2, 3, 4]})",
         "hud.json: children[0].components[0]: scale: expected [x, y] or [x, y, z] of finite "
         "numbers"},
        {R"({"type": "CanvasGroup", "alpha": 2})",
         "hud.json: children[0].components[0]: alpha: expected a number from 0 to 1"},
        {R"({"type": "Image", "border": "light"})",
         "hud.json: children[0].components[0]: border: expected a colour \"#rrggbb\" or "
         "\"#rrggbbaa\", got \"light\""},
        {R"({"type": "Slider", "value": "full"})",
         "hud.json: children[0].components[0]: value: expected number, got string"},
        {R"({"type": "VerticalLayoutGroup", "childAlignment": "Middle"})",
         "hud.json: children[0].components[0]: childAlignment: expected one of UpperLeft, "
         "UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, "
         "LowerCenter, LowerRight; got \"Middle\""},
        {R"({"type": "GridLayoutGroup", "padding": [1, 2]})",
         "hud.json: children[0].components[0]: padding: expected [left, right, top, bottom] of "
         "finite numbers"},
        {R"({"type": "GridLayoutGroup", "constraintCount": -1})",
         "hud.json: children[0].components[0]: constraintCount: expected 0 (fit the width) or "
         "more"},
        {R"({"type": "Typewriter", "charactersPerSecond": 0})",
         "hud.json: children[0].components[0]: charactersPerSecond: expected a number above 0"},
        {R"({"type": "Canvas", "sortingOrder": "top"})",
         "hud.json: children[0].components[0]: sortingOrder: expected integer, got string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The faulty component goes inside a child, which is why the messages say
        // children[0].components[0]. That also shows that the location is carried through nested
        // objects.
        auto made = Template(std::string(R"({"name": "Hud", "children": [{"name": "Bar",
            "components": [)") +
                             c.component + "]}]}");
        ASSERT_FALSE(made.ok());
        EXPECT_EQ(made.error().message, c.message);
    }
}

TEST_F(UiComponentsTest, AFillPathThatFindsNothingIsReportedWhenTheSliderWakes) {
    // Loading succeeds although the path leads nowhere, because the children are not searched
    // until the slider wakes.
    auto made = Template(
        R"({"name": "Bar", "components": [{"type": "Slider", "fillRect": "Fill Area/Fill"}]})");
    ASSERT_TRUE(made.ok()) << made.error().message;
    GameObject& bar = runtime.Instantiate(made.value(), {});
    // A failed lookup leaves the pointer null and logs a warning; instantiating still goes
    // through.
    EXPECT_EQ(bar.GetComponent<Slider>()->fillRect(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Slider] 'Bar': fillRect: no child 'Fill Area/Fill' with a "
                             "RectTransform; the slider has no fill"));
}

TEST_F(UiComponentsTest, AScrollViewPathThatFindsNothingIsReportedWhenItWakes) {
    auto made = Template(R"({"name": "List", "components": [
        {"type": "RectTransform"}, {"type": "ScrollRect", "content": "Viewport/Content"}]})");
    ASSERT_TRUE(made.ok()) << made.error().message;
    GameObject& list = runtime.Instantiate(made.value(), {});
    EXPECT_EQ(list.GetComponent<ScrollRect>()->content(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[ScrollRect] 'List': content: no child 'Viewport/Content' with a "
                             "RectTransform"));
    // Without content it stays put whatever it is asked.
    list.GetComponent<ScrollRect>()->ScrollBy(10);
    // With no content there is nothing to scroll, and the position reads as 1, the top.
    EXPECT_EQ(list.GetComponent<ScrollRect>()->verticalNormalizedPosition(), 1);
}

TEST_F(UiComponentsTest, TheGameScenesBossBarIsHiddenAndBuiltAsTheBossExpectsIt) {
    auto made = FromGameScene("BossHp");
    ASSERT_TRUE(made.ok()) << made.error().message;
    runtime.Instantiate(made.value(), {});

    GameObject* bar = runtime.FindGameObject("BossHp");
    ASSERT_NE(bar, nullptr);
    auto* group = bar->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0);
    // An alpha of 0 on the group keeps the bar's images from being drawn at all, so the list is
    // empty rather than full of transparent rectangles.
    EXPECT_TRUE(Fills().empty()) << "hidden until a boss shows it";

    auto* slider = bar->GetComponentInChildren<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 1);
    Transform& parts = slider->transform();
    ASSERT_EQ(parts.childCount(), 2u);
    // The order of the slider's children matters: the second one holds the fill image, and being
    // later it is drawn on top.
    auto* fillImage = parts.GetChild(1)->gameObject().GetComponentInChildren<Image>();
    ASSERT_NE(fillImage, nullptr);
    EXPECT_EQ(fillImage->color(), *ParseHexColor("#D04648"));
    ASSERT_NE(slider->fillRect(), nullptr);
    // Compares addresses, so the slider must point at this same object and not at a lookalike.
    EXPECT_EQ(&slider->fillRect()->gameObject(), &fillImage->gameObject());

    // The fill covers the slider exactly, so a sliver placed from the slider's width lines up
    // with it; the bar sits at the top centre.
    auto* sliderRect = slider->GetComponent<RectTransform>();
    // This holds because the slider's value is 1; at a lower value the fill would be narrower than
    // the slider.
    EXPECT_EQ(sliderRect->canvasRect(), slider->fillRect()->canvasRect());
    Rect onCanvas = sliderRect->canvasRect();
    // The canvas is 640 units wide and 360 high with y pointing up, so a centre of 320 is the
    // middle and a y above 300 is near the top.
    EXPECT_FLOAT_EQ(onCanvas.x + onCanvas.w / 2, 320);
    EXPECT_GT(onCanvas.y, 300);

    // The group has to be made visible first, since nothing was drawn while its alpha was 0.
    group->SetAlpha(1);
    slider->SetValue(0.5f);
    auto fills = Fills();
    ASSERT_FALSE(fills.empty());
    // The fill is expected as the last rectangle drawn, after whatever lies behind it.
    EXPECT_EQ(fills.back().color, *ParseHexColor("#D04648"));
    // The recorded width is in pixels and onCanvas.w in units: half the width times 2 pixels a
    // unit gives the same number.
    EXPECT_FLOAT_EQ(fills.back().rect.w, onCanvas.w);  // half the bar at 2 pixels a unit
}

TEST_F(UiComponentsTest, TheBossBarSliverTemplateLoads) {
    // This template is a file of its own and not a scene entry, so it is read directly and goes
    // through the same factory as the others.
    auto text = ReadFile(std::string(TESSERA_DATA_DIR) + "/core/templates/BossHpCutSliver.json");
    ASSERT_TRUE(text.ok());
    auto made = TemplateFromJson(Json::parse(text.value()), factory, "BossHpCutSliver.json");
    ASSERT_TRUE(made.ok()) << made.error().message;
    EXPECT_EQ(made.value().name(), "BossHpCutSliver");
    // The components are checked on an instance, which shows that the template can be instantiated
    // as well as loaded.
    GameObject& sliver = runtime.Instantiate(made.value(), {});
    EXPECT_NE(sliver.GetComponent<RectTransform>(), nullptr);
    EXPECT_NE(sliver.GetComponent<Image>(), nullptr);
}

}  // namespace
}  // namespace engine::ui
