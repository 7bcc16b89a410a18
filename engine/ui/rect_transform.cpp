/*
 * Joins the Transform's position and scale with the component's own anchors, pivot and size into a
 * RectSpec, and resolves it through LayOut. The size and rectangle queries all go through Resolve,
 * which stores nothing, so they reflect changes at once but walk up the parents on every call.
 * Enabling and disabling enter and remove the rectangle in the draw system.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

Vec2 RectTransform::anchoredPosition() const {
    return Vec2(transform().localPosition());
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Transform& t = transform();
    t.SetLocalPosition({position.x, position.y, t.localPosition().z});
}

void RectTransform::SetAnchoredPositionFromData(Vec2 position) {
    dataPosition_ = position;
    SetAnchoredPosition(position);
}

RectSpec RectTransform::spec() const {
    Vec3 scale = transform().localScale();
    return {anchorMin, anchorMax, pivot, anchoredPosition(), sizeDelta, {scale.x, scale.y}};
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

RectFrame RectTransform::Resolve() const {
    // The climb ends at the first parent object without a RectTransform, even if one higher up has
    // it; from there the canvas for the current screen size is the parent.
    if (RectTransform* parent = parentRect()) return LayOut(parent->Resolve(), spec());
    Int2 screen = Runtime::Current().platform().GetRenderer().Size();
    return LayOut(RectFrame::Canvas(CanvasMetrics::For(screen).size), spec());
}

Rect RectTransform::rect() const {
    RectFrame f = Resolve();
    return {f.rect.x - f.pivotPoint.x, f.rect.y - f.pivotPoint.y, f.rect.w, f.rect.h};
}

Vec2 RectTransform::rectSize() const {
    Rect r = Resolve().rect;
    return {r.w, r.h};
}

Rect RectTransform::canvasRect() const {
    return Resolve().CanvasRect();
}

void RectTransform::Awake() {
    // A template root is placed where it is instantiated after its components were added;
    // the position its data asks for wins over that.
    if (dataPosition_) SetAnchoredPosition(*dataPosition_);
    // Cleared so that the data position is applied by waking only once.
    dataPosition_.reset();
}

void RectTransform::OnEnable() {
    Runtime::Current().Service<UiDrawSystem>().AddRect(*this);
}

void RectTransform::OnDisable() {
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->RemoveRect(*this);
}

}  // namespace engine::ui
