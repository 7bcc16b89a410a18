#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/platform/input_event.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool Button::Click() {
    if (!interactable || !GroupsAllowInput(gameObject())) return false;
    onClick.Invoke();
    return true;
}

void Button::SetHighlighted(bool on) {
    highlighted_ = on;
    ApplyColor();
}

void Button::ApplyColor() {
    if (auto* image = GetComponent<Image>())
        image->SetColor(highlighted_ ? highlightedColor : normalColor);
}

bool Button::Contains(Vec2 screenPoint) const {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || !runtime_) return false;
    CanvasMetrics canvas = CanvasMetrics::For(runtime_->platform().GetRenderer().Size());
    return canvas.ToScreen(rect->canvasRect()).Contains(screenPoint);
}

void Button::OnEnable() {
    runtime_ = &Runtime::Current();
    eventHandler_ =
        runtime_->onPlatformEvent.Add([this](const PlatformEvent& e) { OnPlatformEvent(e); });
    ApplyColor();
}

void Button::OnDisable() {
    if (runtime_) runtime_->onPlatformEvent.Remove(eventHandler_);
    pressedPointer_ = -1;
}

void Button::OnPlatformEvent(const PlatformEvent& event) {
    using Type = PlatformEvent::Type;
    if (event.type == Type::PointerDown) {
        if (Contains(event.position) && interactable && GroupsAllowInput(gameObject()))
            pressedPointer_ = event.pointerId;
    } else if (event.type == Type::PointerUp && event.pointerId == pressedPointer_) {
        pressedPointer_ = -1;
        if (Contains(event.position)) Click();
    }
}

}  // namespace engine::ui
