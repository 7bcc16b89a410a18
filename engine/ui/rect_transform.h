#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/rect_layout.h"

namespace engine::ui {

class UiDrawSystem;

// Gives its object a rectangle on the screen-space canvas (see CanvasMetrics), laid out in
// the rectangle of its parent object's RectTransform, or in the whole canvas at the top of a
// UI tree (or under an object without one):
//
//   - anchors (anchorMin, anchorMax) pick two corners as fractions of the parent rectangle:
//     equal anchors pin a fixed-size box to one point, (0, 0) and (1, 1) stretch over it;
//   - sizeDelta is added to the anchors' span: the whole size for pinned boxes, a margin
//     (negative insets) for stretched ones;
//   - the pivot (fractions of the own rectangle) sits at anchoredPosition from the point
//     between the anchors that the pivot names; scale applies about the pivot.
//
// The anchored position is the Transform's local x and y and the scale is its local scale,
// so transform().SetLocalPosition, tween::LocalMoveTo and tween::ScaleXTo / ScaleYTo move
// and scale the rectangle; the local rotation and z are ignored here. Children draw over
// their parent and in sibling order (Transform::SetAsLastSibling brings one on top).
// Disabling the component hides the object's UI and everything under it.
class RectTransform final : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta;

    Vec2 anchoredPosition() const;
    // Keeps the local z.
    void SetAnchoredPosition(Vec2 position);
    // The anchored position data asks for, set now and again when the component wakes, so a
    // template root keeps it whatever position it was instantiated at.
    void SetAnchoredPositionFromData(Vec2 position);

    // The rectangle resolved against the parent's as it is now, in canvas units and before
    // any scale: width and height, with x and y the lower-left corner relative to the pivot
    // (so x = -pivot.x * width).
    Rect rect() const;
    // rect()'s width and height.
    Vec2 rectSize() const;
    // Where the rectangle lands on the canvas, lower-left corner absolute, with the scales of
    // this object and of the RectTransforms above it applied.
    Rect canvasRect() const;
    // The RectTransform of the parent object, whichever its state; null at the top.
    RectTransform* parentRect() const;

    RectSpec spec() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UiDrawSystem;

    RectFrame Resolve() const;

    std::optional<Vec2> dataPosition_;
    size_t registryIndex_ = static_cast<size_t>(-1);
};

}  // namespace engine::ui
