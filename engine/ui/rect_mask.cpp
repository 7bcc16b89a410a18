/*
 * Marks the UI draw system dirty when the mask goes on or off; disabling copes with that service
 * being absent.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

void RectMask::OnEnable() {
    Runtime::Current().Service<UiDrawSystem>().MarkDirty();
}

void RectMask::OnDisable() {
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->MarkDirty();
}

}  // namespace engine::ui
