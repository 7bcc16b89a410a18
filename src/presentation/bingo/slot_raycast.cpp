/*
 * Finds the board slot under a screen point, or null when there is no runtime or draw system.
 */
#include "presentation/bingo/slot_raycast.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_draw_system.h"
#include "presentation/bingo/bingo_slot_ui.h"

BingoSlotUI* BingoSlotUnder(engine::Vec2 screenPoint) {
    auto* runtime = engine::Runtime::TryCurrent();
    auto* system = runtime ? runtime->TryService<engine::ui::UiDrawSystem>() : nullptr;
    if (!system) return nullptr;
    static thread_local std::vector<engine::GameObject*> hits;
    system->RaycastAll(screenPoint, hits);
    // Climbs from each hit through its parents, so hitting a slot's child finds the slot; the
    // first match wins.
    for (engine::GameObject* hit : hits)
        for (engine::GameObject* o = hit; o; o = o->parent())
            if (auto* slot = o->GetComponent<BingoSlotUI>()) return slot;
    return nullptr;
}
