/*
 * Subscribes a callback to the submit action and removes it again. The caller keeps the action and
 * handler id from BindSubmit and gives both back to UnbindSubmit.
 */
#include "presentation/ui_submit.h"

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"

namespace {
constexpr const char* kSubmitPath = "UI/Submit";
}

engine::InputAction* BindSubmit(engine::HandlerId& handler, std::function<void()> onPress) {
    auto* input = engine::Runtime::Current().TryService<engine::InputSystem>();
    engine::InputAction* action = input ? input->FindAction(kSubmitPath) : nullptr;
    if (!action) return nullptr;
    handler = action->started.Add(
        [onPress = std::move(onPress)](const engine::InputActionContext&) { onPress(); });
    if (engine::InputActionMap* map = input->FindMap("UI"); map && !map->enabled()) map->Enable();
    return action;
}

void UnbindSubmit(engine::InputAction*& action, engine::HandlerId& handler) {
    if (!action) return;
    auto* runtime = engine::Runtime::TryCurrent();
    auto* input = runtime ? runtime->TryService<engine::InputSystem>() : nullptr;
    // The held pointer is compared with a fresh lookup before it is used, since the runtime, the
    // input service or the action may be gone by now.
    if (input && input->FindAction(kSubmitPath) == action) action->started.Remove(handler);
    action = nullptr;
}
