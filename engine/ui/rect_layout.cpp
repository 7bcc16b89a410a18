/*
 * Resolves one rectangle against its parent's frame with plain arithmetic and no stored state.
 * LayOut must run from the top of the tree down, since each result carries the accumulated scale
 * and offset its children start from.
 */
#include "engine/ui/rect_layout.h"

#include <cmath>
#include <utility>

namespace engine::ui {

namespace {

float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

Vec2 Finite(Vec2 v) {
    return {Finite(v.x), Finite(v.y)};
}

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectFrame RectFrame::Canvas(Vec2 canvasSize) {
    RectFrame f;
    f.rect = {0, 0, canvasSize.x, canvasSize.y};
    return f;
}

Rect RectFrame::CanvasRect() const {
    float x0 = offset.x + scale.x * rect.x;
    float x1 = offset.x + scale.x * (rect.x + rect.w);
    float y0 = offset.y + scale.y * rect.y;
    float y1 = offset.y + scale.y * (rect.y + rect.h);
    // A negative scale puts the far edge first, so the edges are swapped to keep width and height
    // positive.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

RectFrame LayOut(const RectFrame& parent, const RectSpec& spec) {
    Vec2 anchorMin = Finite(spec.anchorMin);
    Vec2 anchorMax = Finite(spec.anchorMax);
    Vec2 pivot = Finite(spec.pivot);
    Vec2 scale = Finite(spec.scale);

    Vec2 origin{parent.rect.x, parent.rect.y};
    Vec2 span{parent.rect.w, parent.rect.h};
    Vec2 lo = origin + Mul(anchorMin, span);
    Vec2 hi = origin + Mul(anchorMax, span);
    Vec2 size = Finite(hi - lo + Finite(spec.sizeDelta));
    // With equal anchors this is the anchor point itself, whatever the pivot.
    Vec2 reference = lo + Mul(hi - lo, pivot);
    Vec2 pivotPoint = Finite(reference + Finite(spec.anchoredPosition));
    Vec2 corner = pivotPoint - Mul(pivot, size);

    RectFrame f;
    f.rect = {corner.x, corner.y, size.x, size.y};
    f.pivotPoint = pivotPoint;
    // canvas = parent(pivot + scale * (p - pivot))
    f.scale = Mul(parent.scale, scale);
    // Keeps the pivot fixed under scaling: with an unscaled parent, pivot 10 and scale 2 give
    // offset 10 - 20 = -10, and -10 + 2 * 10 is 10 again.
    f.offset = parent.offset + Mul(parent.scale, pivotPoint - Mul(scale, pivotPoint));
    return f;
}

}  // namespace engine::ui
