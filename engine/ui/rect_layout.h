#pragma once

#include "engine/math/vec.h"

namespace engine::ui {

// What a RectTransform asks of its parent's rectangle.
struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    Vec2 scale{1, 1};
};

// One resolved rectangle: `rect` in the coordinates its parent's rectangle is expressed in
// (the space its children lay out in too), and the map from those coordinates to the
// canvas, canvas = offset + scale * p per axis, which carries the scales of this node and
// of its ancestors about their pivots.
struct RectFrame {
    Rect rect;
    Vec2 pivotPoint;
    Vec2 offset;
    Vec2 scale{1, 1};

    // The whole canvas, for the top of a UI tree.
    static RectFrame Canvas(Vec2 canvasSize);
    // Where this frame's rectangle lands on the canvas (scales applied; a negative scale
    // mirrors, so the result is normalised to a positive size).
    Rect CanvasRect() const;
};

// Lays `spec` out in `parent`: the anchors pick corners as fractions of the parent's
// rectangle, the size is the anchors' span plus sizeDelta, the pivot sits at anchoredPosition
// from the point between the anchors that the pivot names, and the node's scale applies about
// the pivot. Values that are not finite (from a NaN written into a field) resolve as 0, so no
// NaN reaches the drawing or the children.
RectFrame LayOut(const RectFrame& parent, const RectSpec& spec);

}  // namespace engine::ui
