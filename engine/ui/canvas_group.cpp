#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::OnEnable() {
    Runtime::Current().Service<UiDrawSystem>().MarkDirty();
}

void CanvasGroup::OnDisable() {
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->MarkDirty();
}

}  // namespace engine::ui
