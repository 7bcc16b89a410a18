/*
 * Works out the whole-number zoom between canvas units and screen pixels, and tells the draw
 * system when a Canvas appears, goes or changes its order.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/render/camera_view.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

CanvasMetrics CanvasMetrics::For(Int2 screenSize) {
    // At least one pixel a side keeps the canvas size above zero.
    float w = static_cast<float>(std::max(1, screenSize.x));
    float h = static_cast<float>(std::max(1, screenSize.y));
    float fit = std::min(w / kReferenceSize.x, h / kReferenceSize.y);
    CanvasMetrics m;
    // A 1600 x 900 window fits 2.5 times, so the zoom is 2 and the canvas 800 x 450.
    m.scale = std::max(1.0f, std::floor(fit));
    m.size = {w / m.scale, h / m.scale};
    return m;
}

Rect CanvasMetrics::ToScreen(const Rect& r) const {
    float left = SnapToPixel(r.x * scale);
    float right = SnapToPixel((r.x + r.w) * scale);
    // The y axis flips, so the rectangle's upper edge gives the smaller pixel row. Sizes come from
    // rounded edges, which lets touching rectangles still meet.
    float top = SnapToPixel((size.y - (r.y + r.h)) * scale);
    float bottom = SnapToPixel((size.y - r.y) * scale);
    return {left, top, right - left, bottom - top};
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->MarkDirty();
}

void Canvas::OnEnable() {
    Runtime::Current().Service<UiDrawSystem>().MarkDirty();
}

void Canvas::OnDisable() {
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->MarkDirty();
}

}  // namespace engine::ui
