/*
 * Tests how a JSON document becomes an object template and how that template becomes live objects.
 * TemplateFromJson checks the document against the component types registered in the factory and
 * returns either a template or an error. Runtime::Instantiate then builds the tree from the
 * template at a given place. Types must therefore be registered before parsing, which the fixture
 * does in its constructor.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/template_library.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

struct Flicker : Component {
    float speed = 1;
    int seed = 0;
    // The fields listed here can be set from JSON under the same names; speed appears in the
    // documents below, as a valid number and as a wrong type.
    TESSERA_FIELDS(speed, seed)
};
struct Tag : Component {};

class TemplateLibraryTest : public ::testing::Test {
  protected:
    TemplateLibraryTest() {
        factory.Register<Flicker>("Flicker");
        factory.Register<Tag>("Tag");
    }
    NullPlatform platform;
    Runtime runtime{platform};
    ComponentFactory factory;
};

TEST_F(TemplateLibraryTest, BuildsObjectsWithFieldsAndChildren) {
    Json doc = Json::parse(R"({
        "name": "Torch", "layer": 3, "tag": "Light",
        "components": [ { "type": "Flicker", "speed": 2.5 } ],
        "children": [ { "name": "Sprite", "position": [0, 0.5], "active": false, "tag": "Glow",
                        "components": [ { "type": "Tag" } ] } ]
    })");
    auto tpl = TemplateFromJson(doc, factory, "torch.json");
    ASSERT_TRUE(tpl) << tpl.error().message;
    GameObject& made = runtime.Instantiate(tpl.value(), {4, 2, 0});
    // Later lines dereference these lookups, so a missing component or child has to end the test
    // here.
    ASSERT_NE(made.GetComponent<Flicker>(), nullptr);
    EXPECT_FLOAT_EQ(made.GetComponent<Flicker>()->speed, 2.5f);
    EXPECT_EQ(made.layer(), 3);
    EXPECT_TRUE(made.CompareTag("Light"));
    Transform* sprite = made.transform().Find("Sprite");
    ASSERT_NE(sprite, nullptr);
    // The child's position is relative to its parent: (4, 2) + (0, 0.5) = (4, 2.5). The two-number
    // position leaves z at 0.
    EXPECT_EQ(sprite->position(), (Vec3{4, 2.5f, 0}));
    EXPECT_FALSE(sprite->gameObject().activeSelf());
    EXPECT_NE(sprite->gameObject().GetComponent<Tag>(), nullptr);
    EXPECT_EQ(sprite->gameObject().tag(), "Glow");
}

TEST_F(TemplateLibraryTest, ErrorsNameTheSourceAndThePath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each document holds one mistake, and the full message is compared, so the wording and the
    // path format are both fixed here. Paths count from zero and follow the nesting, as in
    // children[0].components[0].
    const Case cases[] = {
        {R"({"components": []})", "t.json: name: a non-empty string is required"},
        {R"({"name": "X", "components": [{"type": "Flame"}]})",
         "t.json: components[0].type: unknown component type 'Flame'"},
        {R"({"name": "X", "children": [{"name": "C", "components": [{"type": "Flicker", "speed": "fast"}]}]})",
         "t.json: children[0].components[0]: speed: expected number, got string"},
        {R"({"name": "X", "position": [1, 2]})",
         "t.json: position: the root is placed where it is instantiated; only children have one"},
        {R"({"name": "X", "layer": 40})", "t.json: layer: expected a whole number from 0 to 31"},
        {R"({"name": "X", "tag": 7})", "t.json: tag: expected a string"},
    };
    for (const Case& c : cases) {
        auto tpl = TemplateFromJson(Json::parse(c.json), factory, "t.json");
        ASSERT_FALSE(tpl) << c.json;
        EXPECT_EQ(tpl.error().message, c.message);
    }
}

}  // namespace
}  // namespace engine
