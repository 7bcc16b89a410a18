/*
 * Marks the UI draw system dirty when the component goes on or off; disabling copes with that
 * service being absent.
 */
#include "engine/ui/overlay_canvas.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

void OverlayCanvas::OnEnable() {
    Runtime::Current().Service<UiDrawSystem>().MarkDirty();
}

void OverlayCanvas::OnDisable() {
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->MarkDirty();
}

}  // namespace engine::ui
