/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position.
 * Nothing stores the scroll position: Offset and SideOffset measure it from the two canvas
 * rectangles, and every scroll ends in SetOffset or SetSideOffset, which clamp it and raise
 * onValueChanged. Input arrives as platform events while the component is enabled; Reaches decides
 * whether a press or wheel turn belongs here, and a press then owns the drag until its pointer
 * lifts.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/platform/input_event.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drag_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_system.h"
#include "engine/util/log.h"

namespace engine::ui {

namespace {

RectTransform* RectAt(Transform& from, const std::string& path) {
    if (path.empty()) return nullptr;
    Transform* found = from.Find(path);
    return found ? found->gameObject().GetComponent<RectTransform>() : nullptr;
}

float Top(const Rect& r) {
    return r.y + r.h;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    // Without a separate viewport the object's own rectangle serves.
    if (RectTransform* own = viewport_.get()) return own;
    return GetComponent<RectTransform>();
}

void ScrollRect::Awake() {
    auto look = [this](const std::string& path, const char* field, Ref<RectTransform>& into) {
        if (path.empty()) return;
        if (RectTransform* found = RectAt(transform(), path)) {
            into = found;
            return;
        }
        // A path that finds nothing leaves the reference as it was.
        Log::Warning("[ScrollRect] '", gameObject().name(), "': ", field, ": no child '", path,
                     "' with a RectTransform");
    };
    look(contentPath_, "content", content_);
    look(viewportPath_, "viewport", viewport_);
}

void ScrollRect::OnEnable() {
    runtime_ = &Runtime::Current();
    eventHandler_ =
        runtime_->onPlatformEvent.Add([this](const PlatformEvent& e) { OnPlatformEvent(e); });
}

void ScrollRect::OnDisable() {
    // Uses the runtime remembered by OnEnable, so the handler is removed from the one it was added
    // to.
    if (runtime_) runtime_->onPlatformEvent.Remove(eventHandler_);
    // Forgets a drag in progress, whose release would no longer be heard.
    dragPointer_ = -1;
}

float ScrollRect::Travel() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return 0;
    // Content shorter than the viewport has no travel, so SetOffset holds it at the top.
    return std::max(0.0f, c->canvasRect().h - v->canvasRect().h);
}

float ScrollRect::Offset() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return 0;
    // Zero when the tops meet, growing as the content rises: content top 250 and viewport top 200
    // give 50.
    return Top(c->canvasRect()) - Top(v->canvasRect());
}

void ScrollRect::SetOffset(float offset) {
    RectTransform* c = content();
    if (!c) return;
    if (!std::isfinite(offset)) offset = 0;
    const float target = std::clamp(offset, 0.0f, Travel());
    // Only the difference from the measured offset is applied, so the content's anchors and pivot
    // need no separate handling.
    const float move = target - Offset();
    // Pushing against either end changes nothing and raises no event.
    if (move == 0) return;
    Vec2 at = c->anchoredPosition();
    c->SetAnchoredPosition({at.x, at.y + move});
    onValueChanged.Invoke();
}

void ScrollRect::ScrollBy(float units) {
    SetOffset(Offset() + units);
}

float ScrollRect::SideTravel() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return 0;
    return std::max(0.0f, c->canvasRect().w - v->canvasRect().w);
}

float ScrollRect::SideOffset() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return 0;
    // Measured the other way round from Offset: it grows as the content moves left, which is why
    // SetSideOffset subtracts the move.
    return v->canvasRect().x - c->canvasRect().x;
}

void ScrollRect::SetSideOffset(float offset) {
    RectTransform* c = content();
    if (!c) return;
    if (!std::isfinite(offset)) offset = 0;
    const float target = std::clamp(offset, 0.0f, SideTravel());
    const float move = target - SideOffset();
    if (move == 0) return;
    Vec2 at = c->anchoredPosition();
    c->SetAnchoredPosition({at.x - move, at.y});
    onValueChanged.Invoke();
}

void ScrollRect::ScrollSidewaysBy(float units) {
    SetSideOffset(SideOffset() + units);
}

