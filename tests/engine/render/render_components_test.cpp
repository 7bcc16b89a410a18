/*
 * Builds render components from JSON templates and checks both outcomes: fields that reach the
 * component, and fields that make the template fail. The fixture registers the component types
 * with a factory, and Template() parses a component list against that factory. A good template is
 * then instantiated in the runtime and read back through the components' getters. A bad one stops
 * at the template, with an error that gives the component's index and the field.
 */
#include "engine/render/render_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace engine {
namespace {

// The factory has to be filled before Template() is used, so registration happens in the
// constructor. The members are already built when its body runs.
class RenderComponentsTest : public ::testing::Test {
  protected:
    RenderComponentsTest() { RegisterRenderComponents(factory_); }

    // The argument goes inside the array brackets, so it may hold one component or several
    // separated by commas. "thing.json" is only the label that error messages start with; no file
    // is read.
    Result<ObjectTemplate> Template(const std::string& components) {
        return TemplateFromJson(
            Json::parse(R"({"name": "Thing", "components": [)" + components + "]}"), factory_,
            "thing.json");
    }

    // Declared before the runtime, which is built on it and so must be destroyed first.
    NullPlatform platform_;
    Runtime runtime_{platform_};
    ComponentFactory factory_;
};

TEST_F(RenderComponentsTest, TemplatesSetEveryField) {
    // Defined before the template is used, so that the layer's name resolves to the id compared
    // below.
    int layer = SortingLayers::Define("test.templates.Characters", 5);
    auto made = Template(R"(
        {"type": "SpriteRenderer", "sprite": "Enemy_Slime", "color": "#ff000080",
         "sortingLayer": "test.templates.Characters", "sortingOrder": 9994, "flipX": true,
         "size": [2, 0.5]},
        {"type": "TextRenderer", "text": "3", "color": "#ffe080", "worldHeight": 0.5,
         "alignment": "left", "shadow": "#000000", "sortingOrder": 7},
        {"type": "Camera", "orthographicSize": 6, "pixelsPerUnit": 16, "pixelSnapping": false,
         "background": "#102030", "isMain": true})");
    ASSERT_TRUE(made.ok()) << made.error().message;
    GameObject& thing = runtime_.Instantiate(made.value(), {1, 2, 0});

    auto* sprite = thing.GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite(), "Enemy_Slime");
    // In an eight digit colour the last pair is alpha, here 0x80.
    EXPECT_EQ(sprite->color(), Color::FromRgba8(255, 0, 0, 0x80));
    EXPECT_EQ(sprite->sortingLayerId(), layer);
    EXPECT_EQ(sprite->sortingOrder(), 9994);
    EXPECT_TRUE(sprite->flipX());
    // The template leaves flipY out, so this checks the default.
    EXPECT_FALSE(sprite->flipY());
    EXPECT_EQ(sprite->size(), Vec2(2, 0.5f));

    auto* text = thing.GetComponent<TextRenderer>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "3");
    EXPECT_TRUE(text->heightInWorldUnits());
    // The height is in world units, so it scales with the view: 0.5 * 72 pixels per unit = 36.
    EXPECT_EQ(text->LineHeightFor(72), 36);
    EXPECT_EQ(text->alignment(), TextAlign::Left);
    EXPECT_EQ(text->shadowColor(), Color::Black());
    EXPECT_EQ(text->sortingOrder(), 7);

    auto* camera = thing.GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->orthographicSize(), 6);
    EXPECT_EQ(camera->pixelsPerUnit(), 16);
    EXPECT_FALSE(camera->pixelSnapping());
    EXPECT_EQ(camera->backgroundColor(), Color::FromRgba8(0x10, 0x20, 0x30));
    EXPECT_TRUE(camera->isMain());
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderComponentsTest, BadFieldsFailTheTemplateWithTheFieldNamed) {
    struct Case {
        std::string component;
        std::string expected;
    };
    // The first case includes the document label; the others start at the component index. The
    // zero height tests the excluded end of its range.
    const std::vector<Case> cases = {
        {R"({"type": "SpriteRenderer", "color": "red"})",
         "thing.json: components[0]: color: expected a colour"},
        {R"({"type": "SpriteRenderer", "size": [1]})", "components[0]: size: expected [width"},
        {R"({"type": "SpriteRenderer", "sortingOrder": "front"})",
         "components[0]: sortingOrder: expected integer"},
        {R"({"type": "TextRenderer", "alignment": "middle"})",
         "components[0]: alignment: expected \"left\", \"center\" or \"right\""},
        {R"({"type": "TextRenderer", "pixelHeight": 0})",
         "components[0]: pixelHeight: expected a number above 0"},
        {R"({"type": "Camera", "background": "#zzzzzz"})",
         "components[0]: background: expected a colour"},
    };
    for (const Case& c : cases) {
        auto made = Template(c.component);
        ASSERT_FALSE(made.ok()) << c.component;
        // Matches a part of the message, so the wording after the expected text may change freely.
        EXPECT_NE(made.error().message.find(c.expected), std::string::npos) << made.error().message;
    }
}

}  // namespace
}  // namespace engine
