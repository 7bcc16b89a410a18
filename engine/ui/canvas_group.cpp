/*
 * Holds a group's fade and decides, by walking up the parents, whether controls may take input.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    // NaN is caught first because clamp would let it through.
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::OnEnable() {
    Runtime::Current().Service<UiDrawSystem>().MarkDirty();
}

void CanvasGroup::OnDisable() {
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->MarkDirty();
}

bool GroupsAllowInput(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        // A disabled group is passed over, while a single enabled group that refuses is enough to
        // block the object.
        if (group && group->isActiveAndEnabled() &&
            (!group->interactable || !group->blocksRaycasts || group->alpha() <= 0))
            return false;
    }
    return true;
}

}  // namespace engine::ui
