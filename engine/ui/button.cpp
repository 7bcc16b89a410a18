/*
 * Turns raw pointer events into presses and clicks, and tints the Image beside the button to match
 * its state. Enabling stores the runtime and subscribes to its events; from then on one pointer at
 * a time is followed from accepted press to lift, where Click runs the listeners. Input permission
 * is checked at the press and again in Click, so a canvas group that fades out in between stops
 * the click.
 */
#include "engine/ui/button.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/input_event.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drag_events.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

bool Button::Click() {
    if (!interactable || !GroupsAllowInput(gameObject())) return false;
    persistentOnClick.Invoke();
    onClick.Invoke();
    return true;
}

void Button::SetHighlighted(bool on) {
    highlighted_ = on;
    ApplyColor();
}

void Button::SetInteractable(bool on) {
    interactable = on;
    ApplyColor();
}

void Button::ApplyColor() {
    if (auto* image = GetComponent<Image>())
        image->SetColor(!interactable  ? disabledColor
                        : highlighted_ ? highlightedColor
                                       : normalColor);
}

// The metrics are computed afresh from the renderer's size on each call, so the test follows a
// resized window. False before the first enable, when no runtime is known yet.
bool Button::Contains(Vec2 screenPoint) const {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || !runtime_) return false;
    CanvasMetrics canvas = CanvasMetrics::For(runtime_->platform().GetRenderer().Size());
    return canvas.ToScreen(rect->canvasRect()).Contains(screenPoint);
}

bool Button::ReachableAt(Vec2 screenPoint) const {
    if (!Contains(screenPoint)) return false;
    auto* system = runtime_ ? runtime_->TryService<UiDrawSystem>() : nullptr;
    if (!system) return true;
    static thread_local std::vector<GameObject*> hits;
    system->RaycastAll(screenPoint, hits);
    for (GameObject* hit : hits) {
        // The first target hit decides: this button (or a part of it) or something over it.
        for (const GameObject* o = hit; o; o = o->parent())
            if (o == &gameObject()) return true;
        // Reached when the topmost hit has no link up to this button, so hits further down are
        // never looked at.
        return false;
    }
    // No raycast target lies here, so nothing covers the button and the rectangle test alone
    // decides.
    return true;
}

void Button::OnEnable() {
    runtime_ = &Runtime::Current();
    eventHandler_ =
        runtime_->onPlatformEvent.Add([this](const PlatformEvent& e) { OnPlatformEvent(e); });
    ApplyColor();
}

void Button::OnDisable() {
    if (runtime_) runtime_->onPlatformEvent.Remove(eventHandler_);
    // Forgets a held press, so its later lift matches no pointer and cannot click.
    pressedPointer_ = -1;
    pressedInside_ = false;
}

void Button::OnPlatformEvent(const PlatformEvent& event) {
    using Type = PlatformEvent::Type;
    PointerEventData data{event.pointerId, event.position};
    if (event.type == Type::PointerDown) {
        // -1 means no press is held; a second pointer is ignored until the first lifts.
        if (pressedPointer_ < 0 && interactable && GroupsAllowInput(gameObject()) &&
            ReachableAt(event.position)) {
            pressedPointer_ = event.pointerId;
            pressedInside_ = true;
            onPointerDown.Invoke(data);
        }
    } else if (event.type == Type::PointerMove && event.pointerId == pressedPointer_) {
        bool inside = Contains(event.position);
        // Fires on the change from inside to outside only; coming back in re-arms it.
        if (pressedInside_ && !inside) onPointerExit.Invoke(data);
        pressedInside_ = inside;
    } else if (event.type == Type::PointerUp && event.pointerId == pressedPointer_) {
        pressedPointer_ = -1;
        pressedInside_ = false;
        onPointerUp.Invoke(data);
        // A press that became a drag (of an icon, of a scroll view) was not meant as a click.
        auto* drags = runtime_->TryService<DragDispatcher>();
        if (drags && drags->WasDragged(event.pointerId)) return;
        if (Contains(event.position)) Click();
    }
}

}  // namespace engine::ui
