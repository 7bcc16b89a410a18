/*
 * Checks which objects a point on the screen hits and in what order. Casts go straight to the
 * UiDrawSystem without pointer events, and the sorting test compares them with the drawing order,
 * which runs the other way: drawn last is hit first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_canvas.h"
#include "engine/ui/ui_draw_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class RaycastTest : public testing::UiTest {
  protected:
    // Takes screen pixels and returns the hits with the frontmost first.
    std::vector<GameObject*> Cast(Vec2 at) {
        std::vector<GameObject*> hits;
        runtime.Service<UiDrawSystem>().RaycastAll(at, hits);
        return hits;
    }
};

TEST_F(RaycastTest, HitsComeFrontToBackAndOverlayTreesComeFirst) {
    GameObject& overlay = AddRect("overlay", nullptr, {0, 0}, {1, 1}, {}).gameObject();
    overlay.AddComponent<OverlayCanvas>();
    Image& dim = AddFill(1, &overlay);
    GameObject& hud = AddRect("hud", nullptr, {0, 0}, {1, 1}, {}).gameObject();
    Image& back = AddFill(2, &hud);
    Image& front = AddBox(3, &hud);  // 20 x 10 units in the middle
    // The overlay was created before the hud but still comes first. The box covers 620..660 x
    // 350..370 pixels, so the cast at (10, 10) below misses it.
    EXPECT_EQ(Cast({640, 360}), (std::vector<GameObject*>{&dim.gameObject(), &front.gameObject(),
                                                          &back.gameObject()}));
    EXPECT_EQ(Cast({10, 10}), (std::vector<GameObject*>{&dim.gameObject(), &back.gameObject()}));
}

TEST_F(RaycastTest, HiddenAndPassThroughPartsAreNotHit) {
    GameObject& root = AddRect("root", nullptr, {0, 0}, {1, 1}, {}).gameObject();
    auto& group = root.AddComponent<CanvasGroup>();
    Image& fill = AddFill(1, &root);
    struct Case {
        float alpha;
        bool blocks;
        bool target;
        bool active;
        bool hit;
    };
    // After the first case each one switches off a single condition, and that alone must lose the
    // hit.
    for (Case c : {Case{1, true, true, true, true}, Case{0, true, true, true, false},
                   Case{1, false, true, true, false}, Case{1, true, false, true, false},
                   Case{1, true, true, false, false}}) {
        group.SetAlpha(c.alpha);
        group.blocksRaycasts = c.blocks;
        fill.raycastTarget = c.target;
        fill.gameObject().SetActive(c.active);
        // The root carries no Image, so the fill is the only possible hit.
        EXPECT_EQ(Cast({640, 360}).size(), c.hit ? 1u : 0u)
            << c.alpha << " " << c.blocks << " " << c.target << " " << c.active;
    }
}

TEST_F(RaycastTest, ACanvasSortingOrderPutsItsTreeOverTheTreesAfterIt) {
    GameObject& popups = AddRect("popups", nullptr, {0, 0}, {1, 1}, {}).gameObject();
    Image& panel = AddFill(1, &popups);
    GameObject& hud = AddRect("hud", nullptr, {0, 0}, {1, 1}, {}).gameObject();
    Image& bar = AddFill(2, &hud);
    // Without a Canvas the trees are drawn in the order of their creation, the later one on top.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2}));
    auto& canvas = popups.AddComponent<Canvas>();
    canvas.SetSortingOrder(Canvas::kPopupSortingOrder);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2, 1}));
    EXPECT_EQ(Cast({640, 360}), (std::vector<GameObject*>{&panel.gameObject(), &bar.gameObject()}));
    // A negative order puts the tree beneath the hud, which has no Canvas of its own.
    canvas.SetSortingOrder(-1);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace engine::ui
