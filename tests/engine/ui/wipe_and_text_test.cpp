/*
 * Checks full-screen wipes, overlay order, text placement and the JSON form of these components. A
 * wipe is an image whose material names the shader; tests keep the shared material and change its
 * properties between frames, and Covered() runs the next frame and tells which probe pixels the
 * black fills and polygons hide. The data test instead parses templates through a component
 * factory and looks at the object made or the error returned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/ui/overlay_canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/wipe_painter.h"
#include "engine/util/log.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

// Whether a convex polygon (either winding) holds `p`.
bool PolygonHolds(const std::vector<Vec2>& points, Vec2 p) {
    // A point inside a convex outline lies on the same side of each edge, so the cross products
    // share one sign, and the winding decides which. For the square (0,0) (4,0) (4,4) (0,4), the
    // point (2,2) gives 8 on each edge, while (6,2) gives 8 on the first and -8 on the second and
    // so is outside. A zero, for a point on an edge's line, counts for neither side.
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) anyPositive = true;
        if (cross < 0) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}

class WipeTest : public testing::UiTest {
  protected:
    // A full-screen black image drawing the wipe `shader`.
    std::shared_ptr<Material> AddWipe(std::string_view shader, GameObject* parent = nullptr) {
        RectTransform& rect = AddRect("wipe", parent, {0, 0}, {1, 1}, {});
        auto& image = rect.gameObject().AddComponent<Image>(Color::Black());
        // The caller gets the same material the image holds, so a property set later is seen in
        // the next frame.
        auto material = std::make_shared<Material>(Material{std::string(shader), {}});
        image.SetMaterial(material);
        return material;
    }
    // Which of `points` (screen pixels) the next frame covers in black.
    std::vector<bool> Covered(const std::vector<Vec2>& points) {
        runtime.RunFrame();
        std::vector<bool> covered(points.size(), false);
        for (const DrawCommand& c : platform.Recording()->Commands()) {
            if (c.color != Color::Black()) continue;
            for (size_t i = 0; i < points.size(); ++i) {
                if (c.kind == DrawCommand::Kind::FillRect && c.rect.Contains(points[i]))
                    covered[i] = true;
                if (c.kind == DrawCommand::Kind::FillPolygon && PolygonHolds(c.points, points[i]))
                    covered[i] = true;
            }
        }
        return covered;
    }
};

// Same order as WipeCase::covered, because the two are compared index by index. The outer probes
// sit 4 or 8 pixels inside the screen edge.
const std::vector<Vec2> kProbes{{8, 360}, {640, 360}, {1272, 360}, {4, 4}, {1276, 716}};

struct WipeCase {
    std::string_view shader;
    float offset;
    float flip;
    std::vector<bool> covered;  // left, centre, right, top-left corner, bottom-right corner
};

// Flip 1 mirrors the scroll: at 0.3 it hides the right side where flip 0 hides the left. The
// circle closes from the outside in: 0.1 hides only the corners, 0.5 also the left and right
// probes, and 1 the centre too.
TEST_F(WipeTest, TheOffsetAndFlipDecideWhatIsCovered) {
    const std::vector<WipeCase> cases{
        {kScrollWipeShader, 0, 0, {false, false, false, false, false}},
        {kScrollWipeShader, 0.3f, 0, {true, false, false, true, false}},
        {kScrollWipeShader, 0.3f, 1, {false, false, true, false, true}},
        {kScrollWipeShader, 1, 1, {true, true, true, true, true}},
        {kCircleWipeShader, 0, 0, {false, false, false, false, false}},
        {kCircleWipeShader, 0.1f, 0, {false, false, false, true, true}},
        {kCircleWipeShader, 0.5f, 0, {true, false, true, true, true}},
        {kCircleWipeShader, 1, 0, {true, true, true, true, true}},
    };
    auto material = AddWipe(kScrollWipeShader);
    for (const WipeCase& c : cases) {
        // One image runs through all the cases and its shader is swapped in place, which also
        // shows that a new shader name takes effect in the next frame.
        material->shader = std::string(c.shader);
        material->properties.SetFloat("_Offset", c.offset);
        material->properties.SetFloat("_Flip", c.flip);
        EXPECT_EQ(Covered(kProbes), c.covered)
            << c.shader << " offset " << c.offset << " flip " << c.flip;
    }
}

TEST_F(WipeTest, ASweepCoversMoreEveryStepAndOnlyInsideItsRectangle) {
    auto material = AddWipe(kScrollWipeShader);
    size_t before = 0;
    for (float offset : {0.1f, 0.4f, 0.7f, 0.95f}) {
        material->properties.SetFloat("_Offset", offset);
        std::vector<Vec2> row;
        for (float x = 4; x < 1280; x += 8)
            row.push_back({x, 200});
        std::vector<bool> covered = Covered(row);
        size_t count = size_t(std::count(covered.begin(), covered.end(), true));
        EXPECT_GT(count, before) << "offset " << offset;
        before = count;
        // The recording still holds the frame that Covered() ran. Commands without polygon points
        // add nothing here, and 0.01 allows for rounding.
        for (const DrawCommand& c : platform.Recording()->Commands())
            for (Vec2 p : c.points) {
                EXPECT_GE(p.x, -0.01f);
                EXPECT_LE(p.x, 1280.01f);
                EXPECT_GE(p.y, -0.01f);
                EXPECT_LE(p.y, 720.01f);
            }
    }
}

// The wipe must hide the on-screen pad and every other screen pass, which draw after the
// interface's first pass.
TEST_F(WipeTest, AnOverlayTreeDrawsAfterTheOtherScreenPasses) {
    GameObject& top = AddRect("transitions", nullptr, {0, 0}, {1, 1}, {}).gameObject();
    top.AddComponent<OverlayCanvas>();
    AddWipe(kCircleWipeShader, &top)->properties.SetFloat("_Offset", 1);
    AddFill(3, nullptr);  // an ordinary tree made after it
    const Color padColor{0.1f, 0.2f, 0.3f, 1};
    // Stands in for another screen pass: order 100 in the draw phase has to land after the
    // ordinary interface and before the overlay.
    runtime.AddFrameHook(
        FramePhase::Draw,
        [&] {
            runtime.platform().GetRenderer().FillRect({0, 0, 1, 1}, padColor);
        },
        100);
    runtime.RunFrame();
    const auto& commands = platform.Recording()->Commands();
    auto at = [&](auto match) {
        return std::find_if(commands.begin(), commands.end(), match) - commands.begin();
    };
    auto hud = at([](const DrawCommand& c) { return IdOf(c) == 3 && c.color.g == 0.5f; });
    auto pad = at([&](const DrawCommand& c) { return c.color == padColor; });
    auto wipe = at([](const DrawCommand& c) { return c.color == Color::Black(); });
    // An unmatched search returns the list's length, which would let the last check pass with no
    // wipe drawn. A missing hud or pad needs no such guard, since its index could then not be less
    // than the one it is compared with.
    ASSERT_LT(wipe, std::ssize(commands));
    EXPECT_LT(hud, pad);
    EXPECT_LT(pad, wipe);
}

TEST_F(WipeTest, TextSitsInItsRectangleAtTheCanvasZoomAndFadesWithItsGroup) {
    RectTransform& box = AddRect("title", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 40});
    box.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& text = box.gameObject().AddComponent<Text>("Dungeon");
    text.SetFontSize(10);
    text.SetColor({1, 1, 1, 0.8f});

    struct Case {
        TextAlign align;
        float x;
    };
    // The box is 400 pixels wide around 640, so it runs from 440 to 840, and the recorded x is the
    // edge or centre the text is aligned to. The y is 360 less half of the 20-pixel text height,
    // and the alpha is 0.8 x 0.5 = 0.4.
    for (Case c :
         {Case{TextAlign::Left, 440}, Case{TextAlign::Center, 640}, Case{TextAlign::Right, 840}}) {
        text.SetAlignment(c.align);
        runtime.RunFrame();
        std::vector<DrawCommand> texts;
        for (const DrawCommand& d : platform.Recording()->Commands())
            if (d.kind == DrawCommand::Kind::Text) texts.push_back(d);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Dungeon");
        EXPECT_EQ(texts[0].pixelHeight, 20);  // 10 units at 2 pixels a unit
        EXPECT_EQ(texts[0].position, Vec2(c.x, 350));
        EXPECT_EQ(texts[0].align, c.align);
        EXPECT_FLOAT_EQ(texts[0].color.a, 0.4f);
    }
}

TEST_F(WipeTest, DataNamesTheWipeAndTheTextAndRejectsBadValuesByField) {
    ComponentFactory factory;
    RegisterUiComponents(factory);
    LogCapture log{LogCapture::Silent};
    auto good = TemplateFromJson(Json::parse(R"({"name": "T", "components": [
        {"type": "RectTransform"}, {"type": "OverlayCanvas"},
        {"type": "Image", "material": "UI/Wipe/Circle"},
        {"type": "Text", "text": "B1", "color": "#ff0000", "fontSize": 8, "alignment": "Left"}]})"),
                                 factory, "t.json");
    ASSERT_TRUE(good.ok()) << good.error().message;
    GameObject& made = runtime.Instantiate(good.value(), {});
    EXPECT_NE(made.GetComponent<OverlayCanvas>(), nullptr);
    ASSERT_TRUE(made.GetComponent<Image>()->material());
    EXPECT_EQ(made.GetComponent<Image>()->material()->shader, kCircleWipeShader);
    EXPECT_EQ(made.GetComponent<Text>()->text(), "B1");
    EXPECT_EQ(made.GetComponent<Text>()->alignment(), TextAlign::Left);

    // An unknown material, an alignment outside the accepted names and a font size of 0 must each
    // fail the whole template.
    for (const char* bad :
         {R"({"type": "Image", "material": "Blur"})", R"({"type": "Text", "alignment": "Middle"})",
          R"({"type": "Text", "fontSize": 0})"}) {
        auto made2 = TemplateFromJson(
            Json::parse(std::string(R"({"name": "T", "components": [)") + bad + "]}"), factory,
            "t.json");
        ASSERT_FALSE(made2.ok()) << bad;
        EXPECT_NE(made2.error().message.find("t.json"), std::string::npos) << made2.error().message;
    }
}

}  // namespace
}  // namespace engine::ui
