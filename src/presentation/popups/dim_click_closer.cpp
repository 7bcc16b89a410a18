/*
 * Follows one pointer from press to lift and closes the popup when both ends hit the dim first.
 * The raycast is run anew at each end, and pressedPointer_ is negative while no press is followed.
 */
#include "presentation/popups/dim_click_closer.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/input_event.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_draw_system.h"
#include "presentation/popups/popup_ui.h"
#include "presentation/popups/ui_manager.h"

void DimClickCloser::OnEnable() {
    runtime_ = &engine::Runtime::Current();
    handler_ = runtime_->onPlatformEvent.Add(
        [this](const engine::PlatformEvent& e) { OnPlatformEvent(e); });
}

void DimClickCloser::OnDisable() {
    if (runtime_) runtime_->onPlatformEvent.Remove(handler_);
    runtime_ = nullptr;
    // A lift that happens while disabled is not heard; without this reset the old id would block
    // later presses.
    pressedPointer_ = -1;
}

bool DimClickCloser::FirstHitIsMine(engine::Vec2 point) {
    auto* system = runtime_ ? runtime_->TryService<engine::ui::UiDrawSystem>() : nullptr;
    if (!system) return false;
    static thread_local std::vector<engine::GameObject*> hits;
    system->RaycastAll(point, hits);
    // Only the front hit counts, so a press on an element listed before the dim is left alone.
    return !hits.empty() && hits.front() == &gameObject();
}

void DimClickCloser::OnPlatformEvent(const engine::PlatformEvent& event) {
    using Type = engine::PlatformEvent::Type;
    if (event.type == Type::PointerDown) {
        // While one pointer is followed, further fingers are ignored.
        if (pressedPointer_ < 0 && FirstHitIsMine(event.position))
            pressedPointer_ = event.pointerId;
    } else if (event.type == Type::PointerUp && event.pointerId == pressedPointer_) {
        pressedPointer_ = -1;
        if (!FirstHitIsMine(event.position)) return;
        UIManager* stack = UIManager::TryGetInstance();
        if (stack && popup) stack->CloseSpecificPopup(popup.get());
    }
}