float ScrollRect::horizontalNormalizedPosition() const {
    const float travel = SideTravel();
    // Nothing to scroll counts as the left end, and this also avoids dividing by zero.
    if (travel <= 0) return 0;
    return std::clamp(SideOffset() / travel, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    if (!std::isfinite(position)) return;
    SetSideOffset(std::clamp(position, 0.0f, 1.0f) * SideTravel());
}

bool ScrollRect::ShiftHeld() const {
    auto* input = runtime_ ? runtime_->TryService<InputSystem>() : nullptr;
    return input && (input->IsKeyDown(Key::LeftShift) || input->IsKeyDown(Key::RightShift));
}

float ScrollRect::verticalNormalizedPosition() const {
    const float travel = Travel();
    // Here 1 is the top, so content that fits reports 1, not 0.
    if (travel <= 0) return 1;
    // An offset of 30 in a travel of 120 gives 0.75.
    return std::clamp(1 - Offset() / travel, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (!std::isfinite(position)) return;
    SetOffset((1 - std::clamp(position, 0.0f, 1.0f)) * Travel());
}

bool ScrollRect::Reaches(Vec2 point) const {
    RectTransform* v = viewport();
    if (!v || !runtime_ || !GroupsAllowInput(gameObject())) return false;
    CanvasMetrics canvas = CanvasMetrics::For(runtime_->platform().GetRenderer().Size());
    // The event's point is in screen pixels, so the viewport is converted to them before the test.
    if (!canvas.ToScreen(v->canvasRect()).Contains(point)) return false;
    auto* system = runtime_->TryService<UiDrawSystem>();
    if (!system) return true;
    static thread_local std::vector<GameObject*> hits;
    system->RaycastAll(point, hits);
    // A point in the viewport where no object is hit, such as a gap between items, still scrolls.
    if (hits.empty()) return true;
    // The first hit must be this object or lie below it in the hierarchy. A button in the content
    // therefore lets the scroll through, while a panel from elsewhere in that place blocks it.
    for (const GameObject* o = hits.front(); o; o = o->parent())
        if (o == &gameObject()) return true;
    return false;
}

void ScrollRect::OnPlatformEvent(const PlatformEvent& event) {
    using Type = PlatformEvent::Type;
    switch (event.type) {
        case Type::PointerDown:
            // One pointer drags at a time; a second press is ignored until the first lifts.
            if (dragPointer_ < 0 && Reaches(event.position)) {
                dragPointer_ = event.pointerId;
                lastPointer_ = event.position;
                pressPointer_ = event.position;
            }
            break;
        case Type::PointerMove:
            // The viewport is not tested again, so a drag goes on when the pointer leaves it.
            if (event.pointerId == dragPointer_) {
                // Pointer steps are in screen pixels and scrolling is in canvas units: at scale 3,
                // moving up from y 300 to 270 scrolls by 10.
                const float scale =
                    CanvasMetrics::For(runtime_->platform().GetRenderer().Size()).scale;
                // Screen y grows downward; the content follows the finger.
                if (vertical) ScrollBy((lastPointer_.y - event.position.y) / scale);
                if (horizontal) ScrollSidewaysBy((lastPointer_.x - event.position.x) / scale);
                lastPointer_ = event.position;
                // Measured from the press and not from the last event, so a slow drag of tiny
                // steps still reaches the threshold. This distance stays in screen pixels.
                const Vec2 moved = event.position - pressPointer_;
                if ((vertical && std::abs(moved.y) >= DragEvents::kDragThreshold) ||
                    (horizontal && std::abs(moved.x) >= DragEvents::kDragThreshold))
                    runtime_->Service<DragDispatcher>().MarkDragged(event.pointerId);
            }
            break;
        case Type::PointerUp:
            if (event.pointerId == dragPointer_) dragPointer_ = -1;
            break;
        case Type::PointerWheel:
            if (!Reaches(event.position)) break;
            // The plain wheel goes sideways when that is the only direction enabled, or when both
            // are and Shift is held. A positive value scrolls back towards the top or left.
            if (horizontal && (!vertical || ShiftHeld()))
                ScrollSidewaysBy(-event.value * scrollSensitivity);
            else if (vertical)
                ScrollBy(-event.value * scrollSensitivity);
            break;
        case Type::PointerWheelHorizontal:
            // Not negated, unlike the plain wheel: a positive value scrolls towards the right end.
            if (horizontal && Reaches(event.position))
                ScrollSidewaysBy(event.value * scrollSensitivity);
            break;
        default:
            break;
    }
}

}  // namespace engine::ui
