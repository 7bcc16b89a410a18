#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine::ui {

// The screen-space canvas every UI tree lays out on. One canvas unit is one art pixel: the
// canvas is the window divided by a whole-number zoom, the largest that still fits the
// reference area of 640 x 360 units (1280 x 720 draws at 2x, 1920 x 1080 at 3x), so the
// interface stays as crisp as the world's art. A window wider or taller than the reference
// shape simply gives the canvas more units that way: anchors reach the window's edges. Below
// the reference size the zoom is 1 and the canvas is the window itself.
//
// Canvas coordinates have their origin at the lower-left corner and y growing upward, like
// the world; the draw pass turns them into the renderer's y-down pixels.
struct CanvasMetrics {
    static constexpr Vec2 kReferenceSize{640, 360};

    // Screen pixels per canvas unit.
    float scale = 1;
    // The whole window in canvas units.
    Vec2 size = kReferenceSize;

    static CanvasMetrics For(Int2 screenSize);

    // A canvas rectangle (lower-left corner, y up) as screen pixels (top-left corner, y
    // down), its corners rounded to whole pixels.
    Rect ToScreen(const Rect& canvasRect) const;
};

// Put on the top object of a UI tree, it orders that tree among the others of its pass: trees
// draw by ascending `sortingOrder` (0 without a Canvas), trees of one order in scene order,
// and a pointer reaches the tree drawn last first. The game's canvases: the HUD and the
// on-screen pad's pass under the popups (OverlayCanvas, kPopupSortingOrder), the screen wipes
// over everything (kTransitionSortingOrder).
class Canvas final : public Component {
  public:
    static constexpr int kPopupSortingOrder = 100;
    static constexpr int kTransitionSortingOrder = 1000;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int sortingOrder_ = 0;
};

}  // namespace engine::ui
